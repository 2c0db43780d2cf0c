// Snapshots of tracks in unattended runs: which files a track's folder receives, where the mover
// lies in the written pictures, the Z.A.Z.O. variant and the refusal outside unattended runs.
#include "review/verify_track_snapshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "core/message_codes.h"
#include "core/user_notices.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/blink_stacks_dlg.h"
#include "review/observation_fixture.h"
#include "review/verify_track_dlg.h"
#include "support/test_paths.h"
#include "tracking/track_stamp_set.h"
#include "ui/image_surface.h"
#include "viewer/img_viewer_dlg.h"

namespace obstest {
namespace {

namespace fs = std::filesystem;

constexpr int kView = 768;  // the viewer's picture is kView x kView

// Where the brightest blob of a written picture lies: the centre of the 15 x 15 box with the
// largest sum of red values, searched away from the panels along the top edge.
bool BlobCentre(const fs::path& png, double* x, double* y) {
  const auto surface = ImageSurface::LoadPng(png.string());
  if (!surface || surface->Width() != kView || surface->Height() != kView) return false;
  constexpr int kBox = 15, kTop = 120;
  std::vector<long> integral(static_cast<size_t>((kView + 1) * (kView + 1)), 0);
  auto at = [&](int col, int row) -> long& { return integral[static_cast<size_t>(row * (kView + 1) + col)]; };
  for (int r = 0; r < kView; ++r) {
    for (int c = 0; c < kView; ++c) {
      const SurfacePixel p = surface->PixelAt(c, r);
      EXPECT_TRUE(p.red == p.green && p.green == p.blue) << "grey picture";
      at(c + 1, r + 1) = p.red + at(c, r + 1) + at(c + 1, r) - at(c, r);
      if (p.red != p.green) return false;
    }
  }
  std::vector<long> sums(static_cast<size_t>(kView * kView), -1);
  long best = -1;
  for (int r = kTop; r + kBox <= kView; ++r) {
    for (int c = 0; c + kBox <= kView; ++c) {
      const long sum = at(c + kBox, r + kBox) - at(c, r + kBox) - at(c + kBox, r) + at(c, r);
      sums[static_cast<size_t>(r * kView + c)] = sum;
      best = std::max(best, sum);
    }
  }
  // A saturated blob wider than the box gives a plateau of equal sums: take its middle.
  double sx = 0, sy = 0;
  int n = 0;
  for (int r = kTop; r + kBox <= kView; ++r) {
    for (int c = 0; c + kBox <= kView; ++c) {
      if (sums[static_cast<size_t>(r * kView + c)] < best * 0.99) continue;
      sx += c + kBox / 2.0;
      sy += r + kBox / 2.0;
      ++n;
    }
  }
  *x = sx / n;
  *y = sy / n;
  return true;
}

std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  if (!fs::is_directory(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

class SnapshotTest : public ObservationTest {
 protected:
  void SetUp() override {
    ObservationTest::SetUp();
    StartCore(true);
  }
  // A controller that runs unattended (an auto-run's command line) or attended.
  void StartCore(bool unattended) {
    core_->SetAutoRunActive(unattended);
    core_->GetAutoRunDlg()->SetOutputDir(out_.str());
    fs::create_directories(out_ / "tracks");
  }
  // Loads the frames and opens the viewer, the blink list (which the verify window opens when
  // missing) and the verify window; the ADES list is a window or, without one, the list the
  // verify window is given, as in a run that keeps its own.
  void LoadAndOpen(int frames, bool adesWindow = true) {
    Load(frames);
    Open(adesWindow);
  }
  // The fixture's frames with a mover six times as fast (7.6 px between frames): a stack that
  // does not follow the motion loses it.
  void LoadFastAndOpen(int frames) {
    testsupport::SearchSetOptions o;
    o.width = o.height = 128;
    o.frames = frames;
    o.spacing = 60;
    o.exposure = 30;
    o.noise = 8;
    o.startTime = 1.7e9;
    o.loadFrames = true;
    o.mover = testsupport::MovingSource{64, 64, 0.126, -0.078, 60000, 1.3};
    set_ = std::make_unique<testsupport::SearchTestSet>(o);
    images_ = set_->Images();
    images_[0]->AllocFrameTable(frames);
    for (int k = 0; k < frames; ++k) images_[k]->StoreAsFrame(images_[0], k);
    core_->SetImages(images_);
    Open(true);
  }
  void Open(bool adesWindow) {
    viewer_.Init();
    host_.logicRefFor["WndBlinkStacks"] = WindowLogicRef::Of(&blink_);
    for (const auto& [name, ref] : {std::pair{"WndImgViewer", WindowLogicRef::Of(&viewer_)},
                                    std::pair{"WndVerifyTrack", WindowLogicRef::Of(&verify_)}}) {
      host_.logicRefFor[name] = ref;
      host_.Open(name);
    }
    if (adesWindow) {
      host_.logicRefFor["WndObsListADES"] = WindowLogicRef::Of(&ades_);
      host_.Open("WndObsListADES");
    } else {
      verify_.SetObservationList(&ades_);
    }
    verify_.InitControls();
  }
  // An observation of frames a..b at (x, y) as the ADES list holds it.
  void AddObservation(const char* trkSub, int a, int b, double x, double y) {
    OBSERVATION_ENTRY e{};
    std::strncpy(e.trkSub, trkSub, sizeof e.trkSub - 1);
    std::strncpy(e.raText, "10 00 00.00", sizeof e.raText - 1);
    std::strncpy(e.decText, "+20 00 00.0", sizeof e.decText - 1);
    e.frameFirst = a;
    e.frameLast = b;
    e.timeFirst = images_[static_cast<size_t>(a)]->GetObsTime();
    e.timeLast = images_[static_cast<size_t>(b)]->GetObsTime();
    e.exposureFirst = e.exposureLast = 30;
    e.mag = 17.2;
    e.bandCode = -1;
    e.x = x;
    e.y = y;
    ades_.AddEntry(e, false);
  }
  // The sets of one, two and three observations the auto-run makes for a track of `frames`
  // images (no more than images), each at the mover's true place in its part shifted by (dx, dy).
  void AddObservationSets(int frames, double dx, double dy) {
    for (const int parts : {1, 2, 3}) {
      const std::string name = std::string(1, static_cast<char>('A' + parts - 1)) + "0001";
      const int n = std::min(parts, frames);  // no more parts than images
      for (int p = 0; p < n; ++p) {
        int first = 0, last = 0;
        GetPartitionRange(frames, p, n, &first, &last);
        double x = 0, y = 0;
        TruePixel(first, last, &x, &y);
        AddObservation(name.c_str(), first, last, x + dx, y + dy);
      }
    }
  }
  fs::path TrackDir(int number) const {
    char name[16];
    std::snprintf(name, sizeof name, "t%05i", number);
    return out_ / "tracks" / name;
  }

  testsupport::TempDir out_;
  CImgViewerDlg viewer_{&viewerHost_};
  CObsListADESDlg ades_;
  CBlinkStacksDlg blink_{&blinkHost_};
  CVerifyTrackDlg verify_{&verifyHost_};
};

TEST_F(SnapshotTest, TrackFolderReceivesMedianAndMeanPartsAndFullStacks) {
  LoadAndOpen(9);
  AddObservationSets(9, 0, 0);
  IMG_TRACK track = MoverTrack();
  verify_.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 7);
  std::set<std::string> expected;
  for (const char* suffix : {"", "_mean"}) {
    for (const int zoom : {2, 4}) {
      for (int part = 0; part < 3; ++part) {
        char name[32];
        std::snprintf(name, sizeof name, "z%02i_s%02i%s.png", zoom, part, suffix);
        expected.insert(name);
      }
      char full[32];
      std::snprintf(full, sizeof full, "z%02i_full_stack%s.png", zoom, suffix);
      expected.insert(full);
    }
  }
  EXPECT_EQ(FilesIn(TrackDir(7)), expected);
  // The rendering leaves the viewer on the average along the motion with one stack, follow on.
  EXPECT_EQ(viewer_.GetStackLayer(), kStackTracked);
  EXPECT_EQ(viewer_.GetStackMethod(), 1);
  EXPECT_EQ(verify_.GetSettings().numStacks, 1);
  EXPECT_TRUE(blink_.IsFollow());
  EXPECT_EQ(verify_.GetCurrentTrack(), &track);
  EXPECT_TRUE(alerts_.Alerts().empty());
}

// Each part picture is centred on that part's observation, and the mover's blob lies where the
// stack along the track's motion puts it: the observations are placed 3 px right of and 2 px above
// the truth, so at 4x the blob sits 12 px left of and 8 px below the picture's centre.
TEST_F(SnapshotTest, PartPicturesShowTheMoverWhereTheStackPutsIt) {
  constexpr double kDx = 3, kDy = -2;
  LoadFastAndOpen(9);
  AddObservationSets(9, kDx, kDy);
  IMG_TRACK track = MoverTrack();
  verify_.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 7);
  for (int part = 0; part < 3; ++part) {
    for (const char* suffix : {"", "_mean"}) {
      SCOPED_TRACE(std::to_string(part) + suffix);
      double tx = 0, ty = 0;
      TruePixel(3 * part, 3 * part + 2, &tx, &ty);
      const int cx = static_cast<int>(tx + kDx), cy = static_cast<int>(ty + kDy);
      // Image pixel i covers view columns 384 + 4 (i - cx) .. + 3: its centre is 2 further.
      const double ex = kView / 2 + 4 * (tx - cx) + 2, ey = kView / 2 + 4 * (ty - cy) + 2;
      double bx = 0, by = 0;
      char name[32];
      std::snprintf(name, sizeof name, "z04_s%02i%s.png", part, suffix);
      ASSERT_TRUE(BlobCentre(TrackDir(7) / name, &bx, &by));
      EXPECT_NEAR(bx, ex, 4);
      EXPECT_NEAR(by, ey, 4);
    }
  }
  // The full stack is centred on the single observation, made over all nine images.
  double tx = 0, ty = 0, bx = 0, by = 0;
  TruePixel(0, 8, &tx, &ty);
  ASSERT_TRUE(BlobCentre(TrackDir(7) / "z02_full_stack.png", &bx, &by));
  EXPECT_NEAR(bx, kView / 2 + 2 * (tx - static_cast<int>(tx + kDx)) + 1, 3);
  EXPECT_NEAR(by, kView / 2 + 2 * (ty - static_cast<int>(ty + kDy)) + 1, 3);
}

TEST_F(SnapshotTest, FewerImagesThanPartsRepeatTheLastStack) {
  LoadAndOpen(2);
  AddObservationSets(2, 0, 0);
  IMG_TRACK track = MoverTrack();
  verify_.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 3);
  const fs::path dir = TrackDir(3);
  for (const char* name : {"z02_s00.png", "z02_s01.png", "z02_s02.png", "z04_s02.png", "z04_s02_mean.png"}) {
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
  const auto s1 = ImageSurface::LoadPng((dir / "z04_s01.png").string());
  const auto s2 = ImageSurface::LoadPng((dir / "z04_s02.png").string());
  ASSERT_TRUE(s1 && s2);
  bool same = true;
  for (int y = 0; y < kView && same; y += 3) {
    for (int x = 0; x < kView && same; x += 3) same = s1->PixelAt(x, y) == s2->PixelAt(x, y);
  }
  EXPECT_TRUE(same);
}

// A Z.A.Z.O. track: lParam 70000000 + 12, two observations: one picture per detection at 2x and
// 1x, each centred on its detection in its own frame.
TEST_F(SnapshotTest, FastTrackWritesOnePicturePairPerObservation) {
  LoadAndOpen(5, false);
  const testsupport::MovingSource& m = *set_->Options().mover;
  FAST_TRACK track{};
  track.hitCount = 3;
  for (int i = 0; i < 3; ++i) {
    double x = 0, y = 0;
    set_->MoverPosition(m, 2 * i, &x, &y);
    track.hitImage[i] = 2 * i;
    track.hitX[i] = static_cast<float>(x);
    track.hitY[i] = static_cast<float>(y);
  }
  for (int i = 0; i < 2; ++i) AddObservation("Z0001", 2 * i, 2 * i, track.hitX[i], track.hitY[i]);
  verify_.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 70000000 + 12);
  EXPECT_EQ(FilesIn(TrackDir(12)), (std::set<std::string>{"z01_s00.png", "z01_s01.png", "z02_s00.png", "z02_s01.png"}));
  EXPECT_EQ(verify_.GetCurrentTrack(), nullptr);
  double bx = 0, by = 0;
  ASSERT_TRUE(BlobCentre(TrackDir(12) / "z02_s01.png", &bx, &by));
  const double x = track.hitX[1], y = track.hitY[1];
  EXPECT_NEAR(bx, kView / 2 + 2 * (x - static_cast<int>(x)) + 1, 3);
  EXPECT_NEAR(by, kView / 2 + 2 * (y - static_cast<int>(y)) + 1, 3);
}

TEST_F(SnapshotTest, OutsideUnattendedRunsOnlyANotice) {
  StartCore(false);
  LoadAndOpen(4);
  AddObservationSets(4, 0, 0);
  IMG_TRACK track = MoverTrack();
  verify_.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 7);
  EXPECT_TRUE(FilesIn(TrackDir(7)).empty());
  const auto alerts = alerts_.Alerts();
  ASSERT_FALSE(alerts.empty());
  for (const auto& a : alerts) {
    EXPECT_EQ(a.request.text, "SaveTrackImages: This function only applies to Auto Runtime and Track Analysis");
  }
}

// Without a viewer the message is an alert, or in an unattended run a line of the run's log: no
// dialog waits there for a user who is not present.
TEST_F(SnapshotTest, WithoutViewerTheMessageIsAnAlertOrALogLine) {
  constexpr const char* kText = "VerifyTrack::HandleMsgVerifyTrackShow: GetDlgImgViewer() returned NULL";
  Load(3);
  std::vector<std::string> log;
  SetAutoRunLogWriter([&log](const std::string& text) { log.push_back(text); });
  IMG_TRACK track = MoverTrack();
  for (const bool unattended : {false, true}) {
    SCOPED_TRACE(unattended);
    StartCore(unattended);
    const size_t alerts = alerts_.Count();
    log.clear();
    verify_.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 7);
    if (unattended) {
      EXPECT_EQ(alerts_.Count(), alerts);
      EXPECT_EQ(log, std::vector<std::string>{kText});
    } else {
      ASSERT_EQ(alerts_.Count(), alerts + 1);
      EXPECT_EQ(alerts_.Alerts().back().request.text, kText);
      EXPECT_TRUE(log.empty());
    }
    EXPECT_TRUE(FilesIn(TrackDir(7)).empty());
  }
  SetAutoRunLogWriter(nullptr);
}

// The run's "tracks" folder is made by the run; without it nothing is written and the run's log
// says why.
TEST_F(SnapshotTest, MissingTracksFolderIsLogged) {
  LoadAndOpen(3);
  AddObservationSets(3, 0, 0);
  fs::remove_all(out_ / "tracks");
  std::vector<std::string> log;
  SetAutoRunLogWriter([&log](const std::string& text) { log.push_back(text); });
  IMG_TRACK track = MoverTrack();
  verify_.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 7);
  SetAutoRunLogWriter(nullptr);
  EXPECT_FALSE(fs::exists(out_ / "tracks"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "SaveStack: Unable to create folder '" + (out_ / "tracks" / "t00007").string() + "'");
  EXPECT_TRUE(alerts_.Alerts().empty());
}

// The label of a snapshot shows a measured magnitude; without one (0, as the reports have it) the
// magnitude text stays empty, so no "0.0" reads as a measurement.
TEST(SnapshotLabel, MagnitudeOnlyWhenMeasured) {
  OBSERVATION_ENTRY observation{};
  observation.bandCode = -1;
  const MID_EXPOSURE_RULE rule;
  EXPECT_STREQ(VerifyTrack::OverlayEntryOf(observation, rule).magnitude, "");
  observation.mag = 17.2;
  EXPECT_EQ(std::string(VerifyTrack::OverlayEntryOf(observation, rule).magnitude).rfind("17.2", 0), 0u);
}

}  // namespace
}  // namespace obstest
