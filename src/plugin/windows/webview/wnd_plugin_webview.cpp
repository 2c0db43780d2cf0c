// The window of a plug-in component's web-page view.
#include "plugin/windows/webview/wnd_plugin_webview.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <filesystem>

#include "core/windows/window_registry_host.h"
#include "plugin/plugin_component.h"
#include "plugin/plugin_webview_bridge.h"
#include "plugin/windows/webview/plugin_page_channel_object.h"
#include "plugin/windows/webview/plugin_url_scheme.h"
#include "plugin/windows/webview/plugin_webview_page.h"

// One evaluation that a caller waits for; shared with the page's callback, which may come after the
// window is gone or never.
struct WndPluginWebview::PendingEvaluation {
  bool done = false;
  // JSON text, so a caller gets a valid value even when the page never answers.
  std::string result = "null";
  // Set only while the caller waits; it points to a loop on that caller's stack.
  QEventLoop* loop = nullptr;
  // The first call decides the result; a page's answer that arrives after a cancellation is
  // ignored.
  void Finish(std::string text) {
    if (done) return;
    done = true;
    result = std::move(text);
    if (loop != nullptr) loop->quit();
  }
};

WndPluginWebview::WndPluginWebview(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndPluginWebview::~WndPluginWebview() {
  // The logic goes first, while the page it detaches the bridge from still exists.
  DestroyDlg();
  DestroyWebView();
}

void WndPluginWebview::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  const std::string autosaveName = PluginWebviewAutosaveName(m_strPluginID ? &*m_strPluginID : nullptr);
  // Without a saved frame: the visible screen less 120 each way, within 640x400 and 980x720, its
  // top-left corner 100 in from the screen's.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect visible = screen != nullptr ? screen->availableGeometry() : QRect();
  // An available area of 1920x1040 gives 980x720, one of 1024x600 gives 904x480. Without a screen
  // the rectangle is empty and the minimum, 640x400, applies.
  const int width = std::clamp(visible.width() - 120, 640, 980);
  const int height = std::clamp(visible.height() - 120, 400, 720);
  w->setFrame(QRect(visible.left() + 100, visible.top() + 100, width, height), false);
  w->setFrameAutosaveName(autosaveName);
  setFullClose(true);

  m_pProfile = new QWebEngineProfile();  // off the record: nothing of the page is kept on disk
  m_pPage = new PluginWebviewPage(m_pProfile, nullptr);
  QWebEngineSettings* settings = m_pPage->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  m_pWebView = new QWebEngineView(w);
  m_pWebView->setPage(m_pPage);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pWebView);

  // Created last, when the page exists: the methods that act on the page do nothing while m_pPage
  // is null.
  m_pDlgPluginWebview = std::make_unique<CPluginWebviewDlg>(m_pPluginComponent, *this);
  m_pDlgPluginWebview->SetWnd(this);
}

void WndPluginWebview::setTitle(const std::string& title) {
  window()->setWindowTitle(QString::fromStdString(title));
  if (WindowRegistryHost* host = GetWindowRegistryHost()) host->UpdateNavBar();
}

void WndPluginWebview::DestroyDlg() {
  // The logic's destruction ends waiting evaluations and detaches the bridge through this object.
  std::unique_ptr<CPluginWebviewDlg> dlg = std::move(m_pDlgPluginWebview);
  dlg.reset();
}

void WndPluginWebview::DestroyWebView() {
  // Releases the waiting callers before the page that should answer them is deleted.
  CancelEvaluations();
  // The view, then the page (the view does not own it), then the page's profile.
  delete m_pWebView.data();
  delete m_pPage;
  m_pPage = nullptr;
  // The channel is a child of the page and its objects are children of the channel, so all went
  // with the page; only the pointers are cleared here.
  m_pChannel = nullptr;
  m_channelObjects.clear();
  delete m_pProfile;
  m_pProfile = nullptr;
}

// The logic is destroyed before the window closes, as in fullRemove, so it can still reach the
// page. The destructor may repeat the step without effect.
void WndPluginWebview::doClose() {
  DestroyDlg();
  MyWindowController::doClose();
}

void WndPluginWebview::fullRemove() {
  DestroyDlg();
  doFullClose();
}

void WndPluginWebview::AddUserScript(const std::string& source, bool mainFrameOnly) {
  if (m_pPage == nullptr) return;
  QWebEngineScript script;
  script.setName(QStringLiteral("nv-user-%1").arg(m_nUserScripts++));
  script.setSourceCode(QString::fromStdString(source));
  // Runs before the page's own scripts, and only in documents created after this call, so scripts
  // have to be added before LoadPage.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(!mainFrameOnly);
  m_pPage->scripts().insert(script);
}

void WndPluginWebview::InstallBridge(const std::string& bridgeScript) {
  if (m_pPage == nullptr) return;
  // The channel is set up once; a further call adds only the script.
  if (m_pChannel == nullptr) {
    m_pChannel = new QWebChannel(m_pPage);
    // A message may arrive when the logic or the window is already gone, so the handler checks the
    // guarded window pointer first and the logic second.
    QPointer<WndPluginWebview> self(this);
    for (const char* name : {"host", "rpc"}) {
      auto* object = new PluginPageChannelObject(
          [self](const std::string& message) {
            if (self && self->m_pDlgPluginWebview) self->m_pDlgPluginWebview->OnPageMessage(message);
          },
          m_pChannel);
      m_pChannel->registerObject(QString::fromLatin1(name), object);
      m_channelObjects.push_back(object);
    }
    m_pPage->setWebChannel(m_pChannel, QWebEngineScript::MainWorld);
  }
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  std::string channelSource;
  if (channelScript.open(QIODevice::ReadOnly)) channelSource = channelScript.readAll().toStdString();
  // One script, so that the channel's class is defined before the bridge uses it; false lets it
  // run in subframes too.
  AddUserScript(channelSource + "\n" + bridgeScript, false);
}

void WndPluginWebview::SetDrawsBackground(bool draws) {
  if (m_pPage != nullptr) m_pPage->setBackgroundColor(draws ? Qt::white : Qt::transparent);
}

void WndPluginWebview::LoadPage(const std::string& pagePath, const std::string& componentFolder) {
  if (m_pPage == nullptr || m_pProfile == nullptr) return;
  namespace fs = std::filesystem;
  // The handler of an earlier folder is removed first, since a profile keeps one per scheme.
  m_pProfile->removeAllUrlSchemeHandlers();
  m_pProfile->installUrlSchemeHandler(kPluginUrlScheme, new PluginUrlSchemeHandler(componentFolder, m_pProfile));
  // Worked out from the text of the paths alone: folder "/p/demo" and page "/p/demo/web/a.html"
  // give "web/a.html", which becomes the URL path "/web/a.html".
  const fs::path relative = fs::path(pagePath).lexically_relative(componentFolder);
  QUrl url;
  url.setScheme(QString::fromLatin1(kPluginUrlScheme));
  url.setHost(QString::fromLatin1(kPluginUrlHost));
  url.setPath("/" + QString::fromStdString(relative.generic_string()));
  m_pPage->load(url);
}

void WndPluginWebview::EvaluateScript(const std::string& script) {
  if (m_pPage != nullptr) m_pPage->runJavaScript(QString::fromStdString(script));
}

// Makes the asynchronous runJavaScript wait: the callback and this function share one
// PendingEvaluation, and a nested event loop runs until Finish. Only a string result is passed on,
// anything else becomes "null", so a script has to turn objects into text itself. Other events are
// handled during the wait, so the window's state may have changed on return.
std::string WndPluginWebview::EvaluateForResult(const std::string& script) {
  if (m_pPage == nullptr) return "null";
  auto pending = std::make_shared<PendingEvaluation>();
  // Listed so that CancelEvaluations can end the wait.
  m_pending.push_back(pending);
  m_pPage->runJavaScript(QString::fromStdString(script), [pending](const QVariant& value) {
    pending->Finish(value.typeId() == QMetaType::QString ? value.toString().toStdString() : std::string("null"));
  });
  // If the callback has already run, a loop started now would miss its quit and go on waiting.
  if (!pending->done) {
    // This window may be closed and deleted while the loop runs.
    QPointer<WndPluginWebview> self(this);
    QEventLoop loop;
    pending->loop = &loop;
    loop.exec();
    // The loop can also end without an answer, for instance when the application quits; a late
    // callback must not reach the destroyed loop.
    pending->loop = nullptr;
    // Members are touched only if the window survived; the result is in the shared object and can
    // be returned either way.
    if (self) std::erase(self->m_pending, pending);
  } else {
    std::erase(m_pending, pending);
  }
  return pending->result;
}

void WndPluginWebview::CancelEvaluations() {
  std::vector<std::shared_ptr<PendingEvaluation>> pending;
  // Emptied before the waiters go on, so their own erase finds nothing to remove, while the local
  // list keeps the evaluations alive.
  pending.swap(m_pending);
  for (const auto& evaluation : pending) evaluation->Finish("null");
}

void WndPluginWebview::DetachBridge() {
  if (m_pPage == nullptr) return;
  // Keeps later documents from getting the bridge; the page and the channel object themselves last
  // until DestroyWebView.
  m_pPage->scripts().clear();
  if (m_pChannel != nullptr) {
    for (PluginPageChannelObject* object : m_channelObjects) m_pChannel->deregisterObject(object);
  }
  m_pPage->setWebChannel(nullptr);
}
