// The image viewer's pictures as PNG files: the rendered main bitmap with the observation
// overlay's panels drawn over it, and the whole field at a chosen zoom.
#include <cairo.h>

#include <new>
#include <utility>
#include <vector>

#include "core/message_box.h"
#include "image/img_data.h"
#include "ui/image_surface.h"
#include "ui/png_write_batch.h"
#include "viewer/field_png_geometry.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

void CImgViewerDlg::GetBlinkFrameInfo(int* count, int* index) const {
  *count = -1;
  *index = -1;
  if (!m_bUseExternalImage) return;
  int stacks = -1, shown = -1;
  if (!m_pHost->GetBlinkPosition(&stacks, &shown)) return;
  *count = stacks;
  *index = shown;
}

bool CImgViewerDlg::SaveViewToPng(const std::string& path, PngWriteBatch* later) {
  int width = 0, height = 0;
  if (GetDisplayedPixelsSized(&width, &height) == nullptr) return false;
  // A viewer opened before the images were loaded still holds the old size.
  if (width != m_iWidth || height != m_iHeight) ReadImageSize();
  m_pViewCtrl->RenderMain(false);
  const int w = m_pViewCtrl->GetMainWidth(), h = m_pViewCtrl->GetMainHeight();
  ImageSurface surface(w, h);
  if (!surface.IsValid()) return false;
  CopyViewerBitmap(m_pViewCtrl->GetMainBuffer(), w, h, surface);
  int blinkCount = -1, blinkIndex = -1;
  GetBlinkFrameInfo(&blinkCount, &blinkIndex);
  float size = 0;
  std::string name;
  GetOverlayFont(&size, &name);
  PrepareObsOverlay();
  surface.Draw([&] { m_pObsOverlay->Draw(w, h, blinkCount, blinkIndex, m_overlay, DCFontFace{name, size}); });
  if (later == nullptr) return surface.WritePng(path);
  later->Add(std::move(surface), path);
  return true;
}

namespace {

// Turns 0xAABBGGRR words into Cairo's opaque ARGB32 words in place and writes them as PNG.
bool WriteViewerWordsAsPng(std::vector<uint32_t>& words, int side, const std::string& path) {
  for (uint32_t& w : words) w = 0xFF000000u | ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
  cairo_surface_t* handle = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(words.data()),
                                                                CAIRO_FORMAT_ARGB32, side, side, side * 4);
  const ImageSurface surface(handle);
  return surface.IsValid() && surface.WritePng(path);
}

}  // namespace

void CImgViewerDlg::SaveFieldToPng(const std::string& path, int zoom, int centreMark) {
  CImgData* first = FirstImage();
  if (first == nullptr) return;
  int width = 0, height = 0;
  first->GetSize(&width, &height);
  if (width != m_iWidth || height != m_iHeight) ReadImageSize();
  const int savedMark = m_overlay.centreMark;
  const int savedZoom = m_settings.zoom;
  m_overlay.centreMark = centreMark;
  m_settings.zoom = zoom;

  bool written = false;
  const uint16_t* pixels = GetDisplayedPixels(false);
  const FIELD_PNG_GEOMETRY g = ComputeFieldPngGeometry(width, height, zoom);
  if (pixels != nullptr && g.side > 0) {
    // Up to 576 MB at the largest side: a buffer that cannot be had fails the export.
    std::vector<uint32_t> words;
    try {
      words.assign(static_cast<size_t>(g.side) * static_cast<size_t>(g.side), 0xFF000000u);
    } catch (const std::bad_alloc&) {
      words.clear();
    }
    if (!words.empty()) {
      const double m = zoom / 32.0;
      const int outCentreX = static_cast<int>(m_iCenterX * m + g.marginX);
      const int outCentreY = static_cast<int>(m_iCenterY * m + g.marginY);
      m_pViewCtrl->RenderToBuffer(pixels, zoom, width / 2, height / 2, width, height, g.side, g.side, outCentreX,
                                  outCentreY, words.data());
      written = WriteViewerWordsAsPng(words, g.side, path);
    }
  }
  m_overlay.centreMark = savedMark;
  m_settings.zoom = savedZoom;
  if (written) {
    MessageBox("Info", "Write OK", MessageBoxStyle::kInfo);
  } else {
    MessageBox("Info", "Failed to write image.", MessageBoxStyle::kCritical);
  }
}
