// WebEngineSurface, the web-engine module's plug-in page: a web view on a page and an off-the-record
// profile of its own, with the folder's URL scheme and the page's channel to the program.
#pragma once

#include <QPointer>
#include <QWebEngineView>
#include <vector>

#include "plugin/windows/plugin_web_surface.h"

class PluginPageChannelObject;
class PluginWebviewPage;
class QWebChannel;
class QWebEngineProfile;

class WebEngineSurface : public PluginWebSurface {
 public:
  explicit WebEngineSurface(const PluginWebSurfaceServices& services);
  // The view, then the page, then its profile.
  ~WebEngineSurface() override;

  QWidget* widget() override { return m_pView; }
  void addUserScript(const QString& source, bool mainFrameOnly) override;
  void installChannel(const QString& bridgeScript, std::function<void(const std::string&)> receive) override;
  void setDrawsBackground(bool draws) override;
  void load(const std::string& componentFolder, const std::string& pathInFolder) override;
  void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override;
  void detachChannel() override;

 private:
  PluginWebSurfaceServices m_services;
  QWebEngineProfile* m_pProfile;  // owned
  PluginWebviewPage* m_pPage;     // owned
  QPointer<QWebEngineView> m_pView;
  QWebChannel* m_pChannel = nullptr;  // child of the page
  std::vector<PluginPageChannelObject*> m_channelObjects;
  int m_nScripts = 0;
};
