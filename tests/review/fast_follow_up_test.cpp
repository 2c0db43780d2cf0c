// Fast follow-up of Z.A.Z.O. tracks on the streaking movers' frames: the observations against the
// injected truth through wcslib, the IOD report of the first and last, the initial TLE request,
// the object texts, and a first track that cannot be measured.
#include "review/fast_follow_up.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/observation_fixture.h"
#include "review/verify_track_dlg.h"

namespace obstest {
namespace {

class FollowUpRecorder : public FastFollowUpHost {
 public:
  CObsListADESDlg* GetObsListADES() override { return listMissing ? nullptr : &list; }
  CVerifyTrackDlg* GetVerifyTrack() override { return verify; }
  void ShowIODReportForObs(ObservationList& entries) override {
    for (const ObservationPtr& e : entries) reported.push_back(*e);
  }
  void RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) override {
    tleRequests.push_back({fromFile, firstAndLast, generate});
  }

  CObsListADESDlg list;
  bool listMissing = false;
  CVerifyTrackDlg* verify = nullptr;
  std::vector<OBSERVATION_ENTRY> reported;
  std::vector<std::vector<bool>> tleRequests;  // fromFile, firstAndLast, generate
};

class FastFollowUpTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    movers_ = testsupport::ThreeStreakingMovers();
    LoadSet(testsupport::FastRunSetOptions(movers_));
    verify_ = std::make_unique<CVerifyTrackDlg>(&verifyHost_);
    recorder_.verify = verify_.get();
  }
  void TearDown() override {
    ClearFastTrackList(tracks_);
    verify_.reset();
    ObservationTest::TearDown();
  }

  // Mover j as the search leaves it: hits in images 1 to 5 (in image 0 mover 1 trails off the
  // edge) a pixel off the streak's middle.
  std::unique_ptr<FAST_TRACK> MoverFastTrack(size_t j) const {
    auto t = std::make_unique<FAST_TRACK>();
    std::memset(t.get(), 0, sizeof(FAST_TRACK));
    const testsupport::MovingSource& m = movers_[j];
    t->hitCount = kFastTrackMaxHits;
    for (int k = 0; k < kFastTrackMaxHits; ++k) {
      double x = 0, y = 0;
      set_->MoverPosition(m, k + 1, &x, &y);
      t->hitImage[k] = k + 1;
      t->hitX[k] = static_cast<float>(x + 0.8);
      t->hitY[k] = static_cast<float>(y - 0.6);
    }
    t->motionX = m.vx;
    t->motionY = m.vy;
    t->selected = 1;
    return t;
  }

  // Arcseconds between an entry and mover j at the mid-exposure of image k, through wcslib.
  double ErrorArcsec(const OBSERVATION_ENTRY& e, size_t j, int k) const {
    WcslibHeader wcs(set_->FramePath(k));
    EXPECT_TRUE(wcs.ok());
    double x = 0, y = 0, ra = 0, dec = 0;
    set_->MoverPosition(movers_[j], k, &x, &y);
    wcs.PixelToSky(x + 1, y + 1, &ra, &dec);
    return SeparationArcsec(e.ra, e.dec, ra, dec);
  }

  std::vector<std::string> InfoTexts() const {
    std::vector<std::string> texts;
    for (const auto& a : alerts_.Alerts()) texts.push_back(a.request.text);
    return texts;
  }

  std::vector<testsupport::MovingSource> movers_;
  std::unique_ptr<CVerifyTrackDlg> verify_;
  FollowUpRecorder recorder_;
  FastTrackList tracks_;
};

TEST_F(FastFollowUpTest, FirstMeasurableMarkedTrackGoesToTheListAndItsEndsToTheReport) {
  for (size_t j = 0; j < movers_.size(); ++j) tracks_.push_back(MoverFastTrack(j));
  tracks_.insert(tracks_.begin(), MoverFastTrack(0));
  tracks_[1]->selected = 0;  // not marked: passed over
  // The first marked track's hits lie in images that are not loaded.
  for (int k = 0; k < kFastTrackMaxHits; ++k) tracks_[0]->hitImage[k] = 40 + k;

  ASSERT_TRUE(FastFollowUp(recorder_, tracks_));

  const std::vector<std::string> notices = InfoTexts();
  EXPECT_NE(std::find(notices.begin(), notices.end(),
                      "CreateObservations(1): Error creating observations for track index 0"),
            notices.end());
  // Mover 1 (list position 2): five observations, one per hit, on the truth.
  ObservationList& added = recorder_.list.GetEntries();
  ASSERT_EQ(added.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const OBSERVATION_ENTRY& e = *added[static_cast<size_t>(k)];
    EXPECT_STREQ(e.trkSub, "C00002");
    EXPECT_EQ(e.frameFirst, k + 1);
    EXPECT_DOUBLE_EQ(e.timeFirst, images_[k + 1]->GetObsTime());
    EXPECT_LT(ErrorArcsec(e, 1, k + 1), 0.5);
    EXPECT_EQ(e.known, 0);
    EXPECT_STREQ(e.permID, "");
  }
  // The report holds the first and the last observation; the TLE comes from the report file.
  ASSERT_EQ(recorder_.reported.size(), 2u);
  EXPECT_EQ(recorder_.reported[0].frameFirst, 1);
  EXPECT_EQ(recorder_.reported[1].frameFirst, 5);
  EXPECT_LT(ErrorArcsec(recorder_.reported[1], 1, 5), 0.5);
  EXPECT_EQ(recorder_.tleRequests, (std::vector<std::vector<bool>>{{true, true, true}}));
}

TEST_F(FastFollowUpTest, ObservationsCycleThroughTheHits) {
  auto track = MoverFastTrack(0);
  track->hitCount = 2;
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, verify_.get(), nullptr, nullptr, nullptr, track.get(), 3,
                                                    "", "", "T", false, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->observations.size(), 3u);
  const int frames[] = {1, 2, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(job->observations[i]->frameFirst, frames[i]) << i;
    EXPECT_EQ(job->observations[i]->frameLast, frames[i]) << i;
    EXPECT_LT(ErrorArcsec(*job->observations[i], 0, frames[i]), 0.5) << i;
  }
}

TEST_F(FastFollowUpTest, MatchedObjectsNameTheObservations) {
  OBJ_KNOWN eros{};
  std::strcpy(eros.number, "     (433)");
  std::strcpy(eros.name, "Eros (1898 DQ)");
  struct Case {
    const char* what;
    bool satellite, known;
    const char* permID;
    const char* provID;
  };
  const Case cases[] = {
      {"satellite and known object: the satellite", true, true, "25544", "ISS ZARYA"},
      {"known object", false, true, "433", "Eros 1898 DQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFastTrackList(tracks_);
    recorder_.list.GetEntries().clear();
    tracks_.push_back(MoverFastTrack(2));
    if (c.known) tracks_[0]->knownObject = &eros;
    if (c.satellite) {
      tracks_[0]->satNumber = NewFastTrackText("25544");
      tracks_[0]->satName = NewFastTrackText("ISS (ZARYA)");
    }
    ASSERT_TRUE(FastFollowUp(recorder_, tracks_));
    ASSERT_EQ(recorder_.list.GetEntries().size(), 5u);
    for (const ObservationPtr& e : recorder_.list.GetEntries()) {
      EXPECT_STREQ(e->permID, c.permID);
      EXPECT_STREQ(e->provID, c.provID);
      EXPECT_EQ(e->known, 1);
    }
  }
}

TEST_F(FastFollowUpTest, WithoutTheListNothingIsMeasured) {
  tracks_.push_back(MoverFastTrack(0));
  recorder_.listMissing = true;
  EXPECT_FALSE(FastFollowUp(recorder_, tracks_));
  EXPECT_EQ(InfoTexts(), (std::vector<std::string>{"CreateObservations(1): Unable to instantiate ObsListADES dialog",
                                                   "CreateObservations(1): Error creating observations for track index 0"}));
  EXPECT_TRUE(recorder_.reported.empty());
  EXPECT_TRUE(recorder_.tleRequests.empty());
}

}  // namespace
}  // namespace obstest
