// AppCorePhotoMagOffsetHost: the magnitude offset window's way to the open photometry window.
#pragma once

#include "lightcurve/photo_mag_offset_host.h"

class AppCorePhotoMagOffsetHost : public PhotoMagOffsetHost {
 public:
  bool ApplyMagOffset(double offset) override;
};
