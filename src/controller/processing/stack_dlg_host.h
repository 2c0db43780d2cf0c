// AppCoreStackDlgHost: the stack window's host over the controller: the first loaded image and the
// image viewer's stack.
#pragma once

#include "processing/stack_dlg_host.h"

class AppCoreStackDlgHost : public StackDlgHost {
 public:
  CImgData* GetFirstImage() override;
  void CreateStack(double rateX0, double rateY0, double rateX1, double rateY1) override;
};
