// The comparison-star graph's host over the controller.
#include "controller/photometry/graph_comp_star_host.h"

#include "controller/app_core.h"
#include "controller/photometry/comp_stars_active_host.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "photometry/comp_stars_active_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Feeds the comparison-star graph with image times and turns its requests into image selection,
// viewer movement and new comparison stars. The times are the images' GetObsTime values in list
// order, with no mid-exposure correction applied here.
std::vector<double> AppCoreGraphCompStarHost::GetImageTimes() {
  std::vector<double> times;
  if (g_pAppCore) {
    for (const CImgData* image : g_pAppCore->GetImages()) times.push_back(image->GetObsTime());
  }
  return times;
}

void AppCoreGraphCompStarHost::SelectImageAlone(int index) {
  if (CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) {
    manager->SelectRange(index, 1, true);
  }
}

void AppCoreGraphCompStarHost::GotoRADec(double ra, double dec) {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->GotoRADec(ra, dec);
}

void AppCoreGraphCompStarHost::AddCompStarAt(double ra, double dec) {
  // The free AddCompStarAt works through a comparison-star host, so a temporary one is made for
  // the call.
  AppCoreCompStarsActiveHost host;
  ::AddCompStarAt(host, ra, dec);
}
