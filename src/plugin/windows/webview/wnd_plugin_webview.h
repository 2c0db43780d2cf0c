// WndPluginWebview, the window of a plug-in component's web-page view: a web view on a page and a
// profile of its own, whose page reads only its component folder and reaches the program through a
// channel that publishes one object under "host" and "rpc".
#pragma once

#include <QPointer>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "plugin/plugin_webview_dlg.h"
#include "plugin/plugin_webview_view.h"
#include "plugin/plugin_webview_window_link.h"

class PluginPageChannelObject;
class PluginUrlSchemeHandler;
class PluginWebviewPage;
class QWebChannel;
class QWebEngineProfile;

class WndPluginWebview : public MyWindowController, public PluginWebviewWindowLink, public PluginWebviewView {
  Q_OBJECT

 public:
  explicit WndPluginWebview(std::string windowNibName);
  ~WndPluginWebview() override;

  void setPluginID(const std::string& windowKey) override { m_strPluginID = windowKey; }
  void setPluginComponent(CPluginComponent* component) override { m_pPluginComponent = component; }
  void setTitle(const std::string& title) override;
  CPluginWebviewDlg* getDlgPluginWebview() override { return m_pDlgPluginWebview.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPluginWebview.get()); }
  QWebEngineView* webView() const { return m_pWebView; }

  // Destroys the logic, then closes as every window does.
  void doClose() override;
  // Destroys the logic and releases the window from the registry.
  void fullRemove();
  void RequestClose() override { fullRemove(); }

  void AddUserScript(const std::string& source, bool mainFrameOnly) override;
  void InstallBridge(const std::string& bridgeScript) override;
  void SetDrawsBackground(bool draws) override;
  void LoadPage(const std::string& pagePath, const std::string& componentFolder) override;
  void EvaluateScript(const std::string& script) override;
  std::string EvaluateForResult(const std::string& script) override;
  void CancelEvaluations() override;
  void DetachBridge() override;

 protected:
  void windowDidLoad() override;

 private:
  struct PendingEvaluation;
  void DestroyDlg();
  void DestroyWebView();

  std::optional<std::string> m_strPluginID;
  CPluginComponent* m_pPluginComponent = nullptr;
  std::unique_ptr<CPluginWebviewDlg> m_pDlgPluginWebview;
  QPointer<QWebEngineView> m_pWebView;
  PluginWebviewPage* m_pPage = nullptr;           // owned; goes before the profile
  QWebEngineProfile* m_pProfile = nullptr;        // owned
  QWebChannel* m_pChannel = nullptr;              // child of the page
  std::vector<PluginPageChannelObject*> m_channelObjects;  // children of the channel
  std::vector<std::shared_ptr<PendingEvaluation>> m_pending;
  int m_nUserScripts = 0;
};
