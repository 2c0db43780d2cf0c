// The image viewer's catalogue stars: the loaded catalogue's stars inside the image, and the
// automatic catalogue load when the viewer opens.
#include "astrometry/star_catalog.h"
#include "core/format_text.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "viewer/img_viewer_dlg.h"

void CImgViewerDlg::LoadCatalogStars(bool refresh) {
  m_catalogStars.clear();
  CImgData* first = FirstImage();
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  if (first != nullptr && first->HasWCS() && catalog != nullptr) {
    for (const CATALOG_STAR& star : catalog->GetReducedStars()) {
      double fitsX = 0, fitsY = 0;
      if (!first->SkyToPixel(star.ra, star.dec, &fitsX, &fitsY)) continue;
      // The plate solution counts pixels from 1 at the first pixel's centre; the viewer's image
      // coordinates from 0 (pixel i centred on i).
      const double x = fitsX - 1, y = fitsY - 1;
      if (!(x >= 0 && x < m_iWidth && y >= 0 && y < m_iHeight)) continue;
      // The star-colour table is not part of this build: a star with a colour index keeps its
      // flag, without a display colour.
      m_catalogStars.push_back({x, y, star.flags, 0});
    }
  }
  AddStatusString(FormatText("num_stars=[%i]", static_cast<int>(m_catalogStars.size())));
  if (refresh) Refresh();
}

void CImgViewerDlg::AutoLoadStarCatalog() {
  if (m_pHost->IsUnattendedRun()) return;
  CImgData* first = FirstImage();
  if (first == nullptr || !first->HasWCS()) return;
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  const SETTINGS_STARCATALOG* settings = catalog != nullptr ? catalog->GetSettings(false) : nullptr;
  if (settings == nullptr || settings->loadAutomatically == 0) return;
  m_pHost->LoadStarCatalog();
}
