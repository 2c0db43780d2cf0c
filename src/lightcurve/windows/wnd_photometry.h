// WndPhotometry, the photometry sets window: one table row per set, the in-window menu bar (File,
// Select, Graph), the table's context menu and the Delete key. Every action is carried out by its
// logic CPhotometryDlg, created when the window loads and destroyed (with its automatic save) when
// it closes.
#pragma once

#include <QMenu>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/windows/delete_target.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/photometry_host.h"
#include "lightcurve/photometry_sets_view.h"
#include "lightcurve/windows/my_item_photometry_set.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

class WndPhotometry : public MyWindowController,
                      public PhotometrySetsView,
                      public MyMenuReceiver,
                      public DeleteTarget,
                      public PhotoRepoOwner {
  Q_OBJECT

 public:
  WndPhotometry(std::string windowNibName, std::unique_ptr<PhotometryHost> host);
  ~WndPhotometry() override;

  CPhotometryDlg* getDlgPhotometry() const { return m_pDlgPhotometry.get(); }
  const std::vector<MyItemPhotometrySet>& getArrItems() const { return m_arrItems; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPhotometry.get()); }
  void doClose() override;
  // The child windows of this window, shown (true) or released (false) through the registry.
  void showWndPhotoRepo(bool show);
  void showWndPhotoMagOffset(bool show);
  void showWndExportSimple(bool show);
  MyWindowController* getWndPhotoRepo() const override;

  // The sets table as the logic drives it.
  void RowsReloaded(const std::vector<PHOTOMETRY_SET*>& rows) override;
  std::vector<int> SelectedRows() override;
  void SelectRows(const std::vector<int>& rows) override;
  void SetMagOffsetCell(int row, const std::string& text) override;
  std::optional<std::string> ChooseOpenFile(const std::string& extension, const std::string& title) override;
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override;
  void OpenInTextEditor(const std::string& path) override;

  void performMenuAction(const std::string& action) override;
  // The Delete command: taken only while the table has the focus and selected rows.
  void shouldRespondToDelete(bool* respond) override;
  void handleDelete() override;

  MyTableView* tableSets() const { return _tableSets; }
  MyMenuBarView* viewMenuBar() const { return _viewMenuBar; }
  QMenu* contextMenu() const { return m_contextMenu; }
  // The table column of an identifier ("Set" ... "PABB"); -1 for none.
  static int ColumnOf(const std::string& identifier);

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MyMenuBarView* buildMenuBar(QWidget* parent);
  void buildContextMenu();
  void tableViewSelectionDidChange();
  bool tableHasSelection() const;

  std::unique_ptr<PhotometryHost> m_pHost;  // outlives the logic
  std::unique_ptr<CPhotometryDlg> m_pDlgPhotometry;
  std::vector<MyItemPhotometrySet> m_arrItems;
  bool m_bFilling = false;
  QPointer<MyMenuBarView> _viewMenuBar;
  QPointer<MyTableView> _tableSets;
  QPointer<QMenu> m_contextMenu;
};
