// The web page of a plug-in view: it stays on its component's pages (a link elsewhere opens in the
// desktop's browser), shows the page's alerts and offers no other panels or windows.
#pragma once

#include <QWebEnginePage>

class PluginWebviewPage : public QWebEnginePage {
  Q_OBJECT

 public:
  PluginWebviewPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};
