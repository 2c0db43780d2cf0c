// WndGenerateTransforms, the generate-transforms window: the image-filter and designated-filter
// pop-ups, Create and Create Single, the measurements table with its Delete context menu, the
// status line, and the menus "Measurements" and "Transforms".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "transforms/generate_transforms_dlg.h"
#include "ui/my_menu_item.h"

// Declares the window class that joins three roles: window controller, view for
// CGenerateTransformsDlg, and receiver of its own menu's actions. The dialog holds the
// measurements and calls the view methods to show them; the window passes the user's commands the
// other way. The window owns the dialog and its host, and the dialog lives from windowDidLoad to
// doClose.
class MyMenuBarView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class WndGenerateTransforms : public MyWindowController, public GenerateTransformsView, public MyMenuReceiver {
  Q_OBJECT

 public:
  WndGenerateTransforms(std::string windowNibName, std::unique_ptr<GenerateTransformsHost> host);
  ~WndGenerateTransforms() override;

  CGenerateTransformsDlg* getDlgGenerateTransforms() const { return m_pDlgGenerateTransforms.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgGenerateTransforms.get()); }
  void doClose() override;
  // Takes the action name that initMenuBar gave to the menu item and runs the matching command; it
  // does nothing without a dialog.
  void performMenuAction(const std::string& action) override;

  // GenerateTransformsView.
  void SetImageFilterItems(const std::vector<std::string>& items) override;
  std::string SelectedImageFilter() const override;
  void SetDesignatedFilterItems(const std::vector<std::string>& items) override;
  int SelectedDesignatedFilter() const override;
  // Expects an index into the items last given to SetDesignatedFilterItems.
  void SelectDesignatedFilter(int index) override;
  void SetStatus(const std::string& text) override;
  void ReloadTable() override;
  std::vector<int> SelectedRows() const override;
  // A row outside the table is ignored.
  void ScrollToRow(int row) override;

  void onMeasurementsLoad();
  void onMeasurementsSave();
  // Deletes the rows selected in the table; the dialog finds them itself, so no row is passed.
  void onMenuDelete();

  QTableWidget* tableMeasurements() const { return m_tableMeasurements; }
  QComboBox* comboImgFilter() const { return m_comboImgFilter; }
  QComboBox* comboDesFilter() const { return m_comboDesFilter; }
  QLabel* txtStatus() const { return m_txtStatus; }
  QPushButton* btnCreateSingle() const { return m_btnCreateSingle; }
  QPushButton* btnCreate() const { return m_btnCreate; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }

 protected:
  void windowDidLoad() override;

 private:
  void initMenuBar();

  // Kept above the dialog so that it is destroyed after it; the dialog uses the host through a
  // plain pointer.
  std::unique_ptr<GenerateTransformsHost> m_pHost;
  std::unique_ptr<CGenerateTransformsDlg> m_pDlgGenerateTransforms;
  // The widgets are created in windowDidLoad and are null before it. Except for ReloadTable, which
  // first looks for the dialog, the view methods use them untested.
  QTableWidget* m_tableMeasurements = nullptr;
  QComboBox* m_comboImgFilter = nullptr;
  QComboBox* m_comboDesFilter = nullptr;
  QLabel* m_txtStatus = nullptr;
  QPushButton* m_btnCreateSingle = nullptr;
  QPushButton* m_btnCreate = nullptr;
  MyMenuBarView* m_menuBar = nullptr;
  bool m_bReloading = false;  // the table or the pop-ups are being refilled: their signals are not the user's
};
