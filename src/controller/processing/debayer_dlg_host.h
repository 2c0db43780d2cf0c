// The debayer window's host over the controller.
#pragma once

#include "processing/debayer_dlg_host.h"

class AppCoreDebayerDlgHost : public DebayerDlgHost {
 public:
  int GetImageListCount() override;
  void StartDebayerRun() override;
};
