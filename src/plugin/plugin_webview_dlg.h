// CPluginWebviewDlg, the logic of a plug-in component's web-page view: it binds the component's
// runtime to the page (dom_get, dom_set and ui_emit), hands page events and host messages to the
// view script one at a time in arrival order, and sends events to the page.
//
// All of a runtime's Lua code runs on the main thread, so the view's work queue is a serial queue
// on the main thread: nothing runs beside it, and closing the view never waits for it. Work carries
// the epoch of its queuing and is dropped once the view has closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"

class CPluginComponent;
class PluginWebviewView;

class CPluginWebviewDlg : public CWnd {
 public:
  // Main thread. component may be null (a window opened without one shows nothing).
  CPluginWebviewDlg(CPluginComponent* component, PluginWebviewView& view);
  // Main thread: clears ready, unbinds the runtime, ends waiting evaluations with "null", drops the
  // queued work and takes the bridge off the web view.
  ~CPluginWebviewDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}

  void SetPagePath(const std::string& path) { m_strPagePath = path; }
  void SetViewScriptPath(const std::string& path) { m_strViewScriptPath = path; }
  void SetWindowIndex(int index) { m_nWindowIndex = index; }
  int GetWindowIndex() const { return m_nWindowIndex; }
  CPluginComponent* GetComponent() const { return m_pComponent; }
  // Main thread: theme and bridge scripts, binding, the view script, then the page.
  void InitWebViewControl();
  // Main thread: a message the page posted to "host" or "rpc", as JSON text. Only an object of type
  // "ui.event" is taken; it goes to the view script as (name, payload text).
  void OnPageMessage(const std::string& bodyJson);
  // Any thread: the text goes to the view script as the event "host_msg".
  void PostHostMessage(const std::string& text);

  // The bound functions. ui_emit sends the page a "ui.emit" message; dom_get reads the property of
  // the first element matching the selector ("" when there is none); dom_set writes it.
  void EmitToPage(const std::string& event, const std::string& payload);
  // Main thread: the views whose logic exists, in the order they opened.
  static std::vector<CPluginWebviewDlg*> LiveDialogs();

 private:
  struct Bridge;

  CPluginComponent* m_pComponent;
  std::string m_strPagePath;
  std::string m_strViewScriptPath;
  int m_nWindowIndex = -1;
  std::shared_ptr<Bridge> m_pBridge;  // shared with work queued for the view and the bound functions
};
