// The star-information window's host over the controller.
#include "controller/viewer/star_info_host.h"

#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "image/img_data.h"
#include "viewer/img_viewer_dlg.h"

double AppCoreStarInfoHost::GetSelectedBandMagnitude(const CATALOG_STAR& star) {
  const StarCatalog* catalog = g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr;
  if (catalog == nullptr) return 0;
  // The viewer's start frame; image 0 while the viewer is closed.
  int start = 0, end = 0;
  if (const CImgViewerDlg* viewer = g_pAppCore->GetImgViewerDlg()) viewer->GetFrameIndexes(&start, &end);
  const CImgData* frame = g_pAppCore->GetImage(start);
  const int band = catalog->GetImageCatalogBandCode(frame != nullptr ? frame->GetCatalogBand() : -1);
  return StarCatalog::GetStarMagnitude(star, band);
}
