// The web-engine module of the plug-in views and its one exported function.
#include "plugin/windows/webview/web_engine_surface.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "plugin/windows/webview/plugin_page_channel_object.h"
#include "plugin/windows/webview/plugin_url_scheme.h"
#include "plugin/windows/webview/plugin_webview_page.h"

// Puts a web view, its page and a private profile behind the PluginWebSurface interface. User
// scripts and the channel belong before load, because they take effect when a document is created.
// Messages from the page travel through the channel objects to receive, and scripts from the
// program go the other way through runJavaScript. detachChannel cuts that link while the page
// itself lives on.
WebEngineSurface::WebEngineSurface(const PluginWebSurfaceServices& services)
    : m_services(services), m_pProfile(new QWebEngineProfile()) {
  m_pPage = new PluginWebviewPage(m_pProfile, m_services.alert, nullptr);
  QWebEngineSettings* settings = m_pPage->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  m_pView = new QWebEngineView();
  m_pView->setPage(m_pPage);
}

WebEngineSurface::~WebEngineSurface() {
  // A page must be deleted before its profile, and the view does not own a page given by setPage.
  // The window holding the view may have deleted it already; the QPointer is then null and this
  // delete does nothing.
  delete m_pView.data();
  delete m_pPage;
  delete m_pProfile;
}

void WebEngineSurface::addUserScript(const QString& source, bool mainFrameOnly) {
  QWebEngineScript script;
  script.setName(QStringLiteral("nv-user-%1").arg(m_nScripts++));
  script.setSourceCode(source);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(!mainFrameOnly);
  m_pPage->scripts().insert(script);
}

void WebEngineSurface::installChannel(const QString& bridgeScript, std::function<void(const std::string&)> receive) {
  // Made once: a further call keeps the first receive and only adds another script.
  if (m_pChannel == nullptr) {
    m_pChannel = new QWebChannel(m_pPage);
    // Both names lead to the same handling.
    for (const char* name : {"host", "rpc"}) {
      auto* object = new PluginPageChannelObject(receive, m_pChannel);
      m_pChannel->registerObject(QString::fromLatin1(name), object);
      m_channelObjects.push_back(object);
    }
    // The same world as in addUserScript; in another one the bridge script would not find the
    // channel's transport.
    m_pPage->setWebChannel(m_pChannel, QWebEngineScript::MainWorld);
  }
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString source;
  if (channelScript.open(QIODevice::ReadOnly)) source = QString::fromUtf8(channelScript.readAll());
  // Joined into one script so that qwebchannel.js has defined its class before the bridge runs. If
  // the resource cannot be opened, the bridge script goes in alone.
  addUserScript(source + "\n" + bridgeScript, false);
}

void WebEngineSurface::setDrawsBackground(bool draws) { m_pPage->setBackgroundColor(draws ? Qt::white : Qt::transparent); }

void WebEngineSurface::load(const std::string& componentFolder, const std::string& pathInFolder) {
  // A profile keeps one handler per scheme, so the previous folder's handler has to go before the
  // new one is installed.
  m_pProfile->removeAllUrlSchemeHandlers();
  m_pProfile->installUrlSchemeHandler(kPluginUrlScheme,
                                      new PluginUrlSchemeHandler(componentFolder, m_services.resolveFile, m_pProfile));
  QUrl url;
  url.setScheme(QString::fromLatin1(kPluginUrlScheme));
  url.setHost(QString::fromLatin1(kPluginUrlHost));
  // A URL with a host needs an absolute path: "web/main.html" becomes "/web/main.html".
  url.setPath("/" + QString::fromStdString(pathInFolder));
  m_pPage->load(url);
}

void WebEngineSurface::runJavaScript(const QString& script, std::function<void(const QVariant&)> done) {
  if (done) {
    m_pPage->runJavaScript(script, done);
  } else {
    m_pPage->runJavaScript(script);
  }
}

void WebEngineSurface::detachChannel() {
  // Affects documents created later; what has already run in the current one stays.
  m_pPage->scripts().clear();
  if (m_pChannel != nullptr) {
    for (PluginPageChannelObject* object : m_channelObjects) m_pChannel->deregisterObject(object);
  }
  m_pPage->setWebChannel(nullptr);
}

// C linkage keeps the name unmangled, so that it can be resolved by kPluginWebSurfaceFactoryName,
// and the default visibility keeps it exported.
extern "C" __attribute__((visibility("default"))) PluginWebSurface* norvex_create_plugin_web_surface(
    const PluginWebSurfaceServices* services) {
  // Comes first because the surface's constructor creates a profile.
  RegisterPluginUrlScheme();
  return new WebEngineSurface(*services);
}
