// AppCoreCalcCometHost: the comet Afrho calculator's host over the controller.
#pragma once

#include "calculators/calc_comet_host.h"
#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

class AppCoreCalcCometHost : public CalcCometHost {
 public:
  void RefreshImgViewer() override {
    if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->Refresh();
  }
};
