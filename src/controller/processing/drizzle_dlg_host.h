// The drizzle settings window's host over the controller.
#pragma once

#include "processing/drizzle_dlg_host.h"

class AppCoreDrizzleDlgHost : public DrizzleDlgHost {
 public:
  int GetImageListCount() override;
  void StartDrizzle() override;
};
