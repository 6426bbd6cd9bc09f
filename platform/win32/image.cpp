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

// The RCDATA resource as a stream GDI+ can read.
IStream* ResourceStream(int id) {
  HRSRC found = FindResourceW(ModuleInstance(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));
  if (!found) return nullptr;
  const DWORD size = SizeofResource(ModuleInstance(), found);
  const void* bytes = LockResource(LoadResource(ModuleInstance(), found));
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
    if (IStream* stream = ResourceStream(dpi >= 144 ? kDrawing2xId : kDrawingId)) {
      flat::GdipCreateBitmapFromStream(stream, &bitmap_);
      stream->Release();
    }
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
