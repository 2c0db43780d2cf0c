// The line fixer window's host over the controller.
#include "controller/app_core_line_fixer_host.h"

#include <vector>

#include "controller/app_core.h"
#include "processing/line_fixer.h"
#include "viewer/img_viewer_dlg.h"

void AppCoreLineFixerHost::ShowLineFixedInViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (!viewer) return;
  int width = 0, height = 0;
  const uint16_t* pixels = viewer->GetDisplayedPixelsSized(&width, &height);
  if (!pixels || width <= 0 || height <= 0) return;
  SETTINGS_LINE_FIXER settings;
  ReadLineFixerSettings(&settings);
  // The cast comes before the product, so the pixel count is computed in size_t and not in int.
  const size_t count = static_cast<size_t>(width) * height;
  // The fixer gets a copy, which leaves the viewer's own pixels untouched.
  std::vector<uint16_t> work(pixels, pixels + count);
  std::vector<uint16_t> fixed(count);
  RunLineFixer(settings, work.data(), fixed.data(), width, height);
  // Shown as the stack, so RevertViewer only has to switch the stack display off.
  viewer->ShowImageAsStack(fixed.data());
}

void AppCoreLineFixerHost::RevertViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (!viewer) return;
  viewer->SetShowStack(false);
  viewer->Refresh();
}
