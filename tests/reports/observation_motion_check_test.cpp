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

TEST(ObservationMotionCheck, WithoutTheWorstOtherTwoSpoiledPointsDoNotHideEachOther) {
  const double n = 0.1;
  // Points 1 and 3 (frames 0-6 and 0-4) pulled the same way by one star.
  const std::vector<OBSERVATION_ENTRY> entries =
      TrackEntries({{n, 0}, {2.3, 1.5}, {-n, 0}, {4.1, 2.6}, {n, n}, {-n, -n}});
  std::vector<const OBSERVATION_ENTRY*> pointers;
  for (const auto& e : entries) pointers.push_back(&e);
  // Against the line of all the others, point 3 pulls the line to point 1, which then fits.
  const std::vector<ObservationFit> hidden = CheckObservationsAgainstMotion(pointers);
  EXPECT_TRUE(hidden[1].fits) << hidden[1].residualArcsec << " <= " << hidden[1].limitArcsec;
  EXPECT_FALSE(hidden[3].fits);
  // Without the worst other both are found (good points judged against a line still pulled by
  // one of them may be picked as well: they only get measured again).
  const std::vector<ObservationFit> found = CheckObservationsAgainstMotion(pointers, 1.0, 3.0, true);
  EXPECT_FALSE(found[1].fits) << found[1].residualArcsec << " <= " << found[1].limitArcsec;
  EXPECT_FALSE(found[3].fits) << found[3].residualArcsec << " <= " << found[3].limitArcsec;
  EXPECT_TRUE(found[0].fits);
  for (const ObservationFit& fit : found) EXPECT_GE(fit.limitArcsec, 1.0);
  // A single spoiled point is found either way, at the same distance.
  const std::vector<OBSERVATION_ENTRY> one = TrackEntries({{n, 0}, {0, -n}, {-n, 0}, {0, n}, {3.7, 0}, {-n, -n}});
  std::vector<const OBSERVATION_ENTRY*> onePointers;
  for (const auto& e : one) onePointers.push_back(&e);
  EXPECT_FALSE(CheckObservationsAgainstMotion(onePointers, 1.0, 3.0, true)[4].fits);
  EXPECT_NEAR(CheckObservationsAgainstMotion(onePointers, 1.0, 3.0, true)[4].residualArcsec,
              CheckObservationsAgainstMotion(onePointers)[4].residualArcsec, 0.3);
}

TEST(ObservationMotionCheck, TooFewPointsToJudgeAllFit) {
  std::vector<OBSERVATION_ENTRY> entries = TrackEntries({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {30, 0}});
  std::vector<const OBSERVATION_ENTRY*> pointers = {&entries[0], &entries[3], &entries[5]};
  for (const ObservationFit& fit : CheckObservationsAgainstMotion(pointers)) EXPECT_TRUE(fit.fits);
}

}  // namespace
