// Observations of a track against the line of its other observations: a point spoiled by a star
// beside the mover is found, good points and points of a scattered faint track are kept.
#include "reports/observation_motion_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// The six entries an unattended run makes of one track (one part, two parts, three parts of a
// 14-frame set of 60 s exposures every 75 s), on a mover of 3 arcsec/min at Dec 40 moving east
// and south, each moved by its (east, north) offset in arcseconds.
std::vector<OBSERVATION_ENTRY> TrackEntries(const std::vector<std::array<double, 2>>& offsets) {
  const int parts[6][2] = {{0, 13}, {0, 6}, {7, 13}, {0, 4}, {5, 8}, {9, 13}};
  std::vector<OBSERVATION_ENTRY> entries(6);
  for (int k = 0; k < 6; ++k) {
    OBSERVATION_ENTRY& e = entries[k];
    e.timeFirst = 1.7e9 + 75.0 * parts[k][0];
    e.timeLast = 1.7e9 + 75.0 * parts[k][1];
    e.exposureFirst = e.exposureLast = 60;
    const double minutes = (ObservationMidTime(e) - 1.7e9) / 60.0;
    const double east = 3.0 * minutes * 0.8 + offsets[k][0], north = -3.0 * minutes * 0.6 + offsets[k][1];
    e.dec = 40.0 + north / 3600.0;
    e.ra = 359.99 + east / 3600.0 / std::cos(40.0 * M_PI / 180.0);  // across RA 0
  }
  return entries;
}

TEST(ObservationMotionCheck, OnlyThePointOffTheLineIsLeftOut) {
  const double n = 0.1;  // the measurement noise of a clear mover
  const struct {
    const char* what;
    std::vector<std::array<double, 2>> offsets;
    std::vector<bool> fits;
  } cases[] = {
      {"all on the line", {{n, 0}, {0, -n}, {-n, 0}, {0, n}, {n, n}, {-n, -n}}, {1, 1, 1, 1, 1, 1}},
      {"a reported point 3.7 arcsec off, pulled by a star",
       {{n, 0}, {0, -n}, {-n, 0}, {0, n}, {3.7, 0}, {-n, -n}},
       {1, 1, 1, 1, 0, 1}},
      {"5.2 arcsec off along the motion", {{n, 0}, {0, -n}, {-n, 0}, {0, n}, {n, n}, {-4.16, 3.12}}, {1, 1, 1, 1, 1, 0}},
      {"0.8 arcsec off: within the 1 arcsec floor", {{n, 0}, {0, -n}, {-n, 0}, {0.8, n}, {n, n}, {-n, -n}},
       {1, 1, 1, 1, 1, 1}},
      {"a faint track scattered by 1 arcsec keeps a point 2 arcsec off",
       {{1, 0}, {0, -1}, {-1, 0.5}, {0, 1}, {2, 0}, {-0.5, -1}},
       {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<OBSERVATION_ENTRY> entries = TrackEntries(c.offsets);
    std::vector<const OBSERVATION_ENTRY*> pointers;
    for (const auto& e : entries) pointers.push_back(&e);
    const std::vector<ObservationFit> fits = CheckObservationsAgainstMotion(pointers);
    ASSERT_EQ(fits.size(), c.fits.size());
    for (size_t k = 0; k < fits.size(); ++k) {
      EXPECT_EQ(fits[k].fits, c.fits[k]) << k << ": " << fits[k].residualArcsec << " > " << fits[k].limitArcsec;
      EXPECT_GE(fits[k].limitArcsec, 1.0) << k;
    }
  }
}

TEST(ObservationMotionCheck, TooFewPointsToJudgeAllFit) {
  std::vector<OBSERVATION_ENTRY> entries = TrackEntries({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {30, 0}});
  std::vector<const OBSERVATION_ENTRY*> pointers = {&entries[0], &entries[3], &entries[5]};
  for (const ObservationFit& fit : CheckObservationsAgainstMotion(pointers)) EXPECT_TRUE(fit.fits);
}

}  // namespace
