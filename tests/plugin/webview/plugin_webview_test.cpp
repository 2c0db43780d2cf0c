// A plug-in component's web-page view in the real program, on the web engine under the offscreen
// platform: the page and the view script exchange events both ways, Lua reads and writes the page,
// other parts of the program reach the page's Lua side, and the page reads only its own files.
//
// The web engine starts once per process: every test here shares one application object.
#include <QApplication>
#include <QPointer>
#include <QDesktopServices>
#include <QUrl>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "platform/main_thread.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_test_folders.h"
#include "plugin/plugin_webview_dlg.h"
#include "plugin/windows/plugin_web_surface.h"
#include "plugin/windows/wnd_plugin_webview.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Every character the page literal escapes, and a few it keeps.
const std::string kAwkwardText = "tab\there \"double\" 'single' back\\slash\nnext line\r\xc3\xa9 </script>";

// Records the links the page hands to the desktop's browser.
class BrowserProbe : public QObject {
  Q_OBJECT

 public:
  std::vector<std::string> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

class PluginWebviewTest : public NorvexTest {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium refuses to run as root inside its sandbox (CI runs as root).
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    PreparePluginWebviews();
    static int argc = 1;
    static char name[] = "norvex";
    static char* argv[] = {name, nullptr};
    s_app = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete s_app;
    s_app = nullptr;
  }
  void SetUp() override {
    SetProcessArguments(std::vector<std::string>{"norvex"});
    backend_ = std::make_unique<platform::QtMainBackend>();
    norvex_ = std::make_unique<Norvex>();
    norvex().windowClasses().Register("WndStatus", Factory<ProbeStatusController>());
    norvex().windowClasses().Register("WndPluginWebview", [](const std::string& name) {
      return std::make_unique<WndPluginWebview>(name);
    });
    QDesktopServices::setUrlHandler("https", &browser_, "open");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("https");
    norvex_.reset();
    Flush();
    backend_.reset();
    SetProcessArguments(std::vector<std::string>{});
  }

  // The probe plug-in: a view component and a sibling component, a file outside both and a link
  // from the view's folder to it.
  void WriteProbePlugin() {
    const fs::path plugin = appData_.dir() / "plugins" / "probe";
    plugintest::WritePlugin(plugin, plugintest::Manifest("Web Probe", 77),
                            {{.folder = "view", .label = "Open Probe", .hasGui = true, .script = ""},
                             {.folder = "other", .menu = false, .label = "Other", .hasGui = false, .script = ""}});
    const fs::path view = plugin / "view";
    const fs::path outside = appData_.dir() / "outside.js";
    plugintest::WriteFile(outside, "window.outsideRan = true;");
    plugintest::WriteFile(plugin / "other" / "ui" / "secret.js", "window.secretRan = true;");
    plugintest::WriteFile(view / "ui" / "own.js", "window.ownRan = true;");
    fs::create_symlink(outside, view / "ui" / "link.js");
    plugintest::WriteFile(view / "ui" / "index.html",
                          "<!doctype html><html><head><meta charset=\"utf-8\"><script src=\"app.js\"></script></head><body>"
                          "<div id=\"out\">0</div><input id=\"inp\" value=\"abc\" maxlength=\"7\">"
                          "<div id=\"box\"></div><a id=\"away\" href=\"https://example.invalid/away\">away</a>"
                          "</body></html>");
    const std::string outsideUrl = QUrl::fromLocalFile(QString::fromStdString(outside.string())).toString().toStdString();
    plugintest::WriteFile(
        view / "ui" / "app.js",
        "var awkward = " + nlohmann::json(kAwkwardText).dump() + ";\n"
        "nv.on('greet', function (p) { nv.emit('echo', p); });\n"
        "nv.on('raw', function (p) { nv.emit('raw_back', p); nv.emit('raw_same', p === awkward); });\n"
        "nv.on('lua.error', function (p) { nv.emit('error_seen', p.message); });\n"
        "nv.on('alert_me', function (p) { alert(p); nv.emit('alerted', true); });\n"
        "nv.on('go_away', function () { document.getElementById('away').click(); nv.emit('still_here', location.href); });\n"
        "Object.defineProperty(HTMLDivElement.prototype, 'slowValue', {get: function () {\n"
        "  var end = Date.now() + 1500; while (Date.now() < end) {} return 7; }});\n"
        "function probe(src) {\n"
        "  return new Promise(function (done) {\n"
        "    var s = document.createElement('script');\n"
        "    s.src = src; s.onload = function () { done('ok'); }; s.onerror = function () { done('fail'); };\n"
        "    document.head.appendChild(s);\n"
        "  });\n"
        "}\n"
        "window.addEventListener('load', function () {\n"
        "  nv.emit('num', 5);\n"
        "  nv.emit('obj', {a: [1, 'x'], b: {c: null}});\n"
        "  nv.emit('none');\n"
        "  nv.emit('text', awkward);\n"
        "  nv.emit('nohandler', 1);\n"
        "  Promise.all([probe('own.js'), probe('../other/ui/secret.js'), probe('/../other/ui/secret.js'),\n"
        "               probe('link.js'), probe('" + outsideUrl + "')]).then(function (r) {\n"
        "    nv.emit('probes', r.join(','));\n"
        "  });\n"
        "});\n");
    plugintest::WriteFile(view / "scripts" / "plugin.lua",
                          "got = {}\n"
                          "for _, name in ipairs({'num', 'obj', 'none', 'text', 'echo', 'raw_back', 'raw_same',\n"
                          "                       'error_seen', 'probes', 'host_msg', 'late', 'alerted',\n"
                          "                       'still_here'}) do\n"
                          "  on_ui_event(name, function (payload) got[name] = payload end)\n"
                          "end\n");
  }
  // got[key] of the view script, or none.
  std::optional<std::string> Got(PluginLua& runtime, const char* key) {
    lua_State* L = runtime.State();
    lua_getglobal(L, "got");
    std::optional<std::string> value;
    if (lua_istable(L, -1) && lua_getfield(L, -1, key) == LUA_TSTRING) value = lua_tostring(L, -1);
    lua_settop(L, 0);
    return value;
  }
  bool WaitFor(PluginLua& runtime, const char* key) {
    return PumpUntil([&] { return Got(runtime, key).has_value(); }, 60);
  }
  // Runs a chunk in the runtime; its error text, or "" when it ran.
  std::string Run(PluginLua& runtime, const std::string& chunk) {
    lua_State* L = runtime.State();
    std::string error;
    if (luaL_dostring(L, chunk.c_str()) != LUA_OK) error = lua_tostring(L, -1);
    lua_settop(L, 0);
    return error;
  }
  // The value of an expression in the page, through the web engine itself.
  nlohmann::json PageValue(WndPluginWebview& wnd, const std::string& expression) {
    return nlohmann::json::parse(wnd.EvaluateForResult("JSON.stringify(" + expression + ")"), nullptr, false);
  }
  WndPluginWebview* OnlyView() {
    const auto live = CPluginWebviewDlg::LiveDialogs();
    if (live.size() != 1) return nullptr;
    return dynamic_cast<WndPluginWebview*>(live[0]->GetWnd());
  }

  inline static QApplication* s_app = nullptr;
  BrowserProbe browser_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(PluginWebviewTest, ThePageAndTheViewScriptTalkBothWaysAndThePageReadsOnlyItsOwnFiles) {
  WriteProbePlugin();
  core().OnStartTimer();
  bool found = false;
  ASSERT_TRUE(core().GetPluginManager()->StartComponentByName("Web Probe", 77, &found));
  CPluginComponent* view = nullptr;
  for (const auto& component : core().GetPluginManager()->Plugins()[0]->Components()) {
    if (component->Values().has_gui) view = component.get();
  }
  ASSERT_NE(view, nullptr);
  PluginLua& lua = view->Runtime();
  WndPluginWebview* wnd = OnlyView();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->windowTitle().toStdString(), "Open Probe view");
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "pluginwebview.v1.WebProbe---770");

  // Page to Lua: the payload texts, and the page's own files load while the others do not.
  ASSERT_TRUE(WaitFor(lua, "probes")) << "the page never reported its loads";
  EXPECT_EQ(Got(lua, "probes"), "\"ok,fail,fail,fail,fail\"") << "own file, sibling twice, link out, file URL";
  EXPECT_EQ(Got(lua, "num"), "5");
  EXPECT_EQ(Got(lua, "obj"), R"({"a":[1,"x"],"b":{"c":null}})");
  EXPECT_EQ(Got(lua, "none"), "null");
  EXPECT_EQ(nlohmann::json::parse(Got(lua, "text").value_or("0")), kAwkwardText);
  // An event without a handler comes back to the page as "lua.error".
  ASSERT_TRUE(WaitFor(lua, "error_seen"));
  EXPECT_EQ(Got(lua, "error_seen"), "\"no handler for 'nohandler'\"");

  // Lua to the page: a text that is no JSON arrives as a JSON string; the awkward text unchanged.
  EXPECT_EQ(Run(lua, "host.ui.emit('greet', 'hello')"), "");
  ASSERT_TRUE(WaitFor(lua, "echo"));
  EXPECT_EQ(Got(lua, "echo"), "\"hello\"");
  EXPECT_EQ(Run(lua, "host.ui.emit('raw', " + nlohmann::json(kAwkwardText).dump() + ")"), "");
  ASSERT_TRUE(WaitFor(lua, "raw_same"));
  EXPECT_EQ(Got(lua, "raw_same"), "true");
  EXPECT_EQ(nlohmann::json::parse(Got(lua, "raw_back").value_or("0")), kAwkwardText);

  // Lua reads and writes the page.
  EXPECT_EQ(Run(lua, "dom_set('#out', 'textContent', '42')\n"
                     "dom_set('#box', 'hidden', 'true')\n"
                     "v = host.ui.dom_get('#inp', 'value')\n"
                     "n = dom_get('#nothing', 'id')\n"
                     "m = dom_get('#inp', 'maxLength')\n"
                     "t = dom_get('#out', 'textContent')\n"
                     "got.dom = table.concat({v, '[' .. n .. ']', m, t}, ' ')"),
            "");
  EXPECT_EQ(Got(lua, "dom"), "abc [] 7 42");
  // Checked by the web engine itself; the theme's class and style sheet are there too.
  EXPECT_EQ(PageValue(*wnd, "[document.getElementById('out').textContent, document.getElementById('box').hidden, "
                            "document.documentElement.classList.contains('norvex-theme'), "
                            "getComputedStyle(document.documentElement).getPropertyValue('--nv-accent').trim() !== '']"),
            nlohmann::json::parse(R"(["42", true, true, true])"));

  // Another part of the program reaches the page's Lua side; a message of another type is ignored.
  core().GetPluginManager()->HostMessagePoster()("Web Probe", 77, "<type>toast</type><msg>sent</msg>");
  ASSERT_TRUE(WaitFor(lua, "host_msg"));
  EXPECT_EQ(Got(lua, "host_msg"), "<type>toast</type><msg>sent</msg>");
  wnd->getDlgPluginWebview()->OnPageMessage(R"({"type":"ui.click","name":"late","payload":1})");

  // An alert of the page; a link away from the component opens in the browser, not in the view.
  EXPECT_EQ(Run(lua, "host.ui.emit('alert_me', 'from the page')"), "");
  ASSERT_TRUE(WaitFor(lua, "alerted"));
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "JavaScript alert");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "from the page");
  EXPECT_EQ(Run(lua, "host.ui.emit('go_away', 'null')"), "");
  ASSERT_TRUE(WaitFor(lua, "still_here"));
  EXPECT_TRUE(PumpUntil([&] { return !browser_.opened.empty(); }, 10));
  EXPECT_EQ(browser_.opened, std::vector<std::string>{"https://example.invalid/away"});
  EXPECT_EQ(Got(lua, "still_here"), "\"nvplugin://component/ui/index.html\"");

  // An event queued just before the window closes never reaches Lua; the bridge is unbound.
  wnd->getDlgPluginWebview()->OnPageMessage(R"({"type":"ui.event","name":"late","payload":"x"})");
  wnd->RequestClose();
  Flush();
  PumpUntil([] { return false; }, 0.3);
  EXPECT_FALSE(Got(lua, "late").has_value());
  EXPECT_TRUE(CPluginWebviewDlg::LiveDialogs().empty());
  EXPECT_EQ(Run(lua, "got.after = dom_get('#out', 'textContent')"), "");
  EXPECT_EQ(Got(lua, "after"), "");
  EXPECT_NE(Run(lua, "host.ui.dom_get('#out', 'textContent')").find("dom_get not bound"), std::string::npos);

  // Opening it again makes one new window under the same key, with a fresh page.
  ASSERT_TRUE(core().GetPluginManager()->StartComponentByName("Web Probe", 77, &found));
  ASSERT_TRUE(core().GetPluginManager()->StartComponentByName("Web Probe", 77, &found));
  wnd = OnlyView();
  ASSERT_NE(wnd, nullptr) << "a second start replaces the window";
  EXPECT_EQ(wnd->getDlgPluginWebview()->GetWindowIndex(), 0);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "pluginwebview.v1.WebProbe---770");
  ASSERT_TRUE(WaitFor(lua, "num"));
}

TEST_F(PluginWebviewTest, ClosingTheViewWhileLuaWaitsForThePageEndsTheWaitWithNothing) {
  WriteProbePlugin();
  core().OnStartTimer();
  bool found = false;
  ASSERT_TRUE(core().GetPluginManager()->StartComponentByName("Web Probe", 77, &found));
  WndPluginWebview* wnd = OnlyView();
  ASSERT_NE(wnd, nullptr);
  PluginLua& lua = wnd->getDlgPluginWebview()->GetComponent()->Runtime();
  ASSERT_TRUE(WaitFor(lua, "num"));

  // The page takes 1.5 s to answer; the close queued before the call runs while Lua waits.
  QPointer<WndPluginWebview> closing(wnd);
  platform::RunOnMain([closing] {
    if (closing) closing->RequestClose();
  });
  EXPECT_EQ(Run(lua, "got.slow = '[' .. dom_get('#out', 'slowValue') .. ']'"), "");
  EXPECT_EQ(Got(lua, "slow"), "[]");
  EXPECT_TRUE(CPluginWebviewDlg::LiveDialogs().empty());
  Flush();
  EXPECT_TRUE(closing.isNull());
}

TEST_F(PluginWebviewTest, AViewScriptThatFailsLogsItsErrorAndThePageStillLoads) {
  const fs::path plugin = appData_.dir() / "plugins" / "broken";
  plugintest::WritePlugin(plugin, plugintest::Manifest("Broken", 5),
                          {{.folder = "view", .label = "Broken", .hasGui = true, .script = ""}});
  plugintest::WriteFile(plugin / "view" / "scripts" / "plugin.lua", "on_ui_event('x', function() end\n");
  plugintest::WriteFile(plugin / "view" / "ui" / "index.html",
                        "<!doctype html><html><body><div id=\"out\">loaded</div></body></html>");
  core().OnStartTimer();
  bool found = false;
  ASSERT_TRUE(core().GetPluginManager()->StartComponentByName("Broken", 5, &found));
  WndPluginWebview* wnd = OnlyView();
  ASSERT_NE(wnd, nullptr);
  auto* status = dynamic_cast<ProbeStatusController*>(norvex().getWndStatus());
  ASSERT_NE(status, nullptr);
  ASSERT_FALSE(status->lines.empty());
  EXPECT_NE(status->lines.back().find("plugin.lua:2:"), std::string::npos) << status->lines.back();
  PluginLua& lua = wnd->getDlgPluginWebview()->GetComponent()->Runtime();
  EXPECT_TRUE(PumpUntil([&] {
    Run(lua, "got = {text = dom_get('#out', 'textContent')}");
    return Got(lua, "text") == "loaded";
  }, 60)) << "the page loads and Lua reads it";
}

}  // namespace
}  // namespace windowtest

#include "plugin_webview_test.moc"
