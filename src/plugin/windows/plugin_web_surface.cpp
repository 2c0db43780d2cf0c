// Loading the web-engine module of the plug-in views.
#include "plugin/windows/plugin_web_surface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The module beside the program first, then where the build put it.
QStringList ModuleCandidates() {
  QStringList candidates;
  const QString name = QStringLiteral("libnorvex_plugin_webview.so");
  // The program's folder is known only once an application object exists; without one, just the
  // build's path, if defined, is tried.
  if (QCoreApplication::instance() != nullptr) candidates << QCoreApplication::applicationDirPath() + "/" + name;
#ifdef NORVEX_WEBVIEW_MODULE
  candidates << QStringLiteral(NORVEX_WEBVIEW_MODULE);
#endif
  return candidates;
}

}  // namespace

void PreparePluginWebviews() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

std::unique_ptr<PluginWebSurface> CreatePluginWebSurface(const PluginWebSurfaceServices& services,
                                                         std::string* error) {
  // Both statics last for the whole run: once either is set, later calls skip the search, so a
  // failed load is not tried again and its message is returned each time.
  static PluginWebSurfaceFactory factory = nullptr;
  static QString loadError;
  if (factory == nullptr && loadError.isEmpty()) {
    for (const QString& path : ModuleCandidates()) {
      if (!QFileInfo::exists(path)) continue;
      // Destroying a QLibrary does not unload the library, so the resolved function stays valid
      // after this object is gone.
      QLibrary module(path);
      factory = reinterpret_cast<PluginWebSurfaceFactory>(module.resolve(kPluginWebSurfaceFactoryName));
      if (factory != nullptr) break;
      // Kept while the next candidate is tried; a later success clears it.
      loadError = module.errorString();
    }
    if (factory == nullptr && loadError.isEmpty()) loadError = QStringLiteral("libnorvex_plugin_webview.so not found");
    if (factory != nullptr) loadError.clear();
  }
  if (factory == nullptr) {
    if (error != nullptr) *error = loadError.toStdString();
    return nullptr;
  }
  return std::unique_ptr<PluginWebSurface>(factory(&services));
}
