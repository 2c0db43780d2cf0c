// The lookup and list window tests' fixture: the program with its main menu, a loopback
// computation service named by the service host setting, a recording message box, and helpers
// that read table cells.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "orbits/findorb_exchange.h"
#include "satellites/artsat_paths.h"
#include "satellites/plot_sat_dlg.h"
#include "satellites/plot_sat_lookup_filter.h"
#include "satellites/tle_propagator_dlg.h"
#include "satellites/windows/wnd_plot_sat_list.h"
#include "satellites/windows/wnd_plot_sat_lookup.h"
#include "support/active_observatory.h"
#include "support/compute_service_stand_in.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "ui/windows/my_table_view.h"

namespace windowtest {

inline std::vector<std::string> TableColumn(const QTableWidget& table, int column) {
  std::vector<std::string> texts;
  // Rows come in the table's present order, so a sort changes the result, and hidden rows count
  // too. Each cell read must hold an item, because item() returns null for a cell never set.
  for (int r = 0; r < table.rowCount(); ++r) texts.push_back(table.item(r, column)->text().toStdString());
  return texts;
}

inline std::vector<std::string> TableRow(const QTableWidget& table, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c < table.columnCount(); ++c) texts.push_back(table.item(row, c)->text().toStdString());
  return texts;
}

// Empty parts in the middle are kept, but a separator at the end adds none: "a,,b," split at ','
// gives "a", "" and "b". An empty line gives no parts.
inline std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

inline int WindowsTitled(const QString& title) {
  int count = 0;
  // topLevelWidgets() also lists hidden windows, so one that is closed but not yet deleted still
  // counts.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title) ++count;
  return count;
}

// Returns the first action whose text equals the title exactly, or null when none does.
inline QAction* ContextAction(const WndPlotSatList& list, const QString& title) {
  for (QAction* a : list.contextActions())
    if (a->text() == title) return a;
  return nullptr;
}

class PlotSatLookupWindowTest : public MainMenuTest {
 protected:
  // Opens the window through its menu action; null when the menu item is missing or the window
  // found by name is not a WndPlotSatLookup.
  WndPlotSatLookup* OpenLookup() {
    QAction* item = FindMenuItem(*menuBar_, "Satellites", "Satellite Lookup");
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndPlotSatLookup*>(norvex().getWindow("WndPlotSatLookup"));
  }

  // The service and its host setting exist before any thread of the test starts.
  testsupport::ComputeServiceStandIn service_;
  // Must stay declared after service_: members are initialised in declaration order, and this one
  // reads service_.Host(). Destruction runs in reverse, so the setting's guard goes before the
  // service.
  testsupport::ScopedEnv serviceHost_{kFindOrbHostVariable, service_.Host()};
  testsupport::RecordingMessageBox alerts_;
};

}  // namespace windowtest
