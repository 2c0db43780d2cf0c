// The URL scheme through which a plug-in view serves its component folder, and the start-up steps
// the web engine needs before the application object exists.
#pragma once

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>
#include <string>

// "nvplugin": pages load as nvplugin://component/<path inside the component folder>.
extern const QByteArray kPluginUrlScheme;
extern const char kPluginUrlHost[];

// Before the QApplication is made: registers the scheme and lets the web engine share the
// application's OpenGL contexts. Later calls do nothing.
void PreparePluginWebviews();

// Answers the requests of one view's page with the files of its component folder; every other
// request fails.
class PluginUrlSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  PluginUrlSchemeHandler(std::string componentFolder, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  std::string m_strFolder;
};
