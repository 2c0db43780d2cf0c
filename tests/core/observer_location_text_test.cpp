// Observer-location texts of the online orbit requests.
#include "core/observer_location_text.h"

#include <gtest/gtest.h>

#include <cstring>

// A flag of 1 yields W or S and 0 yields E or N, whatever the field names suggest. Longitude is
// padded with spaces and latitude with a zero, so 7.5 becomes "  7.5000" and 5.25 becomes
// "05.2500".
TEST(ObserverLocationText, ProfileTexts) {
  OBSERVER_LOCATION site;
  std::strcpy(site.mpc_code, "G96");
  site.state_lon_east = 1;
  site.longitude = 110.78916;
  site.state_lat_north = 0;
  site.latitude = 32.44;
  site.height_in_meters = 2790.5;
  char lon[kLocationTextSize], lat[kLocationTextSize], code[kLocationTextSize];

  FormatObservatoryLocation(site, lon, lat, code, false);
  EXPECT_STREQ(lon, "W 110.7892");
  EXPECT_STREQ(lat, "N 32.4400");
  EXPECT_STREQ(code, "G96");

  // A non-zero status replaces the stored G96 with 247.
  for (int status : {1, 2, 3}) {
    site.observatory_status = status;
    FormatObservatoryLocation(site, lon, lat, code, false);
    EXPECT_STREQ(code, "247") << status;
  }
  // The last argument puts the height in the third buffer, even with status 3 still set.
  FormatObservatoryLocation(site, lon, lat, code, true);
  EXPECT_STREQ(code, "2790.500000");

  site.state_lon_east = 0;
  site.longitude = 7.5;
  site.state_lat_north = 1;
  site.latitude = 5.25;
  FormatObservatoryLocation(site, lon, lat, code, false);
  EXPECT_STREQ(lon, "E   7.5000");
  EXPECT_STREQ(lat, "S 05.2500");
}

TEST(ObserverLocationText, SignedValues) {
  char lon[kLocationTextSize], lat[kLocationTextSize], height[kLocationTextSize];
  // Inputs run latitude, longitude, height, although the longitude buffer comes first. The sign
  // picks the letter, and zero counts as E and N.
  FormatLocationValues(lon, lat, height, -33.5, -70.5, 120.0);
  EXPECT_STREQ(lon, "W  70.5000");
  EXPECT_STREQ(lat, "S 33.5000");
  EXPECT_STREQ(height, "120.000000");
  FormatLocationValues(lon, lat, height, 0.0, 0.0, -3.0);
  EXPECT_STREQ(lon, "E   0.0000");
  EXPECT_STREQ(lat, "N 00.0000");
  EXPECT_STREQ(height, "-3.000000");
}
