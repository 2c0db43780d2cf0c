// The web page of a plug-in view.
#include "plugin/windows/webview/plugin_webview_page.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "plugin/windows/webview/plugin_url_scheme.h"

PluginWebviewPage::PluginWebviewPage(QWebEngineProfile* profile, std::function<void(const std::string&)> alert,
                                     QObject* parent)
    : QWebEnginePage(profile, parent), m_alert(std::move(alert)) {}

bool PluginWebviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (url.scheme().toUtf8() == kPluginUrlScheme) return true;
  // No outside page runs beside the bridge: a link the user follows opens in the browser.
  const QString scheme = url.scheme();
  if (isMainFrame && type == NavigationTypeLinkClicked &&
      (scheme == "https" || scheme == "http" || scheme == "mailto")) {
    QDesktopServices::openUrl(url);
  }
  return false;
}

void PluginWebviewPage::javaScriptAlert(const QUrl& /*securityOrigin*/, const QString& msg) {
  if (m_alert) m_alert(msg.toStdString());
}

bool PluginWebviewPage::javaScriptConfirm(const QUrl& /*securityOrigin*/, const QString& /*msg*/) { return false; }

bool PluginWebviewPage::javaScriptPrompt(const QUrl& /*securityOrigin*/, const QString& /*msg*/,
                                         const QString& /*defaultValue*/, QString* /*result*/) {
  return false;
}

QWebEnginePage* PluginWebviewPage::createWindow(WebWindowType /*type*/) { return nullptr; }
