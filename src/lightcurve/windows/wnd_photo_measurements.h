// WndPhotoMeasurements, the measurements window: one row per point of the photometry window's
// current set, an in-window File menu with "Save CSV...", the context menu (Move to New Set, View
// Comp Stars, Delete), the Delete key and the one-shot timer of the deferred selection. Its logic
// CPhotoMeasurementsDlg lives while the window is open.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/windows/delete_target.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/photo_measurements_dlg.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

class WndPhotoMeasurements : public MyWindowController,
                             public PhotoMeasurementsView,
                             public MyMenuReceiver,
                             public DeleteTarget {
  Q_OBJECT

 public:
  WndPhotoMeasurements(std::string windowNibName, std::unique_ptr<PhotoMeasurementsHost> host);
  ~WndPhotoMeasurements() override;

  CPhotoMeasurementsDlg* getDlgPhotoMeasurements() const { return m_pDlgPhotoMeasurements.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPhotoMeasurements.get()); }
  void doClose() override;

  void performMenuAction(const std::string& action) override;
  void shouldRespondToDelete(bool* respond) override;
  void handleDelete() override;

  // PhotoMeasurementsView.
  void RowsReloaded(const std::vector<std::vector<std::string>>& rows) override;
  std::vector<int> SelectedRows() override;
  void SelectRow(int row) override;
  void ClearSelection() override;
  void ArmDeferredSelection(int milliseconds) override;
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override;
  void OpenInTextEditor(const std::string& path) override;

  void setTimerForceVisible(int milliseconds);
  void killTimerForceVisible();
  void onTimerForceVisible();

  MyTableView* tablePhotometry() { window(); return _tablePhotometry; }
  MyMenuBarView* viewMenuBar() { window(); return _viewMenuBar; }
  QMenu* contextMenu() { window(); return m_contextMenu; }
  // The column of an identifier ("Num" ... "DE"); -1 for none.
  static int ColumnOf(const std::string& identifier);

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool tableHasFocusAndSelection() const;

  std::unique_ptr<PhotoMeasurementsHost> m_pHost;  // outlives the logic
  std::unique_ptr<CPhotoMeasurementsDlg> m_pDlgPhotoMeasurements;
  std::vector<std::vector<std::string>> m_arrItems;
  bool m_bFilling = false;
  QPointer<QTimer> m_timerForceVisible;
  QPointer<MyTableView> _tablePhotometry;
  QPointer<MyMenuBarView> _viewMenuBar;
  QPointer<QMenu> m_contextMenu;
};
