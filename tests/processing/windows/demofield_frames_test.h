// Shared set-up of the processing window tests on the sample field: the real main object offscreen
// with its main menu, the processor-only compute back end, a recording message box, and the first
// frames of samples/demofield copied into a folder of the test and listed in the image list.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {

class DemofieldFramesTest : public NorvexTest {
 protected:
  void TearDown() override {
    WaitIdle();
    menuBar_.reset();
    NorvexTest::TearDown();
  }
  // The first `count` frames in dir_/night, listed; the main menu built.
  void ListFrames(int count) {
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
    std::filesystem::create_directories(night_);
    for (int k = 0; k < count; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "frame%03d.fit", k);
      std::filesystem::copy_file(testsupport::SamplesDir() / "demofield" / name, night_ / name);
      frames_.push_back((night_ / name).string());
    }
    EnterFiles(*core().GetImageManagerDlg(), frames_);
  }
  void Choose(const char* menu, const char* title) {
    QAction* item = FindMenuItem(*menuBar_, menu, title);
    ASSERT_NE(item, nullptr) << title;
    item->trigger();
    Flush();
  }
  // The FITS files a run wrote into the folder, sorted.
  static std::vector<std::string> FitsFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names = testsupport::FolderEntries(folder);
    std::erase_if(names, [](const std::string& n) { return !n.ends_with(".fit") && !n.ends_with(".fits"); });
    return names;
  }
  void WaitIdle() {
    PumpUntil([&] { return !core().IsProcessingImages() && !core().IsSavingImages() && core().GetBusyText().empty(); },
              120);
    Flush();
  }

  testsupport::TempDir dir_;
  std::filesystem::path night_ = dir_ / "night";
  std::vector<std::string> frames_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
  std::unique_ptr<QMenuBar> menuBar_;
};

}  // namespace windowtest
