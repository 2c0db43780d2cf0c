// Observer-location texts with hemisphere letters.
#include "core/observer_location_text.h"

#include <cmath>
#include <cstdio>

namespace {

// "E %8.4f" and its kin: a hemisphere letter, a blank and the magnitude.
void FormatLongitudeText(char* out, bool east, double magnitude) {
  // The magnitude is padded with blanks to eight characters: 110.5 gives "E 110.5000", and 5.25
  // gives "E   5.2500".
  std::snprintf(out, kLocationTextSize, "%c %8.4f", east ? 'E' : 'W', magnitude);
}

void FormatLatitudeLetterText(char* out, bool north, double magnitude) {
  // Latitude is padded with zeros to seven characters instead, so 5.25 gives "N 05.2500".
  std::snprintf(out, kLocationTextSize, "%c %07.4f", north ? 'N' : 'S', magnitude);
}

}  // namespace

void FormatObservatoryLocation(const OBSERVER_LOCATION& site, char* lonOut, char* latOut,
                               char* codeOut, bool heightInsteadOfCode) {
  // The letters come from the state fields alone. Longitude is printed as it stands and must
  // already be a magnitude, while a sign on the latitude is dropped.
  FormatLongitudeText(lonOut, site.state_lon_east == 0, site.longitude);
  FormatLatitudeLetterText(latOut, site.state_lat_north == 0, std::fabs(site.latitude));
  if (heightInsteadOfCode) {
    std::snprintf(codeOut, kLocationTextSize, "%f", site.height_in_meters);
  } else if (site.observatory_status >= 1 && site.observatory_status <= 3) {
    std::snprintf(codeOut, kLocationTextSize, "247");
  } else {
    // The precision stops the reading at the end of mpc_code, even if the array is filled without
    // a terminating zero.
    std::snprintf(codeOut, kLocationTextSize, "%.*s", static_cast<int>(sizeof site.mpc_code),
                  site.mpc_code);
  }
}

void FormatLocationValues(char* lonOut, char* latOut, char* heightOut, double latitude,
                          double longitude, double height) {
  // Here the sign picks the letter and fabs removes it: -110.5 gives "W 110.5000", and zero counts
  // as east.
  FormatLongitudeText(lonOut, longitude >= 0, std::fabs(longitude));
  FormatLatitudeLetterText(latOut, latitude >= 0, std::fabs(latitude));
  std::snprintf(heightOut, kLocationTextSize, "%f", height);
}
