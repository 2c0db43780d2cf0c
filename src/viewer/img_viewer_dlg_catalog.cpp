// The image viewer's catalogue stars: the loaded catalogue's stars inside the image, the automatic
// catalogue load when the viewer opens, the star information at a pixel and the comparison star at
// the view centre.
#include <cmath>
#include <utility>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "photometry/comp_stars_active_dlg.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/star_color_table.h"
#include "viewer/star_info_dlg.h"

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
      const uint32_t color =
          (star.flags & CATALOG_STAR_HAS_BV) != 0 ? LookupStarColor(StarColorTable(), CatalogStarColorBV(star)) : 0;
      m_catalogStars.push_back({x, y, star.flags, color});
    }
  }
  AddStatusString(FormatText("num_stars=[%i]", static_cast<int>(m_catalogStars.size())));
  if (refresh) Refresh();
}

void CImgViewerDlg::LoadStarCatalogForUser() {
  // The progress window may lie under the viewer: the end of the load is told here, also of a load
  // that was already under way (which refuses a second).
  const bool running = m_pHost->IsLoadingStarCatalog();
  if (m_pHost->LoadStarCatalog() || running) m_bReportCatalogLoad = true;
}

void CImgViewerDlg::OnStarCatalogLoaded(bool ok) {
  LoadCatalogStars(true);
  if (!std::exchange(m_bReportCatalogLoad, false)) return;
  if (ok) {
    const std::string text =
        FormatText("Star catalog loaded OK: %i catalog stars lie in the image.", static_cast<int>(m_catalogStars.size()));
    MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
  } else {
    MessageBox("Error", "Failed to load star catalog.\r\nCheck Settings->Star Catalog and the status log.",
               MessageBoxStyle::kCritical);
  }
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

bool CImgViewerDlg::ShowStarInfoAtPixel(int x, int y) {
  double variableDistance = 1e9;
  const VARIABLE_STAR* variable = m_pHost->FindNearestVariableStar(x, y, &variableDistance);
  double starDistance = 1e9;
  const CATALOG_STAR* star = nullptr;
  CImgData* first = FirstImage();
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  if (first != nullptr && catalog != nullptr) {
    CatalogStarRefs all;
    for (const CATALOG_STAR& s : catalog->GetReducedStars()) all.push_back(const_cast<CATALOG_STAR*>(&s));
    // The search runs within five pixels; the plate solution counts pixels from 1.
    star = FindCatalogStarNearPixel(first, all, first->GetPixelScale(), &starDistance, x + 1, y + 1);
  }
  if (variable == nullptr && star == nullptr) return false;
  if (variable != nullptr && star != nullptr) {
    double apart = 1e9;
    double sx = 0, sy = 0, vx = 0, vy = 0;
    if (first != nullptr && first->SkyToPixel(star->ra, star->dec, &sx, &sy) &&
        first->SkyToPixel(variable->ra, variable->dec, &vx, &vy)) {
      apart = std::hypot(sx - vx, sy - vy);
    }
    // Farther apart than 2 pixels they are two stars: the nearer is described.
    if (apart > 2) {
      if (starDistance > variableDistance) {
        star = nullptr;
      } else {
        variable = nullptr;
      }
    }
  }
  m_pHost->ShowCatalogWindow("WndStarInfo", true);
  CStarInfoDlg* dlg = m_pHost->GetDlgStarInfo();
  if (dlg == nullptr) return false;
  dlg->ShowStar(star, variable);
  return true;
}

void CImgViewerDlg::AddCompStarAtCenter() {
  int x = 0, y = 0;
  GetCenter(&x, &y);
  DisplayToImageRounded(x, y);
  if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return;
  CImgData* first = FirstImage();
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  const CATALOG_STAR* found = nullptr;
  double ra = 0, dec = 0;
  if (first != nullptr && catalog != nullptr && PixelToRADec(&ra, &dec, x, y)) {
    CatalogStarRefs all;
    for (const CATALOG_STAR& s : catalog->GetReducedStars()) all.push_back(const_cast<CATALOG_STAR*>(&s));
    found = FindNearestCatalogStar(all, ra, dec, first->GetPixelScale());
  }
  if (found == nullptr) {
    MessageBox("Info", "There is no catalog star at this location.", MessageBoxStyle::kCritical);
    return;
  }
  const CATALOG_STAR star = *found;
  m_pHost->ShowCompStarsActive(true);
  CCompStarsActiveDlg* comp = m_pHost->GetDlgCompStarsActive();
  if (comp != nullptr && comp->AddCompStar(star, true) == kCompStarAdded) comp->RefreshTable();
}

void CImgViewerDlg::ShowStarInfoAtCenter() {
  int x = 0, y = 0;
  GetCenter(&x, &y);
  DisplayToImageRounded(x, y);
  if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return;
  if (!ShowStarInfoAtPixel(x, y)) {
    MessageBox("Info", "There is no catalog star at this location", MessageBoxStyle::kInfo);
  }
}
