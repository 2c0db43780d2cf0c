// AppCoreModifyObservationHost: the observation position editor's host over the controller's
// image viewer.
#pragma once

#include "review/modify_observation_host.h"

class AppCoreModifyObservationHost : public ModifyObservationHost {
 public:
  bool ImageToDisplay(double& x, double& y) override;
  bool DisplayToImage(double& x, double& y) override;
  void RefreshViewer() override;
  bool ApplyObservationEdit(int mode, int kind, double* x, double* y) override;
};
