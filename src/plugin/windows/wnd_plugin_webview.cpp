// The window of a plug-in component's web-page view.
#include "plugin/windows/wnd_plugin_webview.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "core/message_box.h"
#include "core/status_log.h"
#include "core/windows/window_registry_host.h"
#include "plugin/plugin_component.h"
#include "plugin/plugin_page_file.h"
#include "plugin/plugin_webview_bridge.h"

// One evaluation that a caller waits for; shared with the page's callback, which may come after the
// window is gone or never.
struct WndPluginWebview::PendingEvaluation {
  bool done = false;
  std::string result = "null";
  QEventLoop* loop = nullptr;
  void Finish(std::string text) {
    // The first answer wins. If CancelEvaluations has already stored "null", a late answer from
    // the page changes nothing and does not touch the loop.
    if (done) return;
    done = true;
    result = std::move(text);
    if (loop != nullptr) loop->quit();
  }
};

WndPluginWebview::WndPluginWebview(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndPluginWebview::~WndPluginWebview() {
  // The logic goes first because its destructor still calls this window and the surface. Waiting
  // evaluations are ended next, and the surface goes last. After doClose or fullRemove the first
  // step finds nothing to destroy.
  DestroyDlg();
  CancelEvaluations();
  m_pSurface.reset();
}

void WndPluginWebview::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  const std::string autosaveName = PluginWebviewAutosaveName(m_strPluginID ? &*m_strPluginID : nullptr);
  // Without a saved frame: the visible screen less 120 each way, within 640x400 and 980x720, its
  // top-left corner 100 in from the screen's.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect visible = screen != nullptr ? screen->availableGeometry() : QRect();
  // A 1024x768 area gives 904x648. A 1920x1080 area would give 1800x960 and is cut to 980x720.
  // With no screen the rectangle is empty, -120 is raised to 640x400, and the corner is at
  // 100,100.
  const int width = std::clamp(visible.width() - 120, 640, 980);
  const int height = std::clamp(visible.height() - 120, 400, 720);
  w->setFrame(QRect(visible.left() + 100, visible.top() + 100, width, height), false);
  w->setFrameAutosaveName(autosaveName);
  setFullClose(true);

  PluginWebSurfaceServices services;
  services.resolveFile = ResolvePluginPageFile;
  services.alert = [](const std::string& message) {
    MessageBox("JavaScript alert", message.c_str(), MessageBoxStyle::kInfo);
  };
  std::string error;
  m_pSurface = CreatePluginWebSurface(services, &error);
  // Without a surface the window stays open but empty and has no logic. The view methods below
  // test m_pSurface for this case.
  if (!m_pSurface) {
    AddStatus(("The web engine could not be loaded: " + error).c_str(), true);
    return;
  }
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pSurface->widget());

  // The logic gets this window as its view, so the surface must be in place before it; without
  // one, calls such as AddUserScript and LoadPage are dropped.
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

void WndPluginWebview::doClose() {
  DestroyDlg();
  MyWindowController::doClose();
}

void WndPluginWebview::fullRemove() {
  DestroyDlg();
  doFullClose();
}

void WndPluginWebview::AddUserScript(const std::string& source, bool mainFrameOnly) {
  if (m_pSurface) m_pSurface->addUserScript(QString::fromStdString(source), mainFrameOnly);
}

void WndPluginWebview::InstallBridge(const std::string& bridgeScript) {
  if (!m_pSurface) return;
  // The channel's callback holds only a weak pointer, as a message may arrive after the window is
  // deleted or its logic destroyed.
  QPointer<WndPluginWebview> self(this);
  m_pSurface->installChannel(QString::fromStdString(bridgeScript), [self](const std::string& message) {
    if (self && self->m_pDlgPluginWebview) self->m_pDlgPluginWebview->OnPageMessage(message);
  });
}

void WndPluginWebview::SetDrawsBackground(bool draws) {
  if (m_pSurface) m_pSurface->setDrawsBackground(draws);
}

void WndPluginWebview::LoadPage(const std::string& pagePath, const std::string& componentFolder) {
  if (!m_pSurface) return;
  // Compares the paths as text, without reading the disk: page "/p/web/ui/index.html" in folder
  // "/p/web" gives "ui/index.html". generic_string keeps forward slashes on every platform.
  const std::filesystem::path inFolder = std::filesystem::path(pagePath).lexically_relative(componentFolder);
  m_pSurface->load(componentFolder, inFolder.generic_string());
}

void WndPluginWebview::EvaluateScript(const std::string& script) {
  if (m_pSurface) m_pSurface->runJavaScript(QString::fromStdString(script), nullptr);
}

std::string WndPluginWebview::EvaluateForResult(const std::string& script) {
  if (!m_pSurface) return "null";
  auto pending = std::make_shared<PendingEvaluation>();
  m_pending.push_back(pending);
  m_pSurface->runJavaScript(QString::fromStdString(script), [pending](const QVariant& value) {
    // Only a string counts as a result. A script that yields the number 5 gives "null", so a
    // script must turn its value into a string itself.
    pending->Finish(value.typeId() == QMetaType::QString ? value.toString().toStdString() : std::string("null"));
  });
  // The callback may already have run inside runJavaScript. It found no loop to quit then, so
  // starting one now would wait for a quit that has already been missed.
  if (!pending->done) {
    // This window may be closed and deleted while the loop runs.
    QPointer<WndPluginWebview> self(this);
    QEventLoop loop;
    pending->loop = &loop;
    loop.exec();
    pending->loop = nullptr;
    // After CancelEvaluations the list no longer holds this entry and the erase finds nothing. The
    // result is read from the shared object, which outlives the window.
    if (self) std::erase(self->m_pending, pending);
  } else {
    std::erase(m_pending, pending);
  }
  return pending->result;
}

void WndPluginWebview::CancelEvaluations() {
  std::vector<std::shared_ptr<PendingEvaluation>> pending;
  // Empties the member list first, then ends each wait. Finish only asks a loop to quit; the
  // waiting EvaluateForResult resumes once control returns to its loop.
  pending.swap(m_pending);
  for (const auto& evaluation : pending) evaluation->Finish("null");
}

void WndPluginWebview::DetachBridge() {
  if (m_pSurface) m_pSurface->detachChannel();
}
