// WndObjectProfile, the object profile window: its Refresh, Overlay and View menus, the table of
// the measurement and the profile view. Its logic is CObjectProfileDlg.
#pragma once

#include <QPointer>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "photometry/object_profile_dlg.h"
#include "photometry/object_profile_host.h"
#include "photometry/windows/my_item_obj_profile.h"
#include "photometry/windows/view_object_profile.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

// Joins three roles in one object: window controller, receiver of menu actions by name, and the
// view interface through which a change of the profile rows or a redraw is asked for. It owns both
// the host and the logic, while the widgets are only tracked, so the getters hand out borrowed
// pointers that callers must not delete.
class WndObjectProfile : public MyWindowController, public MyMenuReceiver, public ObjectProfileView {
  Q_OBJECT

 public:
  WndObjectProfile(std::string windowNibName, std::unique_ptr<ObjectProfileHost> host);
  ~WndObjectProfile() override;

  CObjectProfileDlg* getDlgObjectProfile() const { return m_pDlg.get(); }
  const std::vector<MyItemObjProfile>& getArrItems() const { return m_arrItems; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QTableWidget* tableListPSF() const { return m_tableListPSF; }
  ViewObjectProfile* viewObjectProfile() const { return m_viewObjectProfile; }

  void performMenuAction(const std::string& action) override;
  void ProfileRowsChanged(bool reload) override;
  void RedrawProfile() override;

 protected:
  void windowDidLoad() override;

 private:
  MyMenuBarView* buildMenuBar(QWidget* parent);
  // The check marks from the settings.
  void setCheckMarks();

  std::unique_ptr<ObjectProfileHost> m_pHost;  // outlives m_pDlg
  // Declared after the host so that it is destroyed first, members being destroyed in reverse
  // order.
  std::unique_ptr<CObjectProfileDlg> m_pDlg;
  std::vector<MyItemObjProfile> m_arrItems;
  // A QPointer turns null by itself once its widget is deleted, so these three can be null and
  // need a test before use.
  QPointer<MyMenuBarView> m_viewMenuBar;
  QPointer<QTableWidget> m_tableListPSF;
  QPointer<ViewObjectProfile> m_viewObjectProfile;
};
