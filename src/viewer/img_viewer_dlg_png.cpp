// The image viewer's picture as a PNG file: the rendered main bitmap with the observation
// overlay's panels drawn over it.
#include <cairo.h>

#include "ui/image_surface.h"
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

bool CImgViewerDlg::SaveViewToPng(const std::string& path) {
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
  return surface.WritePng(path);
}
