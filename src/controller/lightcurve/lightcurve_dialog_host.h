// AppCoreLightcurveDialogHost: the light-curve settings dialogs' host over the controller.
#pragma once

#include "lightcurve/lightcurve_host.h"

class AppCoreLightcurveDialogHost : public LightcurveDialogHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override;
};
