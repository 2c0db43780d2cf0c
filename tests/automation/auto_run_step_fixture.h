// An unattended run driven step by step over synthetic frames loaded as the controller's own
// images: the controller, its auto-run logic writing into a temporary output folder, the frames
// with their movers' tracks, and the pump that runs the steps until the run exits.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/message_codes.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "reports/observations_file.h"
#include "reports/report_sources.h"
#include "support/fake_window_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "tracking/img_track.h"

namespace autoruntest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AutoRunStepTest : public ::testing::Test {
 protected:
  static constexpr int kFrames = 9;

  void SetUp() override {
    platform::MarkMainThread();
    // An auto-run without windows, as the program starts it.
    SetAutoRunBackgroundCheck([] { return true; });
    SetProcessArguments({"norvex", "1", (temp_ / "night1").string()});
    fs::create_directories(out_);
  }
  void TearDown() override {
    if (core_) {
      core_->FreeImages();
      core_->SetWindowHost(nullptr);
      core_.reset();
    }
    platform::DefaultPlainLoop().ProcessPending();
    SetReportCatalogSource(nullptr);
    SetAutoRunBackgroundCheck(nullptr);
    SetProcessArguments(std::vector<std::string>{});
  }

  // The controller as the program's start leaves it for a command-line run into out_.
  void CreateController() {
    core_ = std::make_unique<CAppCore>();
    core_->SetWindowHost(&host_);
    core_->ReloadObservatory();
    autoRun_ = core_->GetAutoRunDlg();
    autoRun_->SetCmdLineRun(true);
    autoRun_->SetOutputDir(out_.string());
    autoRun_->SetExitHandler([this](int status) { exitStatus_ = status; });
    // As the command line's start does: notices of the run go to its log.
    SetAutoRunLogWriter([autoRun = autoRun_](const std::string& text) { autoRun->WriteLog(text); });
    core_->SetAutoRunActive(true);
  }
  // The synthetic tracker, up to ten tracks, observations on, no zero-motion stack, exit at the end.
  void ApplyRunSettings() {
    AUTO_RUN_SETTINGS& s = autoRun_->GetSettings();
    s.trackerFlags = kTrackerFlagSynthetic;
    s.numTracksToVerify = 10;
    s.skipObservations = false;
    s.saveZeroMotion = false;
    s.closeOnFinish = true;
  }

  // 128 x 128 frames with the given movers (other options as given), loaded as the controller's
  // images with the frame table the steps read.
  void LoadFrames(testsupport::SearchSetOptions o) {
    o.width = 128;
    o.height = 128;
    o.frames = kFrames;
    o.noise = 8;
    o.loadFrames = true;
    set_ = std::make_unique<testsupport::SearchTestSet>(o);
    std::vector<CImgData*> images;
    for (int k = 0; k < kFrames; ++k) {
      auto* image = new CImgData;
      image->AttachBuffer(&set_->Context());
      images.push_back(image);
      ASSERT_EQ(image->Load(set_->FramePath(k).string(), k, true, false), IMG_LOAD_OK);
    }
    images[0]->AllocFrameTable(kFrames);
    for (int k = 0; k < kFrames; ++k) images[static_cast<size_t>(k)]->StoreAsFrame(images[0], k);
    core_->SetImages(images);
  }
  // The controller with the run settings over frames of one mover of `flux` counts (sigma 1.2)
  // moving 0.028, 0.017 pixels per second from (60.4, 70.7), the frames starting at 1.7e9.
  void StartWithOneMover(double flux) {
    CreateController();
    ApplyRunSettings();
    testsupport::SearchSetOptions o;
    o.startTime = 1.7e9;
    o.movers = {testsupport::MovingSource{60.4, 70.7, 0.028, 0.017, flux, 1.2}};
    LoadFrames(o);
  }
  // The track of mover m along its motion, numbered m + 7, appended to the run's track list.
  IMG_TRACK& AddMoverTrack(size_t m) {
    const testsupport::MovingSource& mover = set_->Options().movers[m];
    double x = 0, y = 0;
    set_->MoverPosition(mover, 0, &x, &y);
    auto track = std::make_unique<IMG_TRACK>(testsupport::TrackOfMotion(x, y, mover.vx, mover.vy, 100));
    track->trackNumber = static_cast<int32_t>(m) + 7;
    TrackList& tracks = core_->GetTrackerResult().tracks;
    tracks.push_back(std::move(track));
    return *tracks.back();
  }

  // Runs the steps from `step` until the run ends, pumping the main loop.
  bool RunFromStep(int step) {
    autoRun_->HandleMessage(MSG_STEP_DONE, step, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!exitStatus_) {
      if (std::chrono::steady_clock::now() > until) return false;
      if (!platform::DefaultPlainLoop().ProcessPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::string Log() const { return ReadText(fs::path(appData_.File("auto_run")) / "log_norvex.txt"); }

  ObservationList TrackObservations(int track) const {
    char name[32];
    std::snprintf(name, sizeof name, "tracks/t%05i/observations.obs", track);
    ObservationList list;
    EXPECT_TRUE(ReadObservationsObs((out_ / name).string(), list, true)) << name;
    return list;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::TempDir temp_;
  fs::path out_ = temp_ / "night1_o";
  testsupport::FakeWindowHost host_;
  std::unique_ptr<testsupport::SearchTestSet> set_;
  std::unique_ptr<CAppCore> core_;
  CAutoRunDlg* autoRun_ = nullptr;
  std::optional<int> exitStatus_;
};

}  // namespace autoruntest
