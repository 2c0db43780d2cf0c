// AppCoreLineFixerHost: the line fixer window's host over the controller: the image viewer's
// preview of its current frame fixed, and the way back to the frame.
#pragma once

#include "processing/line_fixer_host.h"

class AppCoreLineFixerHost : public LineFixerHost {
 public:
  void ShowLineFixedInViewer() override;
  void RevertViewer() override;
};
