// The pictures of the program's resources: the drawing at its own size (96 dpi) decoded from
// its GIF here and drawn by GDI; scaled, or at high dpi from its double-size PNG, decoded and
// drawn by GDI+, which is loaded then and decodes on a second thread while the windows are
// made; the icon by Windows. In the system's colours the drawing's strokes that would not
// stand out from the background take the text colour.
#include "image.h"

#include <objidl.h>
#include <gdiplus.h>

#include <functional>

#include "com.h"
#include "gif.h"
#include "resource_ids.h"
#include "router.h"
#include "system_library.h"
#include "twips.h"

namespace tesavor::platform::win32 {
namespace {

namespace flat = Gdiplus::DllExports;

// The GDI+ functions the drawing needs, found in gdiplus.dll, which is started with them; all
// null where it cannot be loaded or started.
struct GdiplusApi {
  decltype(&flat::GdipCreateBitmapFromStream) CreateBitmapFromStream = nullptr;
  decltype(&flat::GdipGetImageWidth) GetImageWidth = nullptr;
  decltype(&flat::GdipGetImageHeight) GetImageHeight = nullptr;
  decltype(&flat::GdipCloneBitmapAreaI) CloneBitmapAreaI = nullptr;
  decltype(&flat::GdipDisposeImage) DisposeImage = nullptr;
  decltype(&flat::GdipBitmapLockBits) BitmapLockBits = nullptr;
  decltype(&flat::GdipBitmapUnlockBits) BitmapUnlockBits = nullptr;
  decltype(&flat::GdipCreateFromHDC) CreateFromHDC = nullptr;
  decltype(&flat::GdipSetInterpolationMode) SetInterpolationMode = nullptr;
  decltype(&flat::GdipSetPixelOffsetMode) SetPixelOffsetMode = nullptr;
  decltype(&flat::GdipDrawImageRectI) DrawImageRectI = nullptr;
  decltype(&flat::GdipDeleteGraphics) DeleteGraphics = nullptr;
  bool Ready = false;
};

template <typename Function>
bool Find(Function& function, const char* name) {
  function = SystemFunction<Function>(L"gdiplus.dll", name);
  return function != nullptr;
}

GdiplusApi LoadGdiplus() {
  GdiplusApi api;
  decltype(&Gdiplus::GdiplusStartup) startup = nullptr;
  const bool found =
      Find(startup, "GdiplusStartup") &&
      Find(api.CreateBitmapFromStream, "GdipCreateBitmapFromStream") &&
      Find(api.GetImageWidth, "GdipGetImageWidth") &&
      Find(api.GetImageHeight, "GdipGetImageHeight") &&
      Find(api.CloneBitmapAreaI, "GdipCloneBitmapAreaI") &&
      Find(api.DisposeImage, "GdipDisposeImage") &&
      Find(api.BitmapLockBits, "GdipBitmapLockBits") &&
      Find(api.BitmapUnlockBits, "GdipBitmapUnlockBits") &&
      Find(api.CreateFromHDC, "GdipCreateFromHDC") &&
      Find(api.SetInterpolationMode, "GdipSetInterpolationMode") &&
      Find(api.SetPixelOffsetMode, "GdipSetPixelOffsetMode") &&
      Find(api.DrawImageRectI, "GdipDrawImageRectI") &&
      Find(api.DeleteGraphics, "GdipDeleteGraphics");
  if (!found) return {};
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  api.Ready = startup(&token, &input, nullptr) == Gdiplus::Ok;
  return api;
}

// Loaded by its first caller: the decoding thread, or the program's thread after that ended.
const GdiplusApi& Gdiplus() {
  static const GdiplusApi api = LoadGdiplus();
  return api;
}

struct ResourceBytes {
  const BYTE* data = nullptr;
  DWORD size = 0;
};

ResourceBytes FindRcData(int id) {
  HRSRC found = FindResourceW(ModuleInstance(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));
  if (!found) return {};
  return {static_cast<const BYTE*>(LockResource(LoadResource(ModuleInstance(), found))),
          SizeofResource(ModuleInstance(), found)};
}

// The colour a GIF marks transparent (its graphic control extension's palette index, looked up
// in the global colour table), as 0x00RRGGBB, or -1 when it marks none.
long GifTransparentColor(const ResourceBytes& gif) {
  if (gif.size < 13 || gif.data[0] != 'G' || gif.data[1] != 'I' || gif.data[2] != 'F') return -1;
  const BYTE packed = gif.data[10];
  if (!(packed & 0x80)) return -1;
  const DWORD table = 13;
  const DWORD entries = 1u << ((packed & 7) + 1);
  DWORD at = table + 3 * entries;
  while (at + 2 < gif.size && gif.data[at] == 0x21) {
    const BYTE label = gif.data[at + 1];
    at += 2;
    if (label == 0xF9 && gif.data[at] == 4 && at + 4 < gif.size) {
      const DWORD index = gif.data[at + 4];
      if (!(gif.data[at + 1] & 1) || index >= entries) return -1;
      const BYTE* rgb = gif.data + table + 3 * index;
      return (long{rgb[0]} << 16) | (long{rgb[1]} << 8) | rgb[2];
    }
    while (at < gif.size && gif.data[at] != 0) at += gif.data[at] + 1u;  // sub-blocks
    ++at;
  }
  return -1;
}

// A 32-bit ARGB copy of the bitmap with each row of it handed to change (its pixels and their
// number); null where GDI+ cannot copy it. Rows the copy cannot be locked for stay unchanged.
Gdiplus::GpBitmap* ChangedCopy(Gdiplus::GpBitmap* source,
                               const std::function<void(UINT32*, UINT)>& change) {
  const GdiplusApi& gdip = Gdiplus();
  UINT width = 0;
  UINT height = 0;
  gdip.GetImageWidth(source, &width);
  gdip.GetImageHeight(source, &height);
  Gdiplus::GpBitmap* copy = nullptr;
  if (gdip.CloneBitmapAreaI(0, 0, static_cast<INT>(width), static_cast<INT>(height),
                            PixelFormat32bppARGB, source, &copy) != Gdiplus::Ok) {
    return nullptr;
  }
  const Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  Gdiplus::BitmapData bits{};
  if (gdip.BitmapLockBits(copy, &all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                          PixelFormat32bppARGB, &bits) != Gdiplus::Ok) {
    return copy;
  }
  for (UINT y = 0; y < height; ++y) {
    change(reinterpret_cast<UINT32*>(static_cast<BYTE*>(bits.Scan0) + y * bits.Stride), width);
  }
  gdip.BitmapUnlockBits(copy, &bits);
  return copy;
}

// The bitmap as 32-bit ARGB with the transparent colour clear, whatever the decoder made of
// it (wine's GDI+ leaves the GIF's transparent entry opaque).
Gdiplus::GpBitmap* WithClearColor(Gdiplus::GpBitmap* decoded, long transparent) {
  Gdiplus::GpBitmap* argb = ChangedCopy(decoded, [transparent](UINT32* row, UINT width) {
    if (transparent < 0) return;
    for (UINT x = 0; x < width; ++x) {
      if ((row[x] & 0x00FFFFFF) == static_cast<UINT32>(transparent)) row[x] = 0;
    }
  });
  if (!argb) return decoded;
  Gdiplus().DisposeImage(decoded);
  return argb;
}

// Whether a colour is a grey (the drawing's outlines and their smoothed edges) rather than a
// hue of its own (the body, the dimensions).
bool Greyish(COLORREF colour) {
  const BYTE r = GetRValue(colour);
  const BYTE g = GetGValue(colour);
  const BYTE b = GetBValue(colour);
  const BYTE high = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const BYTE low = r < g ? (r < b ? r : b) : (g < b ? g : b);
  return high - low < 48;
}

// The pixels (0xAARRGGBB) with each grey one that stands out less than 3:1 from the
// background (the drawing's black outlines on a dark one) in the text colour, keeping its
// transparency.
void Recolour(UINT32* pixels, std::size_t count, COLORREF background, COLORREF text) {
  const UINT32 ink = (UINT32{GetRValue(text)} << 16) | (UINT32{GetGValue(text)} << 8) | GetBValue(text);
  for (std::size_t i = 0; i < count; ++i) {
    const UINT32 argb = pixels[i];
    if (!(argb >> 24)) continue;
    const COLORREF colour = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    if (Greyish(colour) && ContrastRatio(colour, background) < kGraphicContrast) {
      pixels[i] = (argb & 0xFF000000) | ink;
    }
  }
}

// A copy of the bitmap recoloured as Recolour does.
Gdiplus::GpBitmap* Recoloured(Gdiplus::GpBitmap* source, COLORREF background, COLORREF text) {
  return ChangedCopy(source, [=](UINT32* row, UINT width) { Recolour(row, width, background, text); });
}

// The RCDATA resource as a stream GDI+ can read.
IStream* ResourceStream(const ResourceBytes& resource) {
  using CreateStreamFn = decltype(&CreateStreamOnHGlobal);
  static const auto createStream =
      SystemFunction<CreateStreamFn>(L"ole32.dll", "CreateStreamOnHGlobal");
  const DWORD size = resource.size;
  const void* bytes = resource.data;
  if (!createStream || !bytes) return nullptr;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy) return nullptr;
  CopyMemory(GlobalLock(copy), bytes, size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  if (FAILED(createStream(copy, TRUE, &stream))) {
    GlobalFree(copy);
    return nullptr;
  }
  return stream;
}

// The drawing's resource at a dpi: the GIF, or from 144 dpi on the double-size PNG.
int DrawingResource(UINT dpi) { return dpi >= 144 ? kDrawing2xId : kDrawingId; }

// The drawing's own size, that of its GIF.
constexpr SIZE kDrawingSize{224, 229};

// Whether the drawing shows at its own size, where GDI draws the GIF's pixels unscaled.
bool AtOwnSize(UINT dpi) {
  return DrawingResource(dpi) == kDrawingId && ScalePixels(kDrawingSize.cx, dpi) == kDrawingSize.cx &&
         ScalePixels(kDrawingSize.cy, dpi) == kDrawingSize.cy;
}

// The drawing decoded, with its transparent colour clear; null where GDI+ cannot.
Gdiplus::GpBitmap* Decode(int resourceId) {
  const GdiplusApi& gdip = Gdiplus();
  if (!gdip.Ready) return nullptr;
  const ResourceBytes resource = FindRcData(resourceId);
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (IStream* stream = ResourceStream(resource)) {
    gdip.CreateBitmapFromStream(stream, &bitmap);
    stream->Release();
  }
  return bitmap ? WithClearColor(bitmap, GifTransparentColor(resource)) : nullptr;
}

// The drawing decoded ahead on a second thread, kept for the first picture that draws it.
struct Ahead {
  HANDLE thread = nullptr;
  int resourceId = 0;
  Gdiplus::GpBitmap* bitmap = nullptr;
};
Ahead ahead;

DWORD WINAPI DecodeAheadThread(void*) {
  const ThreadCom com;  // GDI+ may decode through COM objects
  ahead.bitmap = Decode(ahead.resourceId);
  return 0;
}

// The decoded drawing: the one decoded ahead when it is of this resource, else decoded now.
Gdiplus::GpBitmap* TakeDecoded(int resourceId) {
  if (ahead.thread) {
    WaitForSingleObject(ahead.thread, INFINITE);
    CloseHandle(ahead.thread);
    ahead.thread = nullptr;
  }
  Gdiplus::GpBitmap* bitmap = ahead.bitmap;
  ahead.bitmap = nullptr;
  if (bitmap && ahead.resourceId == resourceId) return bitmap;
  if (bitmap) Gdiplus().DisposeImage(bitmap);
  StartCom();
  return Decode(resourceId);
}

// Its size is known without decoding: the decoded bitmap is taken when it is first drawn,
// by which time the window and its controls are made.
class Drawing final : public Image {
 public:
  explicit Drawing(UINT dpi)
      : size_{ScalePixels(kDrawingSize.cx, dpi), ScalePixels(kDrawingSize.cy, dpi)},
        resourceId_(DrawingResource(dpi)) {}
  ~Drawing() override {
    if (bitmap_) Gdiplus().DisposeImage(bitmap_);
    if (recoloured_) Gdiplus().DisposeImage(recoloured_);
  }

  SIZE Size() const override { return size_; }

  void Draw(HDC dc, int x, int y, const Scheme& scheme) const override {
    if (!taken_) {
      taken_ = true;
      bitmap_ = TakeDecoded(resourceId_);
    }
    Gdiplus::GpBitmap* shown = scheme.System ? InColours(scheme) : bitmap_;
    if (!shown) return;
    const GdiplusApi& gdip = Gdiplus();
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gdip.CreateFromHDC(dc, &graphics) != Gdiplus::Ok) return;
    gdip.SetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
    gdip.SetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    gdip.DrawImageRectI(graphics, shown, x, y, size_.cx, size_.cy);
    gdip.DeleteGraphics(graphics);
  }

 private:
  // The drawing recoloured for the scheme, made again when the scheme's colours change.
  Gdiplus::GpBitmap* InColours(const Scheme& scheme) const {
    if (!bitmap_) return nullptr;
    if (recoloured_ && recolouredFor_ == scheme) return recoloured_;
    if (recoloured_) Gdiplus().DisposeImage(recoloured_);
    recoloured_ = Recoloured(bitmap_, scheme.Background, scheme.Text);
    recolouredFor_ = scheme;
    return recoloured_;
  }

  SIZE size_;
  int resourceId_;
  mutable bool taken_ = false;
  mutable Gdiplus::GpBitmap* bitmap_ = nullptr;
  mutable Gdiplus::GpBitmap* recoloured_ = nullptr;
  mutable Scheme recolouredFor_;
};

// The drawing at its own size: the GIF's pixels, over what lies behind them through a mask
// (the transparent ones white in it, the others black), all by GDI.
class OwnSizeDrawing final : public Image {
 public:
  explicit OwnSizeDrawing(GifPixels gif) : gif_(std::move(gif)) {}

  SIZE Size() const override { return kDrawingSize; }

  void Draw(HDC dc, int x, int y, const Scheme& scheme) const override {
    if (!drawn_ || drawnFor_ != scheme) Prepare(scheme);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), gif_.Width, -gif_.Height, 1, 32, BI_RGB};
    StretchDIBits(dc, x, y, gif_.Width, gif_.Height, 0, 0, gif_.Width, gif_.Height, mask_.data(),
                  &info, DIB_RGB_COLORS, SRCAND);
    StretchDIBits(dc, x, y, gif_.Width, gif_.Height, 0, 0, gif_.Width, gif_.Height, colours_.data(),
                  &info, DIB_RGB_COLORS, SRCPAINT);
  }

 private:
  // The mask and the colours for the scheme, made again when its colours change.
  void Prepare(const Scheme& scheme) const {
    std::vector<UINT32> pixels = gif_.Argb;
    if (scheme.System) Recolour(pixels.data(), pixels.size(), scheme.Background, scheme.Text);
    mask_.resize(pixels.size());
    colours_.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const bool opaque = (pixels[i] >> 24) != 0;
      mask_[i] = opaque ? 0 : 0x00FFFFFF;
      colours_[i] = opaque ? pixels[i] & 0x00FFFFFF : 0;
    }
    drawn_ = true;
    drawnFor_ = scheme;
  }

  GifPixels gif_;
  mutable std::vector<UINT32> mask_;
  mutable std::vector<UINT32> colours_;
  mutable bool drawn_ = false;
  mutable Scheme drawnFor_;
};

class Icon final : public Image {
 public:
  explicit Icon(UINT dpi) : side_(ScalePixels(32, dpi)) {
    icon_ = static_cast<HICON>(
        LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON, side_, side_, 0));
  }
  ~Icon() override {
    if (icon_) DestroyIcon(icon_);
  }

  SIZE Size() const override { return {side_, side_}; }

  void Draw(HDC dc, int x, int y, const Scheme&) const override {
    if (icon_) DrawIconEx(dc, x, y, icon_, side_, side_, 0, nullptr, DI_NORMAL);
  }

 private:
  int side_;
  HICON icon_ = nullptr;
};

}  // namespace

void DecodeDrawingAhead(UINT dpi) {
  if (ahead.thread || ahead.bitmap || AtOwnSize(dpi)) return;
  ahead.resourceId = DrawingResource(dpi);
  ahead.thread = CreateThread(nullptr, 0, DecodeAheadThread, nullptr, 0, nullptr);
}

std::unique_ptr<Image> LoadImageResource(ImageId id, UINT dpi) {
  if (id == ImageId::AppIcon) return std::make_unique<Icon>(dpi);
  if (AtOwnSize(dpi)) {
    const ResourceBytes gif = FindRcData(kDrawingId);
    if (auto pixels = DecodeGif(gif.data, gif.size)) {
      if (pixels->Width == kDrawingSize.cx && pixels->Height == kDrawingSize.cy) {
        return std::make_unique<OwnSizeDrawing>(std::move(*pixels));
      }
    }
  }
  return std::make_unique<Drawing>(dpi);
}

}  // namespace tesavor::platform::win32
