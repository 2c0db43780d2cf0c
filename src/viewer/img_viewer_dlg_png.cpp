// The image viewer's picture as a PNG file: the rendered main bitmap with the observation
// overlay's panels drawn over it.
#include <cairo.h>

#include "ui/image_surface.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Copies 0xAABBGGRR words (red in the lowest byte, opaque) into the ARGB32 surface.
void CopyBitmap(const uint32_t* words, int width, int height, ImageSurface& surface) {
  cairo_surface_t* handle = surface.Handle();
  cairo_surface_flush(handle);
  unsigned char* data = cairo_image_surface_get_data(handle);
  const int stride = cairo_image_surface_get_stride(handle);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t w = words[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      row[x] = 0xFF000000u | ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
    }
  }
  cairo_surface_mark_dirty(handle);
}

}  // namespace

void CImgViewerDlg::GetBlinkFrameInfo(int* count, int* index) const {
  *count = -1;
  *index = -1;
  if (!m_bUseExternalImage) return;
  int stacks = -1, shown = -1;
  if (!m_pHost->GetBlinkPosition(&stacks, &shown)) return;
  *count = stacks;
  *index = shown;
}

bool CImgViewerDlg::SaveViewToPng(const std::string& path) {
  int width = 0, height = 0;
  if (GetDisplayedPixelsSized(&width, &height) == nullptr) return false;
  // A viewer opened before the images were loaded still holds the old size.
  if (width != m_iWidth || height != m_iHeight) ReadImageSize();
  m_pViewCtrl->RenderMain(false);
  const int w = m_pViewCtrl->GetMainWidth(), h = m_pViewCtrl->GetMainHeight();
  ImageSurface surface(w, h);
  if (!surface.IsValid()) return false;
  CopyBitmap(m_pViewCtrl->GetMainBuffer(), w, h, surface);
  int blinkCount = -1, blinkIndex = -1;
  GetBlinkFrameInfo(&blinkCount, &blinkIndex);
  float size = 0;
  std::string name;
  GetOverlayFont(&size, &name);
  surface.Draw([&] { m_pObsOverlay->Draw(w, h, blinkCount, blinkIndex, m_overlay, DCFontFace{name, size}); });
  return surface.WritePng(path);
}
