// The web page of a plug-in view.
#include "plugin/windows/webview/plugin_webview_page.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/message_box.h"
#include "plugin/windows/webview/plugin_url_scheme.h"

PluginWebviewPage::PluginWebviewPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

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
  MessageBox("JavaScript alert", msg.toStdString().c_str(), MessageBoxStyle::kInfo);
}

bool PluginWebviewPage::javaScriptConfirm(const QUrl& /*securityOrigin*/, const QString& /*msg*/) { return false; }

bool PluginWebviewPage::javaScriptPrompt(const QUrl& /*securityOrigin*/, const QString& /*msg*/,
                                         const QString& /*defaultValue*/, QString* /*result*/) {
  return false;
}

QWebEnginePage* PluginWebviewPage::createWindow(WebWindowType /*type*/) { return nullptr; }
