// WndPluginDownload, the plug-in download window (the plug-in manager's "Download Plugin..."): the
// plug-ins the plug-in service offers with their installed versions, the selected one's
// description, the in-window menu Selection and the table's context menu, both with "Install". Its
// logic is CPluginDownloadDlg, created when the window loads (which fetches the list) and destroyed
// when it closes; the host (owned) tells an open plug-in manager about an install.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "plugin/plugin_download_dlg.h"
#include "plugin/plugin_download_host.h"
#include "plugin/plugin_download_view.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTextView;
class QMenu;
class QTableWidget;

class WndPluginDownload : public MyWindowController, public MyMenuReceiver, public PluginDownloadView {
  Q_OBJECT

 public:
  WndPluginDownload(std::string windowNibName, std::unique_ptr<PluginDownloadHost> host);
  ~WndPluginDownload() override;

  CPluginDownloadDlg* getDlgPluginDownload() const { return m_pDlgPluginDownload.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPluginDownload.get()); }
  void doClose() override;
  // "onInstall" of the menu and the context menu.
  void performMenuAction(const std::string& action) override;

  // PluginDownloadView.
  void SetOutputText(const std::string& text) override;
  void ReloadTable() override;

  QTableWidget* tblPlugins() const { return m_tblPlugins; }
  MyTextView* txtOutput() const { return m_txtOutput; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QMenu* tableContextMenu() const { return m_contextMenu; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<PluginDownloadHost> m_pHost;
  std::unique_ptr<CPluginDownloadDlg> m_pDlgPluginDownload;
  QPointer<QTableWidget> m_tblPlugins;
  QPointer<MyTextView> m_txtOutput;
  QPointer<MyMenuBarView> m_viewMenuBar;
  QPointer<QMenu> m_contextMenu;
};
