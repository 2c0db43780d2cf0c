// The image statistics window's host over the controller.
#include "controller/astrometry/img_stats_host.h"

#include <algorithm>
#include <vector>

#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/app_core/observation_context.h"
#include "image/img_data.h"
#include "photometry/create_observation.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// The measurement of the viewer's object measurement, without its message box: a failed star
// only reports false (workers measure many stars at once).
bool MeasureImgStatsObject(const OBSERVATION_CONTEXT& base, const std::vector<uint16_t>& pixels, int imageIndex,
                           const StarCatalog& catalog, double x, double y, IMG_STATS_MEASUREMENT* out) {
  // Each call works on its own copy of the context, because the catalogue is set on it while other
  // workers may be reading the shared base.
  OBSERVATION_CONTEXT context = base;
  context.catalog = &catalog;
  CREATE_OBS_INPUTS in;
  // One buffer serves for the centroid, the target and the field. The pointers are only borrowed,
  // so the vector has to live until CreateObservation returns.
  in.centroidPixels = pixels.data();
  in.targetPixels = pixels.data();
  in.fieldPixels = pixels.data();
  in.imageIndex = imageIndex;
  // The casts drop the fraction, so a start at x = 812.9 goes in as 812. The position handed back
  // is the measured r.x and r.y, not this start.
  in.startX = static_cast<int>(x);
  in.startY = static_cast<int>(y);
  in.wantFwhm = true;
  CREATE_OBS_RESULT r;
  // On failure nothing has been written to out, so the caller must test the result before reading
  // it.
  if (CreateObservation(context, in, &r) != kCreateObsOk) return false;
  out->x = r.x;
  out->y = r.y;
  out->ra = r.astrometry.ra;
  out->dec = r.astrometry.dec;
  out->mag = r.photometry.mag;
  out->fwhm = r.photometry.fwhm;
  out->netFlux = r.photometry.aperture.flux;
  out->snr = r.photometry.aperture.snr;
  out->peakLevel = r.photometry.aperture.peakLevel;
  out->secondSnr = r.photometry.aperture.snrWithoutPeak;
  return true;
}

}  // namespace

StarCatalog* AppCoreImgStatsHost::GetStarCatalog() { return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr; }

// Without a controller the answer is 1 rather than 0, so a caller that counts its workers by it
// still gets one.
int AppCoreImgStatsHost::GetProcessorCount() { return g_pAppCore ? g_pAppCore->GetProcessorCount() : 1; }

// Takes a snapshot that can be measured later without asking the viewer again. It is null when the
// controller, the viewer, image 0, its WCS or the shown pixels are missing.
std::shared_ptr<const IMG_STATS_SCENE> AppCoreImgStatsHost::CaptureScene() {
  if (!g_pAppCore) return nullptr;
  CImgViewerDlg* viewer = g_pAppCore->GetImgViewerDlg();
  CImgData* image0 = g_pAppCore->GetImage(0);
  if (!viewer || !image0 || !image0->HasWCS()) return nullptr;
  bool plainFrame = false;
  const uint16_t* shown = viewer->GetDisplayedPixels(false, &plainFrame, nullptr);
  if (!shown) return nullptr;

  auto scene = std::make_shared<IMG_STATS_SCENE>();
  scene->wcs = *image0->GetWCS();
  image0->GetSize(&scene->width, &scene->height);
  OBSERVATION_CONTEXT context;
  // The fill comes first and the reference is set after it, so image 0 is the reference whatever
  // the fill put there.
  FillObservationContext(&context);
  context.reference = image0;
  scene->gain = context.observatory.camera_gain;

  // The catalogue magnitudes of a plain frame are those of the frame's band.
  int imageIndex = 0;
  // Only a plain frame has an index and a band of its own. For other views the index stays 0, and
  // the scene's band and the context's indexImage stay as they were set up.
  if (plainFrame) {
    int start = 0, end = 0;
    viewer->GetFrameIndexes(&start, &end);
    if (CImgData* frame = g_pAppCore->GetImage(start)) {
      imageIndex = start;
      context.indexImage = frame;
      if (const StarCatalog* catalog = g_pAppCore->GetStarCatalog()) {
        scene->magnitudeBand = catalog->GetImageCatalogBandCode(frame->GetCatalogBand());
      }
    }
  }
  // The workers measure a copy of the shown pixels, which the viewer may change meanwhile.
  auto pixels = std::make_shared<std::vector<uint16_t>>(shown, shown + static_cast<size_t>(scene->width) * scene->height);
  // The closure holds the context by value and shares ownership of the pixel copy, so both live as
  // long as the scene. The images in the context are still plain pointers and must stay loaded
  // while measure is in use.
  scene->measure = [context, pixels, imageIndex](const StarCatalog& catalog, double x, double y,
                                                 IMG_STATS_MEASUREMENT* out) {
    return MeasureImgStatsObject(context, *pixels, imageIndex, catalog, x, y, out);
  };
  return scene;
}

void AppCoreImgStatsHost::PrepareReport() {
  if (!g_pAppCore) return;
  g_pAppCore->ShowImgStatsReport(true, false);
  g_pAppCore->ShowCatalogWindow("WndGraphResidual", false);
}

CWnd* AppCoreImgStatsHost::GetReportReceiver() {
  return g_pAppCore ? g_pAppCore->WindowLogicWnd("WndImgStatsReport") : nullptr;
}
