// WndCompStarsActive, the active comparison-stars window: the table of listed stars (check stars
// amber), the comparison-star graph and the in-window menus File, Graph and Scaling, over
// CCompStarsActiveDlg, which it owns.
#pragma once

#include <QMenu>
#include <QPointer>
#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "photometry/comp_stars_active_dlg.h"
#include "photometry/comp_stars_active_host.h"
#include "photometry/graph_comp_star_host.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTableView;
class ViewGraphCompStar;

class WndCompStarsActive : public MyWindowController, public MyMenuReceiver, public CompStarsActiveView {
  Q_OBJECT

 public:
  WndCompStarsActive(std::string windowNibName, std::unique_ptr<CompStarsActiveHost> host,
                     std::unique_ptr<GraphCompStarHost> graphHost);
  ~WndCompStarsActive() override;

  CCompStarsActiveDlg* getDlgCompStarsActive() const { return m_pDlgCompStarsActive.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgCompStarsActive.get()); }
  MyTableView* tableCompStars() const { return m_table; }
  ViewGraphCompStar* viewGraphCompStar() const { return m_graph; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }
  QMenu* tableMenu() const { return m_tableMenu; }

  void performMenuAction(const std::string& action) override;

  // CompStarsActiveView
  void RowsReloaded(int rowToSelect) override;
  std::optional<std::string> ChooseExportPath() override;
  std::optional<std::string> ChooseImportPath() override;
  CGraphCompStarCtrl* Graph() override;
  std::vector<int> SelectedRows() override;
  void UpdateMenuCheckboxes() override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void initMenuBar(QWidget* parent);
  void buildTableMenu();
  void onTableMenu(const std::string& action);

  std::unique_ptr<CompStarsActiveHost> m_pHost;
  std::unique_ptr<GraphCompStarHost> m_pGraphHost;
  std::unique_ptr<CCompStarsActiveDlg> m_pDlgCompStarsActive;
  QPointer<MyTableView> m_table;
  ViewGraphCompStar* m_graph = nullptr;
  MyMenuBarView* m_menuBar = nullptr;
  QMenu* m_tableMenu = nullptr;
  // The eight Graph and Scaling entries that carry check marks, in menu order.
  std::array<MyMenuItem*, 8> m_checkItems{};
};
