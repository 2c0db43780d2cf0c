// WndPluginWebview, the window of a plug-in component's web-page view: the web-engine module's page
// (a profile of its own that reads only the component folder, and a channel that publishes "host"
// and "rpc" to the page) joined to the component's runtime through CPluginWebviewDlg.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "plugin/plugin_webview_dlg.h"
#include "plugin/plugin_webview_view.h"
#include "plugin/plugin_webview_window_link.h"
#include "plugin/windows/plugin_web_surface.h"

class WndPluginWebview : public MyWindowController, public PluginWebviewWindowLink, public PluginWebviewView {
  Q_OBJECT

 public:
  explicit WndPluginWebview(std::string windowNibName);
  ~WndPluginWebview() override;

  void setPluginID(const std::string& windowKey) override { m_strPluginID = windowKey; }
  void setPluginComponent(CPluginComponent* component) override { m_pPluginComponent = component; }
  void setTitle(const std::string& title) override;
  // Null also when the web engine could not be loaded.
  CPluginWebviewDlg* getDlgPluginWebview() override { return m_pDlgPluginWebview.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPluginWebview.get()); }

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

  std::optional<std::string> m_strPluginID;
  CPluginComponent* m_pPluginComponent = nullptr;
  std::unique_ptr<CPluginWebviewDlg> m_pDlgPluginWebview;
  std::unique_ptr<PluginWebSurface> m_pSurface;
  std::vector<std::shared_ptr<PendingEvaluation>> m_pending;
};
