// The web page of a plug-in view: it stays on its component's pages (a link elsewhere opens in the
// desktop's browser), shows the page's alerts and offers no other panels or windows.
#pragma once

#include <QWebEnginePage>
#include <functional>
#include <string>

class PluginWebviewPage : public QWebEnginePage {
  Q_OBJECT

 public:
  // alert shows the page's alert and returns when it is closed.
  PluginWebviewPage(QWebEngineProfile* profile, std::function<void(const std::string&)> alert, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  std::function<void(const std::string&)> m_alert;
};
