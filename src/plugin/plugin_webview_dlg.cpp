// The logic of a plug-in component's web-page view.
#include "plugin/plugin_webview_dlg.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include <nlohmann/json.hpp>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/status_log.h"
#include "platform/main_thread.h"
#include "plugin/plugin_component.h"
#include "plugin/plugin_lua.h"
#include "plugin/plugin_webview_bridge.h"
#include "plugin/plugin_webview_view.h"

namespace {

std::vector<CPluginWebviewDlg*>& LiveList() {
  static std::vector<CPluginWebviewDlg*> live;  // main thread only
  return live;
}

}  // namespace

// What outlives the dialog: its state flags, the work queue, and the view while the dialog lives.
struct CPluginWebviewDlg::Bridge {
  struct Work {
    uint64_t epoch;
    std::string name;
    std::string payload;
  };

  std::atomic<bool> ready{false};
  std::atomic<uint64_t> epoch{0};
  std::atomic<bool> accepting{true};
  // Main thread; null once the dialog is destroyed.
  CPluginWebviewDlg* dlg = nullptr;
  PluginWebviewView* view = nullptr;
  PluginLua* runtime = nullptr;

  std::mutex queueLock;  // guards queue
  std::deque<Work> queue;
  bool draining = false;  // main thread

  static void Queue(const std::shared_ptr<Bridge>& bridge, Work work) {
    {
      std::lock_guard lock(bridge->queueLock);
      bridge->queue.push_back(std::move(work));
    }
    platform::RunOnMain([bridge] { Drain(*bridge); });
  }

  // Main thread: one piece of work at a time. A piece that waits for the page (dom_get) lets the
  // main loop run; a drain started meanwhile leaves the rest to this one.
  static void Drain(Bridge& bridge) {
    if (bridge.draining) return;
    bridge.draining = true;
    for (;;) {
      Work work;
      {
        std::lock_guard lock(bridge.queueLock);
        if (bridge.queue.empty()) break;
        work = std::move(bridge.queue.front());
        bridge.queue.pop_front();
      }
      if (!bridge.ready || bridge.epoch != work.epoch || bridge.runtime == nullptr) continue;
      std::string error;
      const bool handled = bridge.runtime->DispatchUiEvent(work.name, work.payload, &error);
      // The view may have closed while the handler ran.
      if (!handled && !error.empty() && bridge.ready && bridge.epoch == work.epoch && bridge.dlg != nullptr) {
        const nlohmann::json payload{{"message", error}};
        bridge.dlg->EmitToPage("lua.error", payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      }
    }
    bridge.draining = false;
  }

  // The JSON text of the script's result; "null" when the view is not ready or gone. Touches nothing
  // of the dialog after the wait, which may outlast it.
  static std::string Evaluate(const std::shared_ptr<Bridge>& bridge, const std::string& script) {
    if (!bridge->ready) return "null";
    if (platform::IsMainThread()) {
      PluginWebviewView* view = bridge->view;
      return view != nullptr ? view->EvaluateForResult(script) : std::string("null");
    }
    std::string result = "null";
    platform::RunOnMainSync([&] {
      if (bridge->ready && bridge->view != nullptr) result = bridge->view->EvaluateForResult(script);
    });
    return result;
  }
  static std::string DomGet(const std::shared_ptr<Bridge>& bridge, const std::string& selector,
                            const std::string& property) {
    if (!bridge->ready) return std::string();
    return PluginDomGetText(Evaluate(bridge, PluginDomGetScript(selector, property)));
  }
  static void DomSet(const std::shared_ptr<Bridge>& bridge, const std::string& selector, const std::string& property,
                     const std::string& value) {
    if (bridge->ready) Evaluate(bridge, PluginDomSetScript(selector, property, value));
  }
};

CPluginWebviewDlg::CPluginWebviewDlg(CPluginComponent* component, PluginWebviewView& view)
    : m_pComponent(component), m_pBridge(std::make_shared<Bridge>()) {
  m_pBridge->dlg = this;
  m_pBridge->view = &view;
  m_pBridge->runtime = component != nullptr ? &component->Runtime() : nullptr;
  LiveList().push_back(this);
}

CPluginWebviewDlg::~CPluginWebviewDlg() {
  Bridge& bridge = *m_pBridge;
  bridge.ready = false;
  ++bridge.epoch;
  if (bridge.runtime != nullptr) {
    bridge.runtime->dom_get = nullptr;
    bridge.runtime->dom_set = nullptr;
    bridge.runtime->ui_emit = nullptr;
  }
  bridge.accepting = false;
  {
    std::lock_guard lock(bridge.queueLock);
    bridge.queue.clear();
  }
  if (bridge.view != nullptr) {
    bridge.view->CancelEvaluations();
    bridge.view->DetachBridge();
  }
  bridge.view = nullptr;
  bridge.dlg = nullptr;
  std::erase(LiveList(), this);
}

std::vector<CPluginWebviewDlg*> CPluginWebviewDlg::LiveDialogs() { return LiveList(); }

void CPluginWebviewDlg::InitWebViewControl() {
  PluginWebviewView* view = m_pBridge->view;
  if (view == nullptr || m_pComponent == nullptr) return;
  std::string themeFolder;
  GetResourcePath("000_misc", themeFolder);
  if (DirExists(themeFolder)) {
    // The style sheet goes in as text: the page may read no file outside its component.
    view->AddUserScript(PluginThemeClassScript(), true);
    std::string css;
    if (ReadTextFile(themeFolder + "/norvex-theme.css", css)) view->AddUserScript(PluginThemeStyleScript(css), true);
    view->SetDrawsBackground(false);
  }
  view->InstallBridge(PluginBridgeScript());

  std::shared_ptr<Bridge> bridge = m_pBridge;
  PluginLua& runtime = m_pComponent->Runtime();
  runtime.dom_get = [bridge](const std::string& selector, const std::string& property) {
    return Bridge::DomGet(bridge, selector, property);
  };
  runtime.dom_set = [bridge](const std::string& selector, const std::string& property, const std::string& value) {
    Bridge::DomSet(bridge, selector, property, value);
  };
  runtime.ui_emit = [bridge](const std::string& event, const std::string& payload) {
    platform::RunOnMainSync([&] {
      if (bridge->ready && bridge->dlg != nullptr) bridge->dlg->EmitToPage(event, payload);
    });
  };
  m_pBridge->ready = true;

  std::string error;
  if (!runtime.RunViewScript(m_strViewScriptPath, error)) AddStatus(error.c_str(), true);
  // The view script may have closed the window.
  if (bridge->ready && bridge->view != nullptr) bridge->view->LoadPage(m_strPagePath, m_pComponent->Folder());
}

void CPluginWebviewDlg::OnPageMessage(const std::string& bodyJson) {
  const nlohmann::json body = nlohmann::json::parse(bodyJson, nullptr, false);
  std::string name;
  std::string payload;
  if (body.is_discarded() || !ReadPluginPageMessage(body, name, payload)) return;
  if (!m_pBridge->accepting || !m_pBridge->ready) return;
  Bridge::Queue(m_pBridge, {m_pBridge->epoch, std::move(name), std::move(payload)});
}

void CPluginWebviewDlg::PostHostMessage(const std::string& text) {
  if (!m_pBridge->ready) return;
  Bridge::Queue(m_pBridge, {m_pBridge->epoch, "host_msg", text});
}

void CPluginWebviewDlg::EmitToPage(const std::string& event, const std::string& payload) {
  if (!m_pBridge->ready || m_pBridge->view == nullptr) return;
  const std::string script = PluginEmitScript(PluginUiEmitMessage(event, payload));
  const uint64_t epoch = m_pBridge->epoch;
  std::shared_ptr<Bridge> bridge = m_pBridge;
  platform::RunOnMain([bridge, epoch, script] {
    if (bridge->ready && bridge->epoch == epoch && bridge->view != nullptr) bridge->view->EvaluateScript(script);
  });
}
