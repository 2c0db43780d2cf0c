// The program with its main menu, for tests of the photometry window and its forms: Open() opens
// the window from File > Photometry Analysis.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "support/recording_message_box.h"

namespace windowtest {

class PhotometryWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
  }
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    menuBar_.reset();
    NorvexTest::TearDown();
  }
  WndPhotometry* Open() {
    QAction* item = FindMenuItem(*menuBar_, "File", "Photometry Analysis");
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndPhotometry*>(norvex().getWindow("WndPhotometry"));
  }

  // Open panels choose openPath, save panels savePath.
  static void ScriptPanels(const std::string& openPath, const std::string& savePath) {
    FileChooser::setPanelRunner([=](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
      return std::vector<std::string>{panel.kind == FileChooserPanel::Kind::kSave ? savePath : openPath};
    });
  }

  std::unique_ptr<QMenuBar> menuBar_;
  testsupport::RecordingMessageBox alerts_;
};

}  // namespace windowtest
