// The residual graph's host over the controller.
#include "controller/ui/graph_residual_host.h"

#include "controller/app_core.h"
#include "image/img_data.h"
#include "ui/graph_residual_source.h"

// Gives the residual graph the first image's size and the report window's residuals. Width and
// height are written only when an image exists.
bool AppCoreGraphResidualHost::GetFirstImageSize(int* width, int* height) {
  CImgData* image = g_pAppCore ? g_pAppCore->GetImage(0) : nullptr;
  if (!image) return false;
  image->GetSize(width, height);
  return true;
}

const GraphResidualSource* AppCoreGraphResidualHost::GetResidualSource() {
  CWnd* report = g_pAppCore ? g_pAppCore->WindowLogicWnd("WndImgStatsReport") : nullptr;
  // Yields null both for a missing window and for one that does not implement GraphResidualSource.
  return dynamic_cast<const GraphResidualSource*>(report);
}
