// WndStandardStars, the standard stars window: the saved standard stars on the current image.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "transforms/standard_stars_dlg.h"

// Declares the window class that owns CStandardStarsDlg and serves as its view, giving it the
// table reload and the selected rows.
class QTableWidget;

class WndStandardStars : public MyWindowController, public StandardStarsView {
  Q_OBJECT

 public:
  WndStandardStars(std::string windowNibName, std::unique_ptr<StandardStarsHost> host);
  ~WndStandardStars() override;

  CStandardStarsDlg* getDlgStandardStars() const { return m_pDlgStandardStars.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgStandardStars.get()); }
  void doClose() override;

  // StandardStarsView.
  void ReloadTable() override;
  std::vector<int> SelectedRows() const override;

  QTableWidget* tableStars() const { return m_tableStars; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<StandardStarsHost> m_pHost;
  // Declared after the host so that it is destroyed first, as it keeps a plain pointer to it.
  std::unique_ptr<CStandardStarsDlg> m_pDlgStandardStars;
  QTableWidget* m_tableStars = nullptr;
  // True only inside ReloadTable, where selection changes don't come from the user.
  bool m_bReloading = false;
};
