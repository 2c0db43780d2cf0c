// WndPluginManager, the plug-in manager window (Plugins > "Plugin Manager"): the installed plug-ins
// in a table, the selected one's description, the in-window menus Action and Selection and the
// table's context menu. Its logic is CPluginManagerDlg, created when the window loads and destroyed
// when it closes; the host (owned) opens the download window.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "plugin/plugin_manager_dlg.h"
#include "plugin/plugin_manager_dlg_host.h"
#include "plugin/plugin_manager_view.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTextView;
class QMenu;
class QTableWidget;

class WndPluginManager : public MyWindowController, public MyMenuReceiver, public PluginManagerView {
  Q_OBJECT

 public:
  WndPluginManager(std::string windowNibName, std::unique_ptr<PluginManagerDlgHost> host);
  ~WndPluginManager() override;

  CPluginManagerDlg* getDlgPluginManager() const { return m_pDlgPluginManager.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPluginManager.get()); }
  void doClose() override;
  // The entries of both menus and the context menu, by action name.
  void performMenuAction(const std::string& action) override;

  // PluginManagerView.
  void SetOutputText(const std::string& text) override;
  void ReloadTable() override;
  std::optional<std::string> ChooseManifestFile() override;
  void OpenFolder(const std::string& folder) override;

  QTableWidget* tblPlugins() const { return m_tblPlugins; }
  MyTextView* txtOutput() const { return m_txtOutput; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QMenu* tableContextMenu() const { return m_contextMenu; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<PluginManagerDlgHost> m_pHost;
  std::unique_ptr<CPluginManagerDlg> m_pDlgPluginManager;
  QPointer<QTableWidget> m_tblPlugins;
  QPointer<MyTextView> m_txtOutput;
  QPointer<MyMenuBarView> m_viewMenuBar;
  QPointer<QMenu> m_contextMenu;
};
