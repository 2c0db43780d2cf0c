// Optional observation metadata written into one saved FITS file; each item has a present flag
// and only present items are written.
#pragma once

#include <type_traits>

struct FITS_SAVE_INFO {
  char customKeyword[20];  // keyword of a free card
  char customValue[80];    // its string value
  char airmass[80];        // AIRMASS, written as a string
  bool airmassPresent;
  bool customPresent;
  bool mzeroPresent;
  double mzero;            // MZERO
  bool exposurePresent;
  double exposure;         // EXPTIME and EXPOSURE, seconds
  bool timePresent;
  double obsTime;          // DATE-OBS and GPS_SUTC, UTC seconds since 1970
  bool beginPresent;
  double beginTime;        // DATE-BEG (date and time) and UT-BEG (time)
  bool endPresent;
  double endTime;          // DATE-END and UT-END
  bool objectPositionPresent;
  int objectX, objectY;    // OBJPOSX, OBJPOSY
  bool stackPresent;
  int subFrames;           // STACK = 'T' and SUBFRMS
  bool cdelt1Present;
  double cdelt1;
  bool cdelt2Present;
  double cdelt2;
  bool crota1Present;
  double crota1;
  bool crota2Present;
  double crota2;
};
static_assert(std::is_trivially_copyable_v<FITS_SAVE_INFO>);
