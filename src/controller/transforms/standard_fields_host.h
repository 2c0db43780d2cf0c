// The standard fields and standard stars windows' hosts over the controller.
#pragma once

#include "transforms/standard_fields_host.h"
#include "transforms/standard_stars_dlg.h"

class AppCoreStandardFieldsHost : public StandardFieldsHost {
 public:
  bool GetFirstImageSolution(WCS_SOLUTION* wcs, int* width, int* height) override;
  void RefreshImageViewer() override;
  void ShowWndStandardStars() override;
};

class AppCoreStandardStarsHost : public StandardStarsHost {
 public:
  CStandardFieldsDlg* GetDlgStandardFields() override;
  void CenterViewerOnXY(double x, double y) override;
};
