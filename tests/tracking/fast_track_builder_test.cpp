// Linking of hand-made object lists into Z.A.Z.O. tracks, and the release of what tracks own.
#include "tracking/fast_track_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/observatory_info.h"
#include "image/img_data.h"
#include "tracking/fast_search_host.h"

namespace {

constexpr double kLinkScale = 1.5 / 3600.0;  // degrees per pixel of the hand-made sky

// Images that only carry observation times.
class TimedImagesHost : public FastSearchHost {
 public:
  explicit TimedImagesHost(const std::vector<double>& times) {
    for (double t : times) {
      images_.push_back(std::make_unique<CImgData>());
      images_.back()->SetObsTime(t);
    }
  }
  int GetImageCount() override { return int(images_.size()); }
  CImgData* GetImage(int index) override {
    return index >= 0 && index < int(images_.size()) ? images_[size_t(index)].get() : nullptr;
  }
  const OBSERVATORY_INFO* GetObservatory() override { return nullptr; }
  bool IsAbortRequested() override { return false; }
  void SetProgressStatus(int, int, const std::string&) override {}

 private:
  std::vector<std::unique_ptr<CImgData>> images_;
};

// A long bright streak at (x, y) on a sky where one pixel is kLinkScale degrees.
FAST_OBJECT* AddStreak(FAST_SEARCH_PARAMS& params, int image, double x, double y) {
  if (params.objectLists.size() <= size_t(image)) params.objectLists.resize(size_t(image) + 1);
  FAST_OBJECT* o = params.NewObject();
  o->x = x;
  o->y = y;
  o->ra = 10.0 + x * kLinkScale;
  o->dec = y * kLinkScale;
  o->length = 40.0;
  o->eccentricity = 0.95;
  o->pixelCount = 400;
  o->snr = 20.0;
  o->strength = 50.0;
  params.objectLists[size_t(image)].push_back(o);
  return o;
}

FAST_SEARCH_PARAMS LinkParams() {
  FAST_SEARCH_PARAMS params;
  params.exposure = 30.0;
  params.pixelScale = 1.5;
  params.width = params.height = 1000;
  return params;
}

// One mover stepping (dx, dy) pixels per image, and one object per image scattered so that no
// two of them line up; returns the mover's objects.
std::vector<FAST_OBJECT*> AddMoverAndScatter(FAST_SEARCH_PARAMS& params, int images, double dx, double dy) {
  static const double scatter[][2] = {{700, 700}, {300, 850}, {850, 150}, {500, 520},
                                      {900, 900}, {180, 690}, {650, 300}, {820, 460}};
  std::vector<FAST_OBJECT*> mover;
  for (int k = 0; k < images; ++k) {
    mover.push_back(AddStreak(params, k, 100.0 + dx * k, 200.0 + dy * k));
    AddStreak(params, k, scatter[k % 8][0], scatter[k % 8][1]);
  }
  return mover;
}

std::vector<double> Times(int images, double spacing) {
  std::vector<double> times;
  for (int k = 0; k < images; ++k) times.push_back(1.7e9 + spacing * k);
  return times;
}

int AcceptedCount(const FastTrackList& tracks) {
  int n = 0;
  for (const auto& t : tracks) n += t->accepted;
  return n;
}

TEST(FastTrackLinking, TracksNeedFourImagesAndAMoverGivesOneFullTrack) {
  struct Case {
    int images;
    size_t accepted;
    int hits;
  } cases[] = {{3, 0, 0}, {4, 1, 4}, {6, 1, 5}, {8, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.images);
    FAST_SEARCH_PARAMS params = LinkParams();
    const std::vector<FAST_OBJECT*> mover = AddMoverAndScatter(params, c.images, 30.0, 12.0);
    TimedImagesHost host(Times(c.images, 60.0));
    FastTrackList tracks;
    FastTrackBuilder(params, tracks, host).Link();
    ASSERT_EQ(size_t(AcceptedCount(tracks)), c.accepted);
    if (c.accepted == 0) {
      EXPECT_TRUE(tracks.empty());
      continue;
    }
    const FAST_TRACK& t = *tracks.front();
    EXPECT_TRUE(t.accepted);
    EXPECT_EQ(t.hitCount, c.hits);
    for (int k = 0; k < t.hitCount; ++k) {
      EXPECT_EQ(t.hitImage[k], k);
      EXPECT_FLOAT_EQ(t.hitX[k], float(100.0 + 30.0 * k));
      EXPECT_FLOAT_EQ(t.hitY[k], float(200.0 + 12.0 * k));
    }
    // 32.3 pixels a minute at 1.5"/px.
    EXPECT_NEAR(t.speed, std::hypot(30.0, 12.0) * 1.5, 0.01);
    EXPECT_NEAR(t.direction, std::atan2(12.0, 30.0) * 180.0 / M_PI, 1e-3);
    // The mover's objects left play, hits after the fifth included; the scattered ones stay.
    size_t listed = 0;
    for (const FastObjectList& list : params.objectLists) {
      listed += list.size();
      for (const FAST_OBJECT* o : mover) EXPECT_EQ(std::count(list.begin(), list.end(), o), 0);
    }
    EXPECT_EQ(listed, size_t(c.images));
  }
}

TEST(FastTrackLinking, OnlyConsecutiveImagesArePairedByDefault) {
  // The mover misses image 1: no track starts from image 0, one starts from image 1's successor.
  FAST_SEARCH_PARAMS params = LinkParams();
  for (int k : {0, 2, 3, 4, 5, 6}) AddStreak(params, k, 100.0 + 30.0 * k, 200.0);
  params.objectLists.resize(7);
  TimedImagesHost host(Times(7, 60.0));
  FastTrackList tracks;
  FastTrackBuilder(params, tracks, host).Link();
  ASSERT_EQ(AcceptedCount(tracks), 1);
  EXPECT_EQ(tracks.front()->hitImage[0], 2);
  EXPECT_EQ(params.objectLists[0].size(), 1u);

  // Allowed to look further, image 0 pairs with image 2.
  FAST_SEARCH_PARAMS wider = LinkParams();
  for (int k : {0, 2, 3, 4, 5, 6}) AddStreak(wider, k, 100.0 + 30.0 * k, 200.0);
  wider.objectLists.resize(7);
  wider.nextImageOnly = 0;
  FastTrackList more;
  FastTrackBuilder(wider, more, host).Link();
  ASSERT_EQ(AcceptedCount(more), 1);
  EXPECT_EQ(more.front()->hitImage[0], 0);
  EXPECT_EQ(more.front()->hitImage[1], 2);
}

TEST(FastTrackLinking, UnacceptedTracksSharingAnAcceptedObjectAreDeleted) {
  // A stray object in image 1 pairs first with the mover of image 0 and makes a track that fails;
  // when the mover's own track is accepted, the failed track goes.
  FAST_SEARCH_PARAMS params = LinkParams();
  const std::vector<FAST_OBJECT*> mover = AddMoverAndScatter(params, 6, 30.0, 0.0);
  FAST_OBJECT* stray = AddStreak(params, 1, 100.0, 300.0);
  params.objectLists[1].insert(params.objectLists[1].begin(), stray);
  params.objectLists[1].pop_back();
  TimedImagesHost host(Times(6, 60.0));
  FastTrackList tracks;
  FastTrackBuilder(params, tracks, host).Link();
  ASSERT_EQ(AcceptedCount(tracks), 1);
  for (const auto& t : tracks) {
    for (int k = 0; k < t->hitCount; ++k) {
      const auto* hit = static_cast<const FAST_OBJECT*>(t->hitObject[k]);
      if (!t->accepted) {
        EXPECT_FALSE(hit->used);
      }
    }
    EXPECT_FALSE(t->hitObject[0] == mover[0] && t->hitObject[1] == stray);
  }
}

// Every number of every record is finite.
void ExpectFiniteRecords(const FastTrackList& tracks) {
  for (const auto& t : tracks) {
    const double doubles[] = {t->trailLength, t->motionX, t->motionY, t->speedLow, t->speedHigh};
    for (double v : doubles) {
      EXPECT_TRUE(std::isfinite(v)) << v;
    }
    for (int k = 0; k < kFastTrackMaxHits; ++k) {
      EXPECT_TRUE(std::isfinite(t->hitRA[k]) && std::isfinite(t->hitDec[k]));
      const float per[] = {t->hitSkyLevel[k], t->hitSignature[k], t->hitSpeedDiff[k], t->hitLength[k],
                           t->hitEccentricity[k], t->hitStrength[k], t->hitX[k], t->hitY[k],
                           t->hitStepAngle[k]};
      for (float v : per) {
        EXPECT_TRUE(std::isfinite(v)) << v;
      }
    }
    const float floats[] = {t->maxSignature, t->meanStrengthDiff, t->minLength, t->meanLength,
                            t->maxSpeedDiff, t->maxPADiff, t->speed, t->pa, t->direction};
    for (float v : floats) {
      EXPECT_TRUE(std::isfinite(v)) << v;
    }
  }
}

TEST(FastTrackLinking, EqualObservationTimesLeaveNoInfiniteOrUndefinedValue) {
  std::vector<double> times = Times(6, 60.0);
  times[1] = times[0];
  times[4] = times[3];
  FAST_SEARCH_PARAMS params = LinkParams();
  AddMoverAndScatter(params, 6, 30.0, 12.0);
  TimedImagesHost host(times);
  FastTrackList tracks;
  FastTrackBuilder(params, tracks, host).Link();
  ASSERT_FALSE(tracks.empty());
  ExpectFiniteRecords(tracks);
}

TEST(FastTrackList, ClearingReleasesSatelliteTextsAndCandidates) {
  FastTrackList tracks;
  for (int i = 0; i < 3; ++i) {
    auto track = std::make_unique<FAST_TRACK>();
    std::memset(track.get(), 0, sizeof(FAST_TRACK));
    if (i > 0) {
      track->satNumber = NewFastTrackText("25544");
      track->satName = NewFastTrackText("A NAME LONGER THAN THE THIRTY-ONE CHARACTERS OF ROOM");
      auto* candidates = new FastSatCandidateList(2);
      (*candidates)[1].satellite.times.assign(100, 1.0);
      (*candidates)[1].satellite.ephPoints.resize(100);
      track->satCandidates = candidates;
    }
    tracks.push_back(std::move(track));
  }
  EXPECT_STREQ(tracks[1]->satNumber, "25544");
  EXPECT_EQ(std::strlen(tracks[1]->satName), kFastSatTextSize - 1);
  EXPECT_STREQ(tracks[1]->satName, "A NAME LONGER THAN THE THIRTY-O");
  // Released once only: the owned fields are null after a release.
  FreeFastTrackOwned(*tracks[2]);
  EXPECT_EQ(tracks[2]->satName, nullptr);
  EXPECT_EQ(tracks[2]->satCandidates, nullptr);
  ClearFastTrackList(tracks);
  EXPECT_TRUE(tracks.empty());
}

}  // namespace
