// The program with its main menu and the photometry window opened from File > Photometry
// Analysis, for the tests of the windows that work for it.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QTableWidget>
#include <memory>
#include <vector>

#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "support/recording_message_box.h"

namespace windowtest {

class PhotometryWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
    QAction* item = FindMenuItem(*menuBar_, "File", "Photometry Analysis");
    ASSERT_NE(item, nullptr);
    item->trigger();
    Flush();
    photometry_ = dynamic_cast<WndPhotometry*>(norvex().getWindow("WndPhotometry"));
    ASSERT_NE(photometry_, nullptr);
    dlg_ = photometry_->getDlgPhotometry();
  }
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    menuBar_.reset();
    NorvexTest::TearDown();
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

  std::unique_ptr<QMenuBar> menuBar_;
  testsupport::RecordingMessageBox alerts_;
  WndPhotometry* photometry_ = nullptr;
  CPhotometryDlg* dlg_ = nullptr;
};

}  // namespace windowtest
