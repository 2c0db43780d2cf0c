/*
 * Exercises the runtime that runs plug-in scripts: option reading, waits and completions, page
 * events, what a script may load, its limits, and how errors are reported. A typical test writes
 * Lua code to a temporary file, runs it, and then reads Lua globals or the recorded status lines.
 * Queued callbacks run only when the test's own thread processes the main loop, so such tests
 * drain it before they check. Tests of limits set the interactive mode first, because it decides
 * whether a limit stops the script or asks the user. Where scripts must not affect one another,
 * the runtime is replaced between them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/interactive_mode.h"
#include "core/message_box.h"
#include "platform/child_process.h"
#include "plugin/lua_cb_holder.h"
#include "plugin/plugin_option_readers.h"
#include "plugin/plugin_lua_fixture.h"
#include "support/recording_message_box.h"

namespace plugintest {
namespace {

using namespace std::chrono_literals;

// Reads in binary mode so that the comparison of the API reference covers line endings as well.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// read_opts(options) -> Mode_Bias, Index, Flag, Scale, Name, each starting from a known value.
int ReadOptions(lua_State* L) {
  // The starting values are ones that a reader would not produce for an absent key by clearing it,
  // so a 7 or "unchanged" in the result means that the variable was left alone.
  int bias = 7;
  int index = 7;
  bool flag = false;
  double scale = 0.5;
  std::string name = "unchanged";
  ReadOptInt(L, 1, "Mode_Bias", bias);
  // The last argument is an offset added to a number that was given, which turns Lua's counting
  // from 1 into counting from 0: 1 becomes 0. It is not applied to an absent key, where the result
  // stays 7.
  ReadOptInt(L, 1, "Index", index, -1);
  ReadOptBool(L, 1, "Flag", flag);
  ReadOptDouble(L, 1, "Scale", scale);
  ReadOptString(L, 1, "Name", name);
  // In lua_pushfstring %f writes a number the way Lua does, so the expected texts hold 0.5 and 3.0
  // and not six decimals.
  lua_pushfstring(L, "%d %d %s %f %s", bias, index, flag ? "true" : "false", scale, name.c_str());
  return 1;
}

TEST_F(PluginLuaTest, OptionReadersStoreTheRightKindsAndNameTheKeyOfAWrongOne) {
  lua::PushFunction(runtime_->State(), ReadOptions);
  lua_setglobal(runtime_->State(), "read_opts");
  struct Case {
    const char* options;
    const char* result;
  };
  // Halves are rounded away from zero: 2.5 gives 3, -2.5 gives -3, and 2.4999 gives 2. A nil in
  // place of the table counts as a table without keys. There is no conversion between kinds: the
  // text '2' is refused as a number and 1 is refused as a boolean, although Lua itself would often
  // accept them.
  const Case cases[] = {
      {"{}", "7 7 false 0.5 unchanged"},
      {"nil", "7 7 false 0.5 unchanged"},
      {"{Mode_Bias = 2.5}", "3 7 false 0.5 unchanged"},
      {"{Mode_Bias = -2.5}", "-3 7 false 0.5 unchanged"},
      {"{Mode_Bias = 4}", "4 7 false 0.5 unchanged"},
      {"{Mode_Bias = 2.4999}", "2 7 false 0.5 unchanged"},
      {"{Index = 1}", "7 0 false 0.5 unchanged"},
      {"{Index = 2.5}", "7 2 false 0.5 unchanged"},
      {"{Flag = true, Scale = 3, Name = 'x'}", "7 7 true 3.0 x"},
      {"{Mode_Bias = '2'}", "lua: error: Expected number for 'Mode_Bias'"},
      {"{Scale = '1.5'}", "lua: error: Expected number for 'Scale'"},
      {"{Flag = 1}", "lua: error: Expected boolean for 'Flag'"},
      {"{Name = 5}", "lua: error: Expected string for 'Name'"},
  };
  for (const Case& c : cases) {
    // When the call fails, r holds the error message instead of the result, so one column of
    // expected texts serves both outcomes.
    ASSERT_TRUE(Run(std::string("local ok, r = pcall(read_opts, ") + c.options + ") result = r")) << c.options;
    EXPECT_EQ(Global("result"), c.result) << c.options;
  }
}

TEST_F(PluginLuaTest, ASignalBeforeTheWaitIsLostAndALaterOneEndsIt) {
  // No wait has begun yet, so this signal has nothing to end and must not be kept for the next
  // wait.
  runtime_->Signal();
  const uint64_t first = runtime_->BeginWait();
  EXPECT_EQ(first, 1u);
  EXPECT_FALSE(runtime_->WaitForSignal(first, 20ms)) << "the early signal must not end the wait";

  // The wait has to begin before the worker starts. Otherwise the worker's signal could come first
  // and be lost like the one above.
  const uint64_t second = runtime_->BeginWait();
  EXPECT_EQ(second, 2u);
  std::thread worker([this] { runtime_->Signal(); });
  // The 30 seconds are only an upper bound for a slow machine; the signal normally ends the wait
  // long before.
  EXPECT_TRUE(runtime_->WaitForSignal(second, 30s));
  worker.join();

  // A wait on a runtime that is gone ends at once.
  const std::shared_ptr<PluginLuaChannel> channel = runtime_->Channel();
  const uint64_t third = channel->BeginWait();
  runtime_.reset();
  // The channel is shared and outlives the runtime. The hour makes the outcome plain: if the
  // destruction of the runtime did not end the wait, the test would hang here.
  EXPECT_FALSE(channel->WaitForSignal(third, 1h));
}

TEST_F(PluginLuaTest, CompletionsRunInOrderAndOneThatThrowsDoesNotStopTheNext) {
  std::vector<int> ran;
  runtime_->QueueCompletion([&] { ran.push_back(1); });
  runtime_->QueueCompletion([&] {
    ran.push_back(2);
    throw std::runtime_error("completion failed");
  });
  runtime_->QueueCompletion([&] { ran.push_back(3); });
  // Called directly, without the main loop, this empties the queue in one go, including the entry
  // after the one that throws.
  runtime_->RunQueuedCompletions();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  runtime_->RunQueuedCompletions();
  // Each QueueCompletion also scheduled a task on the main loop. Those three tasks are still there
  // and run now, but they must not run a completion a second time.
  EXPECT_EQ(Drain(), 3) << "one scheduled drain per completion";
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "later drains find the queue empty";
}

TEST_F(PluginLuaTest, CompletionsForADestroyedRuntimeNeverRun) {
  bool ran = false;
  // Two orders are tried: this completion is queued while the runtime lives and loses it before
  // the drain, and the next one is queued through the channel when the runtime is already gone.
  runtime_->QueueCompletion([&] { ran = true; });
  const std::shared_ptr<PluginLuaChannel> channel = runtime_->Channel();
  runtime_.reset();
  channel->QueueCompletion([&] { ran = true; });
  Drain();
  EXPECT_FALSE(ran);
}

TEST_F(PluginLuaTest, CallbacksGetTheFlagAndTextAndTheirErrorsAreLoggedOnlyOnceAViewIsLoaded) {
  // Level 0 in error() leaves out the script's name and line, so the logged text can be compared
  // exactly.
  ASSERT_TRUE(Run("function good(ok, msg) got = tostring(ok) .. ':' .. msg end\n"
                  "function bad(ok, msg) error('callback failed: ' .. msg, 0) end"));
  lua_State* L = runtime_->State();
  // Looks up a global function and wraps it in a holder. The holder is built while the function is
  // on top of the stack, and the pop afterwards leaves the stack as it was.
  const auto holder = [&](const char* name) {
    lua_getglobal(L, name);
    auto h = std::make_shared<LuaCbHolder>(*runtime_, L, -1);
    lua_pop(L, 1);
    return h;
  };
  runtime_->Channel()->QueueCallback(holder("good"), true, "Done");
  runtime_->Channel()->QueueCallback(holder("bad"), false, "first");
  // Counted before the drain, so the comparison shows that the failing callback added no line.
  const size_t linesBefore = status_.Count();
  Drain();
  EXPECT_EQ(Global("got"), "true:Done");
  EXPECT_EQ(status_.Count(), linesBefore) << "before a view script an error is dropped";

  std::string error;
  // What the view script does is of no importance; that one was loaded is what makes the later
  // callback error reach the log.
  ASSERT_TRUE(runtime_->RunViewScript(WriteScript("plugin.lua", "x = 1"), error)) << error;
  runtime_->Channel()->QueueCallback(holder("bad"), false, "second");
  Drain();
  ASSERT_FALSE(status_.Lines().empty());
  EXPECT_EQ(status_.Lines().back().text, "callback failed: second");
  EXPECT_FALSE(status_.Lines().back().wantTimestamp);
}

TEST_F(PluginLuaTest, TheUiTableRaisesWhileUnboundAndPassesTextsOnceBound) {
  for (const char* call : {"host.ui.dom_get('#a', 'value')", "host.ui.dom_set('#a', 'value', 'x')",
                           "host.ui.emit('evt', '{}')"}) {
    ASSERT_TRUE(Run(std::string("ok, err = pcall(function() return ") + call + " end)"));
    // The function's name starts after the 8 characters of "host.ui." and ends before the bracket.
    // For dom_get the bracket is at position 15, which gives 7 characters.
    const std::string name = std::string(call).substr(8, std::string(call).find('(') - 8);
    // The message for emit names the binding ui_emit and not the Lua function, so it needs a case
    // of its own.
    EXPECT_EQ(Global("err"), (name == "emit" ? std::string("ui_emit") : name) + " not bound") << call;
  }
  // Outside a pcall the same error fails the whole script, and its text goes to the status log.
  EXPECT_FALSE(Run("host.ui.dom_get('#a', 'value')"));
  EXPECT_EQ(StatusTexts().back(), "dom_get not bound");

  std::vector<std::string> calls;
  runtime_->dom_get = [&](const std::string& selector, const std::string& property) {
    return selector + "|" + property;
  };
  runtime_->dom_set = [&](const std::string& s, const std::string& p, const std::string& v) {
    calls.push_back(s + "|" + p + "|" + v);
  };
  runtime_->ui_emit = [&](const std::string& e, const std::string& p) { calls.push_back(e + "|" + p); };
  // The arguments are of mixed kinds on purpose. The numbers 5 and 2.5 arrive as their text, while
  // a table and a missing payload arrive as the empty text, hence "#b||2.5" and "evt|".
  ASSERT_TRUE(Run("v = host.ui.dom_get('#a', 5) host.ui.dom_set('#b', {}, 2.5) host.ui.emit('evt')"));
  EXPECT_EQ(Global("v"), "#a|5");
  EXPECT_EQ(calls, (std::vector<std::string>{"#b||2.5", "evt|"}));
}

// Adds a recorder for the events that the runtime sends to the page and a helper that loads code
// as a view script. Tests that need a handler or a dispatcher start with LoadView and then send
// events with DispatchUiEvent.
class PluginViewTest : public PluginLuaTest {
 protected:
  void SetUp() override {
    // The base set-up creates the runtime, so it must run before the recorder is attached to it.
    PluginLuaTest::SetUp();
    runtime_->ui_emit = [this](const std::string& event, const std::string& payload) {
      emitted_.push_back({event, payload});
    };
  }
  // Returns whether the view script ran, and keeps the text of the last load in viewError_, which
  // is replaced on each call.
  bool LoadView(const std::string& code) {
    std::string error;
    const bool ok = runtime_->RunViewScript(WriteScript("plugin.lua", code), error);
    viewError_ = error;
    return ok;
  }
  std::vector<std::pair<std::string, std::string>> emitted_;
  std::string viewError_;
};

TEST_F(PluginViewTest, PageEventsReachTheirHandlersAndAMissingOneIsWarnedAbout) {
  ASSERT_TRUE(LoadView("on_ui_event('click', function(p) got = p end)\n"
                       "empty_dom = dom_get('#a', 'value')"))
      << viewError_;
  EXPECT_EQ(Global("empty_dom"), "") << "the view's global dom_get gives the empty text while unbound";

  std::string error = "unset";
  EXPECT_TRUE(runtime_->DispatchUiEvent("click", R"({"x":1})", &error));
  EXPECT_EQ(Global("got"), R"({"x":1})");

  // An event without a handler is reported twice: to the caller through the error text, and to the
  // page as a lua.warn event. The two differ in quoting, since the page gets a JSON object with
  // escaped double quotes.
  EXPECT_FALSE(runtime_->DispatchUiEvent("nope", "{}", &error));
  EXPECT_EQ(error, "no handler for 'nope'");
  // One event in total, so the click that did find its handler sent nothing to the page.
  ASSERT_EQ(emitted_.size(), 1u);
  EXPECT_EQ(emitted_[0].first, "lua.warn");
  EXPECT_EQ(emitted_[0].second, R"({"message":"no handler for \"nope\""})");

  // A page event sent from another thread runs its handler on the main thread.
  std::atomic<bool> done{false};
  // A default id stands for no thread, so the final comparison also fails if the handler never
  // ran.
  std::thread::id handlerThread;
  runtime_->dom_set = [&](const std::string&, const std::string&, const std::string&) {
    handlerThread = std::this_thread::get_id();
  };
  ASSERT_TRUE(LoadView("on_ui_event('set', function(p) dom_set('#a', 'v', p) end)"));
  std::thread page([&] {
    runtime_->DispatchUiEvent("set", "1", nullptr);
    done = true;
  });
  // The loop must run before the join. The handler needs this thread, and a dispatch that waits
  // for its handler could not return while this thread was blocked in join. The limit of 10 keeps
  // a lost event from hanging the test.
  EXPECT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return done.load(); }, 10));
  page.join();
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
}

TEST_F(PluginViewTest, ADispatcherThatReturnsNothingOrIsMissingHandlesNothing) {
  // The view replaces the global dispatcher that page events go through. One that returns nothing
  // is read as having found no handler, so the caller gets the same text as for an unknown event.
  ASSERT_TRUE(LoadView("function __dispatch_ui_event(name, payload) end"));
  std::string error;
  EXPECT_FALSE(runtime_->DispatchUiEvent("click", "{}", &error));
  EXPECT_EQ(error, "no handler for 'click'");

  ASSERT_TRUE(LoadView("__dispatch_ui_event = nil"));
  EXPECT_FALSE(runtime_->DispatchUiEvent("click", "{}", &error));
  EXPECT_EQ(error, "__dispatch_ui_event missing");

  // An error in the dispatcher itself means that the event was not handled and gives the caller
  // the error's text. An error in a handler is treated differently, as a later test shows.
  ASSERT_TRUE(LoadView("function __dispatch_ui_event(name, payload) error('dispatcher broke', 0) end"));
  EXPECT_FALSE(runtime_->DispatchUiEvent("click", "{}", &error));
  EXPECT_EQ(error, "dispatcher broke");
}

TEST_F(PluginViewTest, ViewScriptErrorsComeBackAsTheirText) {
  EXPECT_FALSE(LoadView("on_ui_event(5, function() end)"));
  // The message is searched for and not compared whole, because Lua may put the script's name and
  // line in front of it.
  EXPECT_NE(viewError_.find("name must be string"), std::string::npos) << viewError_;
  EXPECT_FALSE(LoadView("on_ui_event('a', 5)"));
  EXPECT_NE(viewError_.find("handler must be function"), std::string::npos) << viewError_;
  EXPECT_FALSE(LoadView("this is not lua"));
  EXPECT_NE(viewError_.find("plugin.lua:1:"), std::string::npos) << viewError_;
  std::string error;
  EXPECT_FALSE(runtime_->RunViewScript((scripts_ / "missing.lua").string(), error));
  EXPECT_NE(error.find("missing.lua"), std::string::npos) << error;
}

// The page's "lua.error" payload is the error message quoted by Lua's %q, as Debian's lua5.4
// interpreter computes it.
TEST_F(PluginViewTest, AFailingHandlerReportsItsMessageQuotedAsLuaQuotesIt) {
  // The handler raises its own payload, unchanged because of level 0, so a test message can be
  // sent in as the event's payload and come back as the error.
  ASSERT_TRUE(LoadView("on_ui_event('fail', function(p) error(p, 0) end)")) << viewError_;
  // A small Lua program that quotes the content of a file with %q. The interpreter takes the
  // program from standard input, so the message needs another way in; a file can also hold the nul
  // byte, which a command-line argument cannot.
  const std::string oracle =
      "local f = assert(io.open(arg[1], 'rb')) io.write(string.format('{\"message\":%q}', f:read('a')))";
  // The messages hold what quoting has to deal with: both kinds of quotes, line ends, control
  // characters, a nul, backslashes, bytes above 127 and nothing at all. The one with the nul is
  // given its length of 14, since it would otherwise end after 6 characters.
  const std::string messages[] = {
      R"(say "hi" to 'them')",
      "line one\nline two\r\n",
      "control \x01\x02\x1f\x7f bytes and a tab\t",
      std::string("a nul \0 inside", 14),
      "back\\slash \\n and \xc3\xa9",
      "",
  };
  for (const std::string& message : messages) {
    // Cleared for each message, so that the check below can ask for exactly one event.
    emitted_.clear();
    std::string error;
    EXPECT_TRUE(runtime_->DispatchUiEvent("fail", message, &error)) << "a failing handler counts as handled";
    ASSERT_EQ(emitted_.size(), 1u);
    EXPECT_EQ(emitted_[0].first, "lua.error");

    const std::string file = (scripts_ / "message.bin").string();
    std::ofstream(file, std::ios::binary) << message;
    platform::ChildOptions options;
    options.standardInput = oracle;
    const platform::ChildResult lua = platform::ChildProcess::Run({"lua5.4", "-", file}, options);
    ASSERT_TRUE(lua.Succeeded()) << "lua5.4 (./dev deps) must run: " << lua.error << lua.err;
    EXPECT_EQ(emitted_[0].second, lua.out) << message;
  }
}

TEST_F(PluginLuaTest, ScriptsReachNoNativeCodeAndNoBytecode) {
  std::filesystem::create_directories(scripts_ / "scripts");
  const std::string folder = (scripts_ / "scripts").string();
  std::ofstream(folder + "/helper.lua") << "return 42";
  // The content does not matter. Its name must not even turn up in the error of a require, which
  // would show that a search for native modules had taken place.
  std::ofstream(folder + "/cmod.so") << "not really a library";
  std::ofstream((scripts_ / "outside.lua").string()) << "return 'outside'";
  // A module whose file holds bytecode.
  ASSERT_TRUE(runtime_->RunScript(WriteScript("dump.lua", "bytes = string.dump(function() return 1 end)")));
  lua_State* L = runtime_->State();
  // The dumped function is also kept as the global "bytes", which the cases below pass to load,
  // while this copy of it goes into files for require, loadfile and dofile.
  lua_getglobal(L, "bytes");
  const std::string bytecode = lua::ArgText(L, -1);
  lua_pop(L, 1);
  std::ofstream(folder + "/bc.lua", std::ios::binary) << bytecode;
  std::ofstream((scripts_ / "bc.luac").string(), std::ios::binary) << bytecode;
  const std::string bcPath = (scripts_ / "bc.luac").string();

  struct Case {
    std::string expression;  // evaluated inside pcall by a script of the scripts folder
    std::string expected;    // tostring of its first result, or "error"
  };
  // Two searchers remain, so require finds preloaded modules and Lua files, and setting
  // package.cpath changes nothing. Bytecode is refused by each way in that is tried: as a text,
  // with mode 'b', in pieces from a reader function, and from a file. A text chunk still loads
  // with mode 'b' and in the environment it was given, which yields 5.
  const Case cases[] = {
      {"package.loadlib", "nil"},
      {"package.cpath", ""},
      {"#package.searchers", "2"},
      {"require('helper')", "42"},
      {"require('cmod')", "error"},
      {"(function() package.cpath = '" + folder + "/?.so' local ok, e = pcall(require, 'cmod') "
       "return not ok and not e:find('cmod.so', 1, true) end)()",
       "true"},
      {"require('../outside')", "error"},
      {"require('outside')", "error"},
      {"require('bc')", "error"},
      {"load(bytes)", "nil"},
      {"select(2, load(bytes)):find('binary chunk') ~= nil", "true"},
      {"load(bytes, 'x', 'b')", "nil"},
      {"load('return x', 'x', 'b', {x = 5})()", "5"},
      {"load((function() local s = bytes return function() local r = s s = nil return r end end)())", "nil"},
      {"loadfile('" + bcPath + "')", "nil"},
      {"dofile('" + bcPath + "')", "error"},
      {"io", "nil"},
      {"os", "nil"},
      {"debug", "nil"},
  };
  for (const Case& c : cases) {
    // The script lies in the same folder as helper.lua, and that folder is where require looks.
    // The file outside.lua is one level up and must stay out of reach.
    ASSERT_TRUE(runtime_->RunScript(WriteScript(
        "scripts/case.lua", "local ok, r = pcall(function() return " + c.expression +
                                " end) result = ok and tostring(r) or 'error'")))
        << c.expression;
    EXPECT_EQ(Global("result"), c.expected) << c.expression;
  }
  // Lua's own path would look in the working folder too.
  const std::filesystem::path previous = std::filesystem::current_path();
  // The working folder now holds outside.lua, so a search path with an entry relative to it would
  // find the module.
  std::filesystem::current_path(scripts_.path());
  const bool ran = runtime_->RunScript(
      WriteScript("scripts/case.lua", "result = tostring(pcall(require, 'outside')) .. ' ' .. package.path"));
  // Put back before the assertion, because a failed ASSERT leaves the test at once and later tests
  // would run in the wrong folder.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(ran);
  EXPECT_EQ(Global("result"), "false " + folder + "/?.lua;" + folder + "/?/init.lua");

  EXPECT_FALSE(runtime_->RunScript(bcPath)) << "a bytecode script is refused";
  EXPECT_NE(StatusTexts().back().find("binary chunk"), std::string::npos);

  // Opening the libraries again for a view keeps every restriction, also for a fresh package table.
  ASSERT_TRUE(Run("package.loaded.package = nil"));
  std::string error;
  // This runs in the same runtime, so the global "bytes" is still there for the view script to
  // try.
  ASSERT_TRUE(runtime_->RunViewScript(
      WriteScript("plugin.lua", "view_loadlib = tostring(package.loadlib) view_cpath = package.cpath "
                                "view_load = tostring(load(bytes)) view_searchers = #package.searchers"),
      error))
      << error;
  EXPECT_EQ(Global("view_loadlib"), "nil");
  EXPECT_EQ(Global("view_cpath"), "");
  EXPECT_EQ(Global("view_load"), "nil");
  EXPECT_EQ(Global("view_searchers"), "2");
}

TEST_F(PluginLuaTest, FilesLoadOnlyFromThePluginsFolderAndErrorsNeverQuoteTheirText) {
  namespace fs = std::filesystem;
  const fs::path plugin = scripts_ / "pf";
  fs::create_directories(plugin / "run" / "scripts");
  fs::create_directories(plugin / "lib");
  std::ofstream(plugin / "lib" / "util.lua") << "return 7";
  std::ofstream(plugin / "notes.txt") << "-- my notes\npassword hunter2\n";
  // A file beside the plug-in, like the program's own service account file.
  const fs::path secret = scripts_ / "solve_service_account";
  std::ofstream(secret) << "account ann\nhunter2 swordfish\n";
  // The link lies inside the plug-in's folder but leads out of it, so looking at the path's text
  // alone would not be enough to refuse it.
  fs::create_symlink(secret, plugin / "lib" / "link.lua");
  runtime_->SetFileRoot(plugin.string());
  const std::string p = plugin.string();
  struct Case {
    std::string expression;  // evaluated inside pcall; its first result, or its second when that is nil
    std::string expected;    // a part of the result's text
  };
  // Three files inside the folder load, by dofile, loadfile and require. The refusals cover a
  // plain outside path, one that climbs out with "..", the link, and a search path set to the
  // folder above. Invalid files inside the folder give a path and line without the text. loadfile
  // without an argument is refused, since in standard Lua it would read the program's standard
  // input.
  const Case cases[] = {
      {"dofile('" + p + "/lib/util.lua')", "7"},
      {"loadfile('" + p + "/lib/util.lua')()", "7"},
      {"(function() package.path = '" + p + "/lib/?.lua' return require('util') end)()", "7"},
      {"loadfile('" + secret.string() + "')", "only files of the plug-in's own folder"},
      {"dofile('" + p + "/../solve_service_account')", "only files of the plug-in's own folder"},
      {"loadfile('" + p + "/lib/link.lua')", "only files of the plug-in's own folder"},
      {"loadfile('" + p + "/notes.txt')", p + "/notes.txt:2: not a valid Lua text"},
      {"dofile('" + p + "/notes.txt')", p + "/notes.txt:2: not a valid Lua text"},
      {"(function() package.path = '" + scripts_.path().string() + "/?' return require('solve_service_account') end)()",
       "(outside the plug-in)"},
      {"(function() package.path = '" + p + "/?.txt' return require('notes') end)()",
       "notes.txt:2: not a valid Lua text"},
      {"loadfile()", "bad argument #1"},
  };
  for (const Case& c : cases) {
    // The name passed here is an absolute path, which replaces the scripts folder when the two are
    // joined, so the script is written inside the plug-in's own folder.
    ASSERT_TRUE(runtime_->RunScript(WriteScript(
        (plugin / "run" / "scripts" / "main.lua").string(),
        "local ok, r, e = pcall(function() return " + c.expression + " end) result = tostring(r == nil and e or r)")))
        << c.expression;
    const std::string result = Global("result");
    EXPECT_NE(result.find(c.expected), std::string::npos) << c.expression << " gave " << result;
    // Both words are looked for in each result, successful ones included, so neither the notes
    // file nor the file beside the plug-in may leak through any message.
    EXPECT_EQ(result.find("hunter2"), std::string::npos) << c.expression << " gave " << result;
    EXPECT_EQ(result.find("swordfish"), std::string::npos) << c.expression << " gave " << result;
  }
}

// Runs with windows or without, putting the program's mode back afterwards.
class ScopedInteractiveMode {
 public:
  // The old mode is saved in the initialiser, which runs before the body changes it.
  explicit ScopedInteractiveMode(bool interactive) : previous_(IsInteractiveMode()) { SetInteractiveMode(interactive); }
  // Runs on each way out of a test, including a failed ASSERT, so the mode does not leak into
  // later tests.
  ~ScopedInteractiveMode() { SetInteractiveMode(previous_); }

 private:
  bool previous_;
};

TEST_F(PluginLuaTest, WithoutWindowsAScriptPastItsInstructionLimitIsStoppedWhereverItLoops) {
  ScopedInteractiveMode unattended(false);
  // The coroutine runs on a Lua thread of its own, which the limit has to cover as well. The last
  // script recurses by tail calls, which use no stack, so it would go on forever instead of ending
  // in a stack overflow.
  const char* loops[] = {
      "while true do end",
      // A pcall around the loop does not keep it going.
      "while true do pcall(function() while true do end end) end",
      "local co = coroutine.wrap(function() while true do end end) co()",
      "local function f(n) return f(n + 1) end f(1)",
  };
  for (const char* loop : loops) {
    runtime_ = std::make_unique<PluginLua>();
    runtime_->SetInstructionLimit(2000000);
    EXPECT_FALSE(Run(loop)) << loop;
    EXPECT_TRUE(runtime_->StoppedAtLimit()) << loop;
    ASSERT_FALSE(StatusTexts().empty());
    EXPECT_NE(StatusTexts().back().find("was stopped: it ran past its limit of 2 million instructions."),
              std::string::npos)
        << StatusTexts().back();
  }
  // The allowance is per call: five runs of 1.2 million instructions each pass a limit of 2 million.
  runtime_ = std::make_unique<PluginLua>();
  // The same runtime serves all five runs, so a counter that was not reset between calls would add
  // up and stop one of them.
  runtime_->SetInstructionLimit(2000000);
  for (int run = 0; run < 5; ++run) {
    ASSERT_TRUE(Run("local n = 0 for i = 1, 300000 do n = n + i end")) << run;
  }
  EXPECT_FALSE(runtime_->StoppedAtLimit());
  // A callback runs as a call of its own and is stopped there too, with its line in the log.
  const size_t before = StatusTexts().size();
  // The script itself only hands the function over and ends normally. The endless loop starts
  // inside the drain below.
  ASSERT_TRUE(Run("host.defer(function() while true do end end)"));
  Drain();
  EXPECT_TRUE(runtime_->StoppedAtLimit());
  // Exactly one new line, so the stopped callback is reported once.
  ASSERT_EQ(StatusTexts().size(), before + 1);
  EXPECT_NE(StatusTexts().back().find("was stopped"), std::string::npos);
}

TEST_F(PluginLuaTest, WithWindowsTheUserIsAskedAndNoLetsTheScriptGoOn) {
  ScopedInteractiveMode interactive(true);
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({1, 1, 0});  // No, No, Yes
  runtime_->SetInstructionLimit(1000000);
  EXPECT_FALSE(Run("n = 0 while true do n = n + 1 end"));
  // One question for each allowance used up: after the first, the second and the third million
  // instructions.
  ASSERT_EQ(alerts.Count(), 3u);
  const MessageBoxRequest first = alerts.Alerts()[0].request;
  EXPECT_EQ(first.caption, "Plug-in script");
  EXPECT_NE(first.text.find("has run 1 million instructions without ending. Stop it?"), std::string::npos)
      << first.text;
  EXPECT_TRUE(runtime_->StoppedAtLimit());
  // Two answers of No granted two more allowances: the loop ran past two limits.
  EXPECT_GT(std::stol(Global("n")), 2 * 1000000 / 4);
}

// The wall clock counts time in the program's functions: sleeps and loops of short calls end at
// the time limit whatever the instruction count, and a sleep longer than the whole limit ends at
// once; a pcall does not keep the script going.
TEST_F(PluginLuaTest, WithoutWindowsAScriptPastItsTimeLimitIsStoppedAlsoInsideSleeps) {
  ScopedInteractiveMode unattended(false);
  // host.sleep takes milliseconds and the messages give seconds: 1e15 is shown as 1e+12 seconds
  // and 400 as 0.4. Sleeps of 50 ms fit the limit singly and run past it together, while 400 ms is
  // more than the whole 0.3 seconds and is refused beforehand.
  struct Case {
    const char* script;
    const char* status;
  } cases[] = {
      {"while true do host.sleep(50) end", "was stopped: it ran past its time limit of 0.3 seconds."},
      {"while true do pcall(host.sleep, 50) end", "was stopped: it ran past its time limit of 0.3 seconds."},
      {"while true do end", "was stopped: it ran past its time limit of 0.3 seconds."},
      {"host.sleep(1e15)", "was stopped: host.sleep asked for 1e+12 seconds, more than its time limit of 0.3 seconds."},
      {"pcall(host.sleep, 400) x = 1", "was stopped: host.sleep asked for 0.4 seconds, more than its time limit of 0.3 seconds."},
  };
  for (const Case& c : cases) {
    runtime_ = std::make_unique<PluginLua>();
    // The endless loop without a sleep must not be ended by the instruction limit here, as the
    // test expects the time limit to be named as the reason.
    runtime_->SetInstructionLimit(0);
    runtime_->SetTimeLimit(0.3);
    EXPECT_FALSE(Run(c.script)) << c.script;
    EXPECT_EQ(runtime_->StoppedAt(), PluginScriptLimit::kTime) << c.script;
    ASSERT_FALSE(StatusTexts().empty());
    EXPECT_NE(StatusTexts().back().find(c.status), std::string::npos) << StatusTexts().back();
    // Only the last script sets x, after its protected sleep, so nil shows that the stop passed
    // through the pcall.
    EXPECT_EQ(Global("x"), "nil") << c.script;
  }
  // The allowance is per call, and a sleep within it sleeps.
  runtime_ = std::make_unique<PluginLua>();
  runtime_->SetTimeLimit(0.3);
  // Three sleeps of 200 ms add up to twice the limit, so they pass only because the clock starts
  // again with each run.
  for (int run = 0; run < 3; ++run) ASSERT_TRUE(Run("host.sleep(200)")) << run;
  EXPECT_FALSE(runtime_->StoppedAtLimit());
}

TEST_F(PluginLuaTest, WithWindowsTheTimeLimitAsksAndNoGrantsAnotherAllowance) {
  ScopedInteractiveMode interactive(true);
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({1, 0});  // No, Yes
  runtime_->SetInstructionLimit(0);
  runtime_->SetTimeLimit(0.2);
  EXPECT_FALSE(Run("n = 0 while true do n = n + 1 host.sleep(20) end"));
  // The first answer lets the script run for another 0.2 seconds, after which it is asked about
  // again and stopped.
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_NE(alerts.Alerts()[0].request.text.find("has run for 0.2 seconds without ending. Stop it?"),
            std::string::npos)
      << alerts.Alerts()[0].request.text;
  EXPECT_EQ(runtime_->StoppedAt(), PluginScriptLimit::kTime);
  // Two allowances of ten sleeps of 20 ms or so.
  EXPECT_GE(std::stol(Global("n")), 12);
}

// The allocator refuses growth past the memory limit: the script ends with the reason in the log,
// a pcall does not keep it going, and the runtime serves the next call.
TEST_F(PluginLuaTest, AScriptPastItsMemoryLimitIsStoppedAndTheRuntimeLivesOn) {
  ScopedInteractiveMode unattended(false);
  // Memory is used up in different ways: a table that keeps growing, one block that is too large
  // from the start, the same refused block over and over inside a pcall, and a great many small
  // strings.
  const char* scripts[] = {
      "local t = {} for i = 1, 1e9 do t[i] = i end",
      "local s = string.rep('x', 1e9)",
      "while true do pcall(string.rep, 'x', 1e9) end",
      "local t = {} for i = 1, 1e9 do t[i] = tostring(i) .. 'abcdefghij' end",
  };
  for (const char* script : scripts) {
    runtime_ = std::make_unique<PluginLua>();
    runtime_->SetMemoryLimit(32u << 20);
    EXPECT_FALSE(Run(script)) << script;
    EXPECT_EQ(runtime_->StoppedAt(), PluginScriptLimit::kMemory) << script;
    // The refusal must come before the memory is taken, so the use stays within 32 MB even after
    // the stop.
    EXPECT_LE(runtime_->MemoryInUse(), 32u << 20) << script;
    ASSERT_FALSE(StatusTexts().empty());
    EXPECT_NE(StatusTexts().back().find("was stopped: it reached its memory limit of 32 MB."), std::string::npos)
        << StatusTexts().back();
    // The runtime is not replaced here. A small allocation must work again in the same state that
    // has just been stopped.
    EXPECT_TRUE(Run("x = #string.rep('y', 1000)")) << script;
    EXPECT_EQ(Global("x"), "1000");
  }
}

TEST_F(PluginLuaTest, ABoundFunctionThatThrowsGivesALuaError) {
  lua_State* L = runtime_->State();
  // The function leaves by a C++ exception while it owns a string and a vector and has a value on
  // the Lua stack. The script must see an ordinary Lua error with the exception's text, and the
  // pushed value must not be mistaken for a result.
  lua::PushFunction(L, [](lua_State* S) -> int {
    const std::string held(4096, 'x');
    const std::vector<int> more(1000, 1);
    lua::Push(S, held);
    throw std::runtime_error("native failure");
  });
  lua_setglobal(L, "thrower");
  ASSERT_TRUE(Run("ok, err = pcall(thrower)"));
  EXPECT_EQ(Global("ok"), "false");
  EXPECT_EQ(Global("err"), "native failure");
  // Without a pcall the exception's text ends the script and becomes the last status line, this
  // time with a timestamp, unlike the callback errors above.
  EXPECT_FALSE(Run("thrower()"));
  EXPECT_EQ(StatusTexts().back(), "native failure");
  EXPECT_TRUE(status_.Lines().back().wantTimestamp);
  // An argument error raised from inside a bound function that holds C++ values.
  ASSERT_TRUE(Run("ok, err = pcall(host.get_parent_dir, {})"));
  EXPECT_NE(Global("err").find("bad argument #1"), std::string::npos) << Global("err");
}

TEST_F(PluginLuaTest, AScriptThatCannotBeReadFailsWithoutAMessage) {
  EXPECT_FALSE(runtime_->RunScript((scripts_ / "absent.lua").string()));
  EXPECT_EQ(status_.Count(), 0u);
  // The path is taken over although the file could not be read, so it names the last script asked
  // for and not the last one that ran.
  EXPECT_EQ(runtime_->GetScriptPath(), (scripts_ / "absent.lua").string());
}

TEST_F(PluginLuaTest, TheApiReferenceListsCoreThenImagesThenKvp) {
  const std::string path = (scripts_ / "api.md").string();
  ASSERT_TRUE(runtime_->WritePluginApiDoc(path));
  // The whole reference is compared with a stored copy, so a change to a documented function or to
  // the order of the tables needs the copy to be changed with it.
  EXPECT_EQ(ReadBytes(path), ReadBytes((testsupport::FixtureDir() / "plugin/api_reference_core_images_kvp.md").string()));
  // The folders of this path do not exist and are not created, so the call reports failure.
  EXPECT_FALSE(runtime_->WritePluginApiDoc((scripts_ / "no/such/folder/api.md").string()));
}

}  // namespace
}  // namespace plugintest
