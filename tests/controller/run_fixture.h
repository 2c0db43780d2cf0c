// A controller for run tests: its window layer is the recording stand-in with a main progress
// window whose every status text is kept, processor-only compute, and small FITS frames written
// byte by byte into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "controller/progress_main_dlg.h"
#include "controller/progress_main_view.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "platform/main_thread.h"
#include "support/fake_window_host.h"
#include "support/fits_bytes.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/scoped_compute_host.h"
#include "support/status_history_view.h"
#include "support/test_paths.h"
#include "support/tracker_search_set.h"
#include "core/run_types.h"

namespace runtest {

using testsupport::StatusHistoryView;

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments({"norvex"});
    core_ = std::make_unique<CAppCore>();
    core_->SetWindowHost(&host_);
    progress_.SetView(&view_);
    host_.logicRefFor["WndProgressMain"] = WindowLogicRef::Of(&progress_);
    host_.Open("WndProgressMain");
  }
  void TearDown() override {
    WaitIdle();
    core_->FreeImages();
    core_.reset();
    SetProcessArguments(std::vector<std::string>{});
  }

  CAppCore& core() { return *core_; }

  // A 16-bit frame of width x height pixels, every pixel `value`; BITPIX as given (the pixel data
  // still 16-bit); dataBytes < 0 writes all data.
  std::string WriteFrame(const std::string& name, int value, int width = 12, int height = 10, int bitpix = 16,
                         int dataBytes = -1) {
    const std::string path = (dir_ / name).string();
    std::vector<std::string> cards = {
        testsupport::FitsValueCard("SIMPLE", "T"),
        testsupport::FitsValueCard("BITPIX", std::to_string(bitpix)),
        testsupport::FitsValueCard("NAXIS", "2"),
        testsupport::FitsValueCard("NAXIS1", std::to_string(width)),
        testsupport::FitsValueCard("NAXIS2", std::to_string(height)),
        testsupport::FitsValueCard("BZERO", "32768"),
        testsupport::FitsValueCard("DATE-OBS", "'2024-03-05T06:07:" + std::to_string(10 + names_++) + "'"),
        testsupport::FitsValueCard("EXPTIME", "30"),
    };
    std::vector<int16_t> samples(static_cast<size_t>(width * height), static_cast<int16_t>(value - 32768));
    std::string data = testsupport::BigEndianInt16(samples);
    if (dataBytes >= 0) {
      data.resize(static_cast<size_t>(dataBytes));
    } else {
      data = testsupport::PadToFitsBlock(data);
    }
    testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(cards) + data);
    return path;
  }
  // Frames of these pixel values, entered in the image list.
  std::vector<std::string> AddFrames(const std::vector<int>& values) {
    std::vector<std::string> paths;
    for (int value : values) paths.push_back(WriteFrame("f" + std::to_string(names_) + ".fits", value));
    EnterFiles(*core_->GetImageManagerDlg(), paths);
    return paths;
  }
  // A generated search set of twelve stars and one mover, its frames loaded, starting
  // 2024-03-05T06:07:08 UTC.
  static testsupport::SearchSetOptions MoverSearchSetOptions() {
    testsupport::SearchSetOptions options;
    options.stars = 12;
    options.mover = testsupport::MovingSource{120.4, 90.7, 0.028, 0.017, 1500, 1.2};
    options.loadFrames = true;
    options.startTime = 1709618828;
    return options;
  }
  // The frames of a generated search set entered in the image list for a synthetic-tracker run
  // with the stored configuration, searching from 24 s per pixel in steps of one pixel.
  void ListTrackerSearchSet(const testsupport::SearchTestSet& set) {
    std::vector<std::string> paths;
    for (int k = 0; k < set.Options().frames; ++k) paths.push_back(set.FramePath(k).string());
    EnterFiles(*core_->GetImageManagerDlg(), paths);
    core_->SetSkipTrackerConfig(1);
    core_->GetTrackerConfig().rateStart = 24;
    core_->GetTrackerConfig().minImageShift = 1.0;
    core_->SetRunType(RUN_SYNTHETIC_TRACKER);
  }
  // Runs the main loop until no run or save is active and nothing more is queued.
  void WaitIdle() {
    auto& loop = platform::DefaultPlainLoop();
    for (int round = 0; round < 3; ++round) {
      // Busy also covers search jobs that still read the frames after an abort.
      loop.RunUntil([&] { return !core_->IsProcessingImages() && !core_->IsSavingImages() && core_->GetBusyText().empty(); },
                    30);
      loop.RunFor(0.05);
    }
  }
  // Runs the program's start-up with these arguments until it quits; returns the quit entry.
  std::string RunCommandLine(const std::vector<std::string>& args) {
    SetProcessArguments(args);
    CopyArguments(args);  // as the controller does when the program starts
    core().ClearImageList();
    host_.log.clear();
    core().OnCmdLineTimer();
    platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("quit 0") || HostLogged("quit 1"); }, 60);
    WaitIdle();
    for (const std::string& entry : host_.log) {
      if (entry.rfind("quit", 0) == 0) return entry;
    }
    return "";
  }
  bool HostLogged(const std::string& entry) const {
    return std::find(host_.log.begin(), host_.log.end(), entry) != host_.log.end();
  }
  bool StatusLogged(const std::string& text) const {
    for (const auto& line : status_.Lines()) {
      if (line.text == text) return true;
    }
    return false;
  }

  testsupport::ScopedAppData appData_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::RecordingStatusSink status_;
  testsupport::FakeWindowHost host_;
  StatusHistoryView view_;
  CProgressMainDlg progress_;
  std::unique_ptr<CAppCore> core_;
  int names_ = 0;
};

}  // namespace runtest
