// The pictures of the program's resources: the drawing decoded by GDI+ from its GIF (or, at
// high dpi, its double-size PNG) with the transparent palette colour, the icon by Windows.
#include "image.h"

#include <objidl.h>
#include <gdiplus.h>

#include "resource_ids.h"
#include "router.h"
#include "twips.h"

namespace tesavor::platform::win32 {
namespace {

namespace flat = Gdiplus::DllExports;

void StartGdiplus() {
  static const bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  (void)started;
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

// The bitmap as 32-bit ARGB with the transparent colour clear, whatever the decoder made of
// it (wine's GDI+ leaves the GIF's transparent entry opaque).
Gdiplus::GpBitmap* WithClearColor(Gdiplus::GpBitmap* decoded, long transparent) {
  UINT width = 0;
  UINT height = 0;
  flat::GdipGetImageWidth(decoded, &width);
  flat::GdipGetImageHeight(decoded, &height);
  Gdiplus::GpBitmap* argb = nullptr;
  if (flat::GdipCloneBitmapAreaI(0, 0, static_cast<INT>(width), static_cast<INT>(height),
                                 PixelFormat32bppARGB, decoded, &argb) != Gdiplus::Ok) {
    return decoded;
  }
  flat::GdipDisposeImage(decoded);
  if (transparent < 0) return argb;
  const Gdiplus::GpRect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  Gdiplus::BitmapData bits{};
  if (flat::GdipBitmapLockBits(argb, &all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                               PixelFormat32bppARGB, &bits) != Gdiplus::Ok) {
    return argb;
  }
  for (UINT y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<UINT32*>(static_cast<BYTE*>(bits.Scan0) + y * bits.Stride);
    for (UINT x = 0; x < width; ++x) {
      if ((row[x] & 0x00FFFFFF) == static_cast<UINT32>(transparent)) row[x] = 0;
    }
  }
  flat::GdipBitmapUnlockBits(argb, &bits);
  return argb;
}

// The RCDATA resource as a stream GDI+ can read.
IStream* ResourceStream(const ResourceBytes& resource) {
  const DWORD size = resource.size;
  const void* bytes = resource.data;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy || !bytes) return nullptr;
  CopyMemory(GlobalLock(copy), bytes, size);
  GlobalUnlock(copy);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    return nullptr;
  }
  return stream;
}

class Drawing final : public Image {
 public:
  explicit Drawing(UINT dpi) : size_{ScalePixels(224, dpi), ScalePixels(229, dpi)} {
    StartGdiplus();
    const ResourceBytes resource = FindRcData(dpi >= 144 ? kDrawing2xId : kDrawingId);
    if (IStream* stream = ResourceStream(resource)) {
      flat::GdipCreateBitmapFromStream(stream, &bitmap_);
      stream->Release();
    }
    if (bitmap_) bitmap_ = WithClearColor(bitmap_, GifTransparentColor(resource));
  }
  ~Drawing() override {
    if (bitmap_) flat::GdipDisposeImage(bitmap_);
  }

  SIZE Size() const override { return size_; }

  void Draw(HDC dc, int x, int y) const override {
    if (!bitmap_) return;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (flat::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) return;
    flat::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
    flat::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
    flat::GdipDrawImageRectI(graphics, bitmap_, x, y, size_.cx, size_.cy);
    flat::GdipDeleteGraphics(graphics);
  }

 private:
  SIZE size_;
  Gdiplus::GpBitmap* bitmap_ = nullptr;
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

  void Draw(HDC dc, int x, int y) const override {
    if (icon_) DrawIconEx(dc, x, y, icon_, side_, side_, 0, nullptr, DI_NORMAL);
  }

 private:
  int side_;
  HICON icon_ = nullptr;
};

}  // namespace

std::unique_ptr<Image> LoadImageResource(ImageId id, UINT dpi) {
  if (id == ImageId::AppIcon) return std::make_unique<Icon>(dpi);
  return std::make_unique<Drawing>(dpi);
}

}  // namespace tesavor::platform::win32
