// The URL scheme through which a plug-in view serves its component folder.
#pragma once

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>
#include <functional>
#include <optional>
#include <string>

// "nvplugin": pages load as nvplugin://component/<path inside the component folder>.
extern const QByteArray kPluginUrlScheme;
extern const char kPluginUrlHost[];

// Registers the scheme with the web engine, before its first profile exists; later calls do nothing.
void RegisterPluginUrlScheme();

// Answers the requests of one view's page with the files of its component folder that resolve
// names; every other request fails.
class PluginUrlSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  using Resolver = std::function<std::optional<std::string>(const std::string& folder, const std::string& urlPath)>;
  PluginUrlSchemeHandler(std::string componentFolder, Resolver resolve, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  std::string m_strFolder;
  Resolver m_resolve;
};
