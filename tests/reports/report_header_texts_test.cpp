// Header texts of the reports: the telescope, the focal ratio, the site comment and where the
// observer names come from.
#include "reports/report_header_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/telescope_text.h"
#include "report_fixtures.h"
#include "reports/report_sources.h"

namespace {

// The aperture is printed with two decimals, so 1.2 becomes "1.20-m". With either the aperture or
// the ratio unknown (0.0 or an empty string), only the design is left. A design that already opens
// with its own figures, such as "0.36-m f/2.2 Schmidt camera", loses them to the profile's values
// instead of showing two apertures.
TEST(TelescopeText, ShowsApertureAndFocalRatioOnlyWhenBothAreKnown) {
  struct Case {
    double aperture;
    const char* ratio;
    const char* design;
    const char* text;
  } cases[] = {
      {0.35, "f/2.2", "reflector", "0.35-m f/2.2 reflector"},
      {0.35, "f/2.2", "0.36-m f/2.2 Schmidt camera", "0.35-m f/2.2 Schmidt camera"},
      {0.0, "f/2.2", "reflector", "reflector"},
      {0.35, "", "reflector", "reflector"},
      {1.2, "f/8", "Ritchey-Chretien", "1.20-m f/8 Ritchey-Chretien"},
  };
  for (const Case& c : cases) {
    OBSERVATORY_INFO o = reporttest::Observatory();
    o.telescope_aperture = c.aperture;
    std::strcpy(o.telescope_focal_ratio, c.ratio);
    std::strcpy(o.telescope_design, c.design);
    EXPECT_EQ(FormatTelescopeText(o), c.text) << c.design;
    // The prefix has to be dropped on a copy, since the caller's record is still in use after
    // formatting.
    EXPECT_STREQ(o.telescope_design, c.design) << "the profile is not changed";
  }
}

// The decimals are the digits after the point, so "f/3.25" gives 2 and "f/10" gives 0. A capital F
// is accepted, a ratio of zero is refused like an empty one, and reading stops at the line break,
// so the 7 in the last row never joins the number.
TEST(TelescopeText, ReadsTheFocalRatioAndItsDecimals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
    int decimals;
  } cases[] = {
      {"f/2.2", true, 2.2, 1}, {"f/10", true, 10, 0},  {"F/3.25", true, 3.25, 2},
      {"", false, 0, 0},       {"f/0", false, 0, 0},   {"f/4.5\r\n7", true, 4.5, 1},
  };
  for (const Case& c : cases) {
    OBSERVATORY_INFO o = reporttest::Observatory();
    std::strcpy(o.telescope_focal_ratio, c.text);
    // Neither -1 matches an expected value, so an accepted row fails if the parser leaves an
    // output unset.
    double value = -1;
    int decimals = -1;
    EXPECT_EQ(ParseFocalRatio(o, &value, &decimals), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    EXPECT_EQ(decimals, c.decimals) << c.text;
  }
}

TEST(LocationComment, GivesEastLongitudeAndTheLatitudesHemisphere) {
  OBSERVATORY_INFO o = reporttest::Observatory();
  // With the flag at 0 the longitude is printed as it stands: 0.75 of a degree is 45 minutes. With
  // the flag at 1, further down, it is taken from 360: 360 - 10.51 = 349.49, which is 349 29 24.0.
  o.longitude = 70.75;
  o.state_lon_east = 0;
  o.latitude = 30.2;
  o.state_lat_north = 1;
  o.height_in_meters = 2400.4;
  // 30.2 is a hair below 30 12 00 in binary; the seconds must not read 60.0.
  EXPECT_EQ(FormatLocationComment(o), "Long. 70 45 0.0 E, Lat. 30 12 0.0 S, Alt. 2400m, Google Earth");
  o.longitude = 10.51;
  o.state_lon_east = 1;
  EXPECT_EQ(FormatLocationComment(o).substr(0, 22), "Long. 349 29 24.0 E, L");
}

TEST(ObserverNames, TheOverrideTakesTheDatasetThenTheFirstImage) {
  OBS_PERSONS_INVOLVED p;
  InitReportParameters(p);
  std::strcpy(p.observers, "From Record");
  struct Case {
    const char* what;
    bool override_;
    bool doneFile;
    const char* doneValue;  // null: key missing
    const char* imageValue;  // null: no image or no keyword
    const char* names;
  } cases[] = {
      {"no override", false, true, "From Done", "From Image", "From Record"},
      {"done.txt value", true, true, "From Done", "From Image", "From Done"},
      {"done.txt without the key keeps the record", true, true, nullptr, "From Image", "From Record"},
      {"no done.txt: first image", true, false, nullptr, "From Image", "From Image"},
      {"neither", true, false, nullptr, nullptr, "From Record"},
  };
  for (const Case& c : cases) {
    p.override_observer = c.override_ ? 1 : 0;
    // The return value tells whether done.txt exists at all. True with the value untouched means
    // the key is missing, and then the first image is not consulted.
    SetDatasetDoneValueReader([&c](const std::string& key, std::string& value) {
      if (!c.doneFile) return false;
      if (key == "OBSERVER" && c.doneValue) value = c.doneValue;
      return true;
    });
    SetFirstImageHeaderReader([&c](const std::string& key, std::string& value) {
      if (key != "OBSERVER" || !c.imageValue) return false;
      value = c.imageValue;
      return true;
    });
    EXPECT_EQ(GetObserverNames(p), c.names) << c.what;
  }
  // Both readers outlive the test and hold references to its local table, so they must be cleared
  // before it returns.
  SetDatasetDoneValueReader(nullptr);
  SetFirstImageHeaderReader(nullptr);
}

}  // namespace
