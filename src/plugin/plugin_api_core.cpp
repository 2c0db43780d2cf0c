// The core functions of the host table.
#include "plugin/plugin_api_core.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/interactive_mode.h"
#include "core/message_box.h"
#include "core/observatory_profiles.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "plugin/lua_cb_holder.h"
#include "plugin/plugin_lua.h"

namespace {

PluginApiDocRecord CoreDoc(const char* name, const char* signature, const char* description) {
  return PluginApiDocRecord{"core", name, signature, "1.0", "13.0", description};
}

int PushBool(lua_State* L, bool value) {
  lua::Push(L, value);
  return 1;
}

}  // namespace

std::string PluginForwardSlashes(std::string path) {
  // Here a backslash is an ordinary character of a file name; only a path written with backslashes
  // alone, such as C:\data\x.lua, has them as separators.
  if (path.find('/') != std::string::npos) return path;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string PluginScriptDir(const std::string& scriptPath) {
  const std::string path = PluginForwardSlashes(scriptPath);
  const size_t slash = path.rfind('/');
  // A script at the root, like one without a separator, has no folder.
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash + 1);
}

std::string PluginParentDir(const std::string& input) {
  if (input.empty()) return std::string();
  std::string dir = PluginForwardSlashes(input);
  while (dir.size() >= 2 && dir.back() == '/') dir.pop_back();
  const size_t slash = dir.rfind('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return dir.substr(0, slash) + "/";
}

int64_t PluginSleepMicroseconds(double ms) {
  if (!std::isfinite(ms) || ms <= 0) return 0;
  const double us = std::trunc(ms * 1000.0);
  return us >= static_cast<double>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(us);
}

CPluginAPI_Core::CPluginAPI_Core(PluginLua& runtime, lua_State* L, int host)
    : runtime_(runtime), host_(L, host) {}

void CPluginAPI_Core::Register(lua_State* L) {
  host_.Push(L);
  const int host = lua_gettop(L);
  lua::SetFunction(L, host, "defer", [this](lua_State* S) { return Defer(S); });
  lua::SetFunction(L, host, "resume_coroutine", [this](lua_State* S) { return ResumeCoroutine(S); });

  runtime_.AddApiFunction(host, CoreDoc("get_version", "int get_version()",
                                        "Returns the Norvex version identifier (13100 = v13.1)"),
                          [](lua_State* S) {
                            lua::Push(S, kNorvexVersionNumber);
                            return 1;
                          });
  runtime_.AddApiFunction(host, CoreDoc("set_active_observatory_by_id", "bool set_active_observatory_by_id()",
                                        "Sets the active observatory by identifier"),
                          [](lua_State* S) {
                            const lua_Integer id = luaL_checkinteger(S, 1);
                            return PushBool(S, id >= INT_MIN && id <= INT_MAX &&
                                                   SetActiveObservatoryById(static_cast<int>(id)));
                          });
  runtime_.AddApiFunction(host, CoreDoc("set_active_observatory_by_obs_code",
                                        "bool set_active_observatory_by_obs_code()",
                                        "Sets the active observatory by MPC code"),
                          [](lua_State* S) {
                            return PushBool(S, SetActiveObservatoryByCode(lua::CheckString(S, 1).c_str()));
                          });
  runtime_.AddApiFunction(host, CoreDoc("set_active_observatory_by_label", "bool set_active_observatory_by_label()",
                                        "Sets the active observatory by label"),
                          [](lua_State* S) {
                            return PushBool(S, SetActiveObservatoryByLabel(lua::CheckString(S, 1).c_str()));
                          });
  runtime_.AddApiFunction(host, CoreDoc("add", "double add()", "Returns the sum of two numbers"), [](lua_State* S) {
    lua::Push(S, luaL_checknumber(S, 1) + luaL_checknumber(S, 2));
    return 1;
  });
  runtime_.AddApiFunction(host, CoreDoc("subtract", "double subtract()", "Returns the difference of two numbers"),
                          [](lua_State* S) {
                            lua::Push(S, luaL_checknumber(S, 1) - luaL_checknumber(S, 2));
                            return 1;
                          });
  runtime_.AddApiFunction(host, CoreDoc("sleep", "void sleep(double)", "Sleeps for specified number of milliseconds"),
                          [this](lua_State* S) {
                            // Bounded by what is left of the call's time limit.
                            runtime_.SleepWithinLimit(S, PluginSleepMicroseconds(luaL_checknumber(S, 1)));
                            return 0;
                          });
  runtime_.AddApiFunction(host, CoreDoc("log", "void log(msg)", "Prints a message to the log window"),
                          [](lua_State* S) {
                            AddStatus(lua::CheckString(S, 1).c_str(), false);
                            return 0;
                          });
  runtime_.AddApiFunction(host, CoreDoc("msgbox", "void msgbox(text, caption)",
                                        "Displays a message box with the supplied text and caption"),
                          [this](lua_State* S) {
                            const std::string text = lua::CheckString(S, 1);
                            const std::string caption = lua::CheckString(S, 2);
                            // Without windows nobody could close the alert: the log gets its text.
                            if (IsInteractiveMode()) {
                              // The user's reading time is not the script's.
                              PluginLua::ClockPause pause(runtime_);
                              MessageBox(caption.c_str(), text.c_str(), MessageBoxStyle::kInfo);
                            } else {
                              AddStatus((caption + ": " + text).c_str(), true);
                            }
                            return 0;
                          });
  runtime_.AddApiFunction(host, CoreDoc("get_path_script", "void get_path_script()",
                                        "Returns the full path to the current script file"),
                          [this](lua_State* S) {
                            lua::Push(S, PluginForwardSlashes(runtime_.GetScriptPath()));
                            return 1;
                          });
  runtime_.AddApiFunction(host, CoreDoc("get_dir_script", "void get_dir_script()",
                                        "Returns the full path to the directory containing the current script"),
                          [this](lua_State* S) {
                            lua::Push(S, PluginScriptDir(runtime_.GetScriptPath()));
                            return 1;
                          });
  runtime_.AddApiFunction(host, CoreDoc("exit", "void exit()", "Quits the current Norvex instance"),
                          [](lua_State*) -> int {
                            std::fflush(nullptr);
                            std::_Exit(0);
                          });
  runtime_.AddApiFunction(host, CoreDoc("get_parent_dir", "string get_parent_dir(string input_dir)",
                                        "Returns the full path to the parent directory"),
                          [](lua_State* S) {
                            lua::Push(S, PluginParentDir(lua::CheckString(S, 1)));
                            return 1;
                          });
  lua_pop(L, 1);
}

int CPluginAPI_Core::Defer(lua_State* L) {
  lua_settop(L, 1);
  auto fn = std::make_shared<LuaCbHolder>(runtime_, L, 1);
  runtime_.QueueCompletion([fn] {
    std::string error;
    if (!fn->Call(nullptr, &error)) WritePluginSystemLog("host.defer error: " + error);
  });
  return 0;
}

int CPluginAPI_Core::ResumeCoroutine(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTHREAD);
  lua_settop(L, 4);
  auto co = std::make_shared<LuaCbHolder>(runtime_, L, 1);
  auto a = std::make_shared<LuaCbHolder>(runtime_, L, 2);
  auto b = std::make_shared<LuaCbHolder>(runtime_, L, 3);
  auto c = std::make_shared<LuaCbHolder>(runtime_, L, 4);
  lua_pushthread(L);
  auto caller = std::make_shared<LuaCbHolder>(runtime_, L, -1);
  lua_pop(L, 1);
  PluginLua& runtime = runtime_;
  runtime_.QueueCompletion([&runtime, co, a, b, c, caller] {
    lua_State* main = runtime.State();
    std::string error;
    const bool resumed = lua::RunProtected(
        main,
        [&](lua_State* S) {
          caller->Push(S);
          lua_State* thread = lua_tothread(S, -1);
          co->Push(S);
          lua_State* from = lua_tothread(S, -1);
          lua_pop(S, 2);
          // The main thread is never suspended; resuming it would call whatever lies on its stack.
          if (thread == main) lua::RaiseError(S, "cannot resume non-suspended coroutine");
          if (!lua_checkstack(thread, 3)) lua::RaiseError(S, "stack overflow");
          a->Push(thread);
          b->Push(thread);
          c->Push(thread);
          int results = 0;
          const int status = lua_resume(thread, from, 3, &results);
          if (status == LUA_OK || status == LUA_YIELD) {
            lua_pop(thread, results);
            return;
          }
          const std::string text = lua::ErrorText(thread, -1);
          lua_pop(thread, 1);
          lua::RaiseError(S, text);
        },
        &error);
    if (!resumed) WritePluginSystemLog("lua_resume error: " + error);
  });
  return 0;
}
