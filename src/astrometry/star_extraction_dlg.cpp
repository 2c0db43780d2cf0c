// The star-extraction window's logic.
#include "astrometry/star_extraction_dlg.h"

#include "astrometry/star_extraction.h"

// Keeps the chosen extractor and bin index within range, then runs the extraction on the viewer's
// current frame, with image 0 supplying the size and compute pass.
void CStarExtractionDlg::SetMode(int mode) {
  if (mode == kStarExtractionModeDefault || mode == kStarExtractionModeExtended) m_iMode = mode;
}

void CStarExtractionDlg::SetDownsampleIndex(int index) {
  if (index >= 0 && index < kStarExtractionLevels) m_iDownsample = index;
}

bool CStarExtractionDlg::Update() {
  if (!m_pHost) return false;
  int frame = 0;
  CImgData* first = m_pHost->GetImage(0);
  if (!first || !m_pHost->GetViewerFrame(&frame)) return false;
  CImgData* shown = m_pHost->GetImage(frame);
  if (!shown) return false;
  m_stars.clear();
  ExtractSources(first, shown, frame, m_iDownsample, m_iMode == kStarExtractionModeExtended, &m_stars);
  m_pHost->RefreshViewer();
  return true;
}

void CStarExtractionDlg::CenterOnStar(const EXTRACTED_STAR& star) {
  // Dropping the fraction gives the pixel that contains the star, as pixel i spans [i, i + 1):
  // 301.5 goes to 301.
  if (m_pHost) m_pHost->CenterViewerOnXY(static_cast<int>(star.x), static_cast<int>(star.y));
}
