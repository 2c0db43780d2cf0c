// WndLocationFavorites, the favourites window: the saved sky positions with their altitude and
// azimuth at the active observatory; rename, delete and refresh; selecting one centres the viewer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/location_favorites_dlg.h"
#include "core/windows/my_window_controller.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class WndLocationFavorites : public MyWindowController, public LocationFavoritesView {
  Q_OBJECT

 public:
  WndLocationFavorites(std::string windowNibName, std::unique_ptr<LocationFavoritesHost> host);
  ~WndLocationFavorites() override;

  CLocationFavoritesDlg* getDlgLocationFavorites() const { return m_pDlg.get(); }
  const std::vector<MyItemLocationFavorite>& getArrItems() const;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // LocationFavoritesView.
  std::vector<int> SelectedRows() const override;
  std::string NameText() const override;
  void SetNameText(const std::string& text) override;
  void SetCoordinatesText(const std::string& text) override;
  void EnableSelectionButtons(bool enabled) override;
  void ReloadTable() override;

  QTableWidget* tblFavorites() const { return m_tblFavorites; }
  QLineEdit* txtName() const { return m_txtName; }
  QPushButton* btnUpdateName() const { return m_btnUpdateName; }
  QPushButton* btnDelete() const { return m_btnDelete; }
  QLineEdit* txtCoordinates() const { return m_txtCoordinates; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<LocationFavoritesHost> m_pHost;
  std::unique_ptr<CLocationFavoritesDlg> m_pDlg;
  QTableWidget* m_tblFavorites = nullptr;
  QLineEdit* m_txtName = nullptr;
  QPushButton* m_btnUpdateName = nullptr;
  QPushButton* m_btnDelete = nullptr;
  QLineEdit* m_txtCoordinates = nullptr;
  QPushButton* m_btnRefresh = nullptr;
  bool m_bReloading = false;  // the table is being refilled: selection signals are not the user's
};
