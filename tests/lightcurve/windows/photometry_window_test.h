// The program with its main menu, for tests of the photometry window and the windows that work for
// it: Open() opens the photometry window from File > Photometry Analysis; OpenPhotometryWindowTest
// opens it before each test.
#pragma once

#include <QAction>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "controller/windows/main_menu_fixture.h"
#include "core/windows/file_chooser.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "support/recording_message_box.h"

namespace windowtest {

class PhotometryWindowTest : public MainMenuTest {
 protected:
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    MainMenuTest::TearDown();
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
  // Selects exactly these whole rows as a user would.
  static void SelectRows(QTableWidget* table, const std::vector<int>& rows) {
    table->clearSelection();
    for (int row : rows) {
      table->selectionModel()->select(table->model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    Flush();
  }

  testsupport::RecordingMessageBox alerts_;
};

// The photometry window open from its menu item before each test.
class OpenPhotometryWindowTest : public PhotometryWindowTest {
 protected:
  void SetUp() override {
    PhotometryWindowTest::SetUp();
    photometry_ = Open();
    ASSERT_NE(photometry_, nullptr);
    dlg_ = photometry_->getDlgPhotometry();
  }

  WndPhotometry* photometry_ = nullptr;
  CPhotometryDlg* dlg_ = nullptr;
};

}  // namespace windowtest
