// AppCoreBlinkStacksHost: the blink list's host over the controller — the viewer's window, image 0,
// the auto-run's output folder and whether a command-line track review runs.
#pragma once

#include "review/blink_stacks_host.h"

class AppCoreBlinkStacksHost : public BlinkStacksHost {
 public:
  CImgViewerDlg* GetViewer() override;
  CImgData* GetReferenceImage() override;
  std::string GetRunOutputDir() override;
  bool IsCmdLineReviewActive() override;
};
