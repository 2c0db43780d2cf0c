// The verify-track window's observation runs: asynchronous jobs into the ADES list with cancel,
// refusal of a second start, closing the window mid-run, and the names of automatic adding.
#include "review/verify_track_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/observation_fixture.h"

namespace obstest {
namespace {

// Runs observation jobs against an ADES list registered as an open window. A job works
// asynchronously, so each test that starts one waits on its control's busy flag before reading the
// list.
class VerifyTrackDlgTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    host_.logicRefFor["WndObsListADES"] = WindowLogicRef::Of(&ades_);
    host_.Open("WndObsListADES");
  }
  // Gives null when the start is refused. The tests only compare the result with null and follow
  // the job through its control.
  OBSERVATION_JOB* StartAsync(CVerifyTrackDlg& dlg, const IMG_TRACK& track, int count) {
    return VerifyTrack::CreateObservations(verifyHost_, &dlg, nullptr, nullptr, &track, count, "", "", "T1", false,
                                           &dlg, kObservationModeADES, false);
  }
  // Takes the shared control instead of the dialog, so it can still wait after the dialog has been
  // destroyed.
  bool WaitIdle(const std::shared_ptr<ObservationJobControl>& control) {
    return PumpUntil([&] { return !control->busy.load(); });
  }
  size_t AlertsWithText(const std::string& text) const {
    size_t n = 0;
    for (const auto& a : alerts_.Alerts()) n += a.request.text == text ? 1 : 0;
    return n;
  }
  CObsListADESDlg ades_;
};

TEST_F(VerifyTrackDlgTest, CancelAfterTheFirstOfThreeDeliversOne) {
  Load(3);
  CVerifyTrackDlg dlg(&verifyHost_);
  const IMG_TRACK track = MoverTrack();
  // Fetched before the start so that the callback is in place when the job begins.
  const std::shared_ptr<ObservationJobControl> control = dlg.GetJobControl();
  // "Cancel" pressed once the first observation is done
  control->onProgress = [c = control.get()](int percent) {
    // A percentage above 0 means one observation is finished, so the cancel stops the second. The
    // callback is stored in the control itself, so it captures a raw pointer; a shared_ptr there
    // would keep the control alive through itself.
    if (percent > 0) c->cancel = true;
  };
  ASSERT_NE(StartAsync(dlg, track, 3), nullptr);
  EXPECT_TRUE(dlg.IsBusy());
  EXPECT_TRUE(dlg.IsBusyShown());
  ASSERT_TRUE(WaitIdle(control));
  ASSERT_EQ(ades_.GetEntries().size(), 1u);
  EXPECT_EQ(ades_.GetEntries()[0]->frameFirst, 0);
  EXPECT_STREQ(ades_.GetEntries()[0]->trkSub, "T1");
  EXPECT_FALSE(dlg.IsBusyShown());
  // The end of a run clears the cancel flag and the progress, so a cancelled run does not stop the
  // next one.
  EXPECT_FALSE(control->cancel.load());
  EXPECT_EQ(control->progress.load(), 0);
}

TEST_F(VerifyTrackDlgTest, SecondStartWhileBusyIsRefused) {
  Load(3);
  CVerifyTrackDlg dlg(&verifyHost_);
  const IMG_TRACK track = MoverTrack();
  ASSERT_NE(StartAsync(dlg, track, 3), nullptr);
  EXPECT_EQ(StartAsync(dlg, track, 3), nullptr);
  ASSERT_EQ(AlertsWithText("Already creating observations... please wait."), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  ASSERT_TRUE(WaitIdle(dlg.GetJobControl()));
  // Three entries, not six: the refused start added nothing and did not disturb the running job.
  EXPECT_EQ(ades_.GetEntries().size(), 3u);
  // idle again: a new start is accepted
  ASSERT_NE(StartAsync(dlg, track, 1), nullptr);
  ASSERT_TRUE(WaitIdle(dlg.GetJobControl()));
  // A later run appends to the list: 3 + 1 = 4.
  EXPECT_EQ(ades_.GetEntries().size(), 4u);
}

TEST_F(VerifyTrackDlgTest, ClosingTheWindowMidRunCancelsAndDropsTheJob) {
  Load(3);
  auto dlg = std::make_unique<CVerifyTrackDlg>(&verifyHost_);
  const IMG_TRACK track = MoverTrack();
  const std::shared_ptr<ObservationJobControl> control = dlg->GetJobControl();
  std::atomic<bool> closed{false};
  // the job waits after its first observation until the window has gone
  control->onProgress = [&closed](int percent) {
    while (percent > 0 && !closed.load()) std::this_thread::yield();
  };
  ASSERT_NE(StartAsync(*dlg, track, 3), nullptr);
  // The callback holds the job at this point, so the window is certain to close mid-run, with one
  // observation done and two to go.
  ASSERT_TRUE(PumpUntil([&] { return control->progress.load() > 0; }));
  // Must come before closed is set; otherwise the job could run on to its end while the window
  // still exists.
  dlg.reset();
  closed = true;
  EXPECT_TRUE(control->cancel.load());
  ASSERT_TRUE(WaitIdle(control));
  // Even the observation finished before closing is dropped, and busy still falls to false without
  // the window.
  EXPECT_TRUE(ades_.GetEntries().empty());
}

TEST_F(VerifyTrackDlgTest, AddToADESReportNeedsImageAndTrack) {
  CVerifyTrackDlg dlg(&verifyHost_);
  // The image is checked before the track: with neither present only the image alert appears, and
  // after loading only the track alert.
  EXPECT_FALSE(VerifyTrack::AddToADESReport(&dlg, false));
  Load(3);
  EXPECT_FALSE(VerifyTrack::AddToADESReport(&dlg, false));
  const auto alerts = alerts_.Alerts();
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].request.text, "VerifyTrack::AddToADESReport: GetImgFromIdx(0) returned NULL");
  EXPECT_EQ(alerts[1].request.text, "VerifyTrack::AddToADESReport: m_pCurTrack is NULL");
  EXPECT_EQ(alerts[1].request.style, MessageBoxStyle::kCritical);
}

TEST_F(VerifyTrackDlgTest, AutomaticAddingNamesConsecutiveTracklets) {
  Load(3);
  CVerifyTrackDlg dlg(&verifyHost_);
  dlg.GetSettings().numObservations = 1;
  // Zeroed, so texts not filled in below are empty. The padding is deliberate: "     (433)" must
  // come out as "433", and "2024  AB12 " as "2024 AB12".
  OBJ_KNOWN eros{}, provisional{};
  std::strcpy(eros.number, "     (433)");
  std::strcpy(eros.name, "Eros");
  std::strcpy(provisional.name, "2024  AB12 ");
  struct Case {
    OBJ_KNOWN* object;
    bool automatic;
    const char *permID, *provID;
    bool tracklet;
  } cases[] = {
      {&eros, true, "433", "", true},               // a name that is no provisional designation goes
      {&provisional, false, "", "2024 AB12", false},  // interactive: no tracklet, counter untouched
      {&provisional, true, "", "2024 AB12", true},
      {nullptr, true, "", "", true},
  };
  // -1 means no number seen yet. The starting number is unknown, so only the steps are checked: if
  // the first case gets TR0500, the interactive case gets none and the last two must get TR0501
  // and TR0502.
  int previous = -1;
  for (const Case& c : cases) {
    IMG_TRACK track = MoverTrack();
    track.knownObject = c.object;
    dlg.SetCurrentTrack(&track);
    // Empties the list so that the single entry read below belongs to this case.
    ades_.Reset(false);
    ASSERT_TRUE(VerifyTrack::AddToADESReport(&dlg, c.automatic));
    ASSERT_TRUE(WaitIdle(dlg.GetJobControl()));
    ASSERT_EQ(ades_.GetEntries().size(), 1u);
    const OBSERVATION_ENTRY& e = *ades_.GetEntries().front();
    EXPECT_STREQ(e.permID, c.permID);
    EXPECT_STREQ(e.provID, c.provID);
    EXPECT_EQ(e.known, c.object != nullptr ? 1 : 0);
    if (!c.tracklet) {
      EXPECT_STREQ(e.trkSub, "");
      continue;
    }
    int number = -1;
    char rest = 0;
    // At least four digits; the process-wide counter may already have grown past 9999.
    ASSERT_GE(std::strlen(e.trkSub), 6u) << e.trkSub;
    // The trailing %c catches leftovers: "TR0042" converts one item, while "TR0042x" would convert
    // two and fail.
    ASSERT_EQ(std::sscanf(e.trkSub, "TR%d%c", &number, &rest), 1) << e.trkSub;
    if (previous >= 0) {
      EXPECT_EQ(number, previous + 1);
    }
    previous = number;
  }
}

TEST_F(VerifyTrackDlgTest, PhotometryJobsNeverReachTheADESList) {
  Load(3);
  CVerifyTrackDlg dlg(&verifyHost_);
  const IMG_TRACK track = MoverTrack();
  ASSERT_NE(VerifyTrack::CreateObservations(verifyHost_, &dlg, nullptr, nullptr, &track, 2, "", "", "", false, &dlg,
                                            kObservationModePhotometry, false),
            nullptr);
  // The empty list proves something only once the job has ended, hence the wait first.
  ASSERT_TRUE(WaitIdle(dlg.GetJobControl()));
  EXPECT_TRUE(ades_.GetEntries().empty());
  EXPECT_FALSE(dlg.IsBusyShown());
}

}  // namespace
}  // namespace obstest
