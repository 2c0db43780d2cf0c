// A web page in a widget, as the web-engine module makes it. The program loads the module when the
// first plug-in view opens, so that a run without plug-in views never loads the web engine; the
// two sides meet only through this interface and the module's one exported function.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

class PluginWebSurface {
 public:
  virtual ~PluginWebSurface() = default;
  // The web view; the caller puts it into its window, the surface deletes it.
  virtual QWidget* widget() = 0;
  // A script that runs at document start in the main world, in the main frame only or in every frame.
  virtual void addUserScript(const QString& source, bool mainFrameOnly) = 0;
  // Publishes the objects "host" and "rpc" on the page's channel (each hands the page's messages to
  // receive as JSON text) and adds qwebchannel.js followed by the bridge script in every frame.
  virtual void installChannel(const QString& bridgeScript, std::function<void(const std::string&)> receive) = 0;
  virtual void setDrawsBackground(bool draws) = 0;
  // Loads nvplugin://component/<pathInFolder>; the page reads nothing but the folder's files.
  virtual void load(const std::string& componentFolder, const std::string& pathInFolder) = 0;
  // Starts the script; done, when given, gets its result (an invalid value after an error).
  virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
  // Takes the channel and the user scripts off the page.
  virtual void detachChannel() = 0;
};

// What the module takes from the program.
struct PluginWebSurfaceServices {
  // The file a page's request names inside its component folder, or none (ResolvePluginPageFile).
  std::function<std::optional<std::string>(const std::string& folder, const std::string& urlPath)> resolveFile;
  // Shows a JavaScript alert of the page and returns when it is closed.
  std::function<void(const std::string& message)> alert;
};

// The module's exported function.
using PluginWebSurfaceFactory = PluginWebSurface* (*)(const PluginWebSurfaceServices* services);
constexpr const char kPluginWebSurfaceFactoryName[] = "norvex_create_plugin_web_surface";

// Before the QApplication is made: lets the web engine, loaded later, share the application's
// OpenGL contexts.
void PreparePluginWebviews();
// A new surface from the module (loaded on first use); null, with the reason in *error, when the
// module cannot be loaded.
std::unique_ptr<PluginWebSurface> CreatePluginWebSurface(const PluginWebSurfaceServices& services,
                                                         std::string* error);
