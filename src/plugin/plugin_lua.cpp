// The plug-in runtime: building the state, running scripts and view scripts, page events and the
// completion queue.
#include "plugin/plugin_lua.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <stdexcept>
#include <utility>

#include "core/file_utils.h"
#include "core/interactive_mode.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "platform/main_thread.h"
#include "plugin/plugin_api_core.h"
#include "plugin/plugin_api_images.h"
#include "plugin/plugin_api_kvp.h"
#include "plugin/plugin_api_tracker.h"
#include "plugin/plugin_lua_bounded_calls.h"
#include "plugin/plugin_lua_libraries.h"
#include "plugin/settings_plugin_script.h"

namespace {

// The view script's handler table and dispatcher. A missing handler is told to the page as
// "lua.warn"; a failing one as "lua.error" with its message quoted by %q, and the event counts
// as handled.
constexpr const char kViewHandlersChunk[] = R"lua(
local handlers = {}

function on_ui_event(name, handler)
  if type(name) ~= "string" then error("name must be string", 2) end
  if type(handler) ~= "function" then error("handler must be function", 2) end
  handlers[name] = handler
end

function __dispatch_ui_event(name, payload_json)
  local handler = handlers[name]
  if handler == nil then
    if ui_emit then
      ui_emit("lua.warn", string.format('{"message":%q}', 'no handler for "' .. tostring(name) .. '"'))
    end
    return false
  end
  local ok, err = pcall(handler, payload_json)
  if not ok then
    if ui_emit then ui_emit("lua.error", string.format('{"message":%q}', tostring(err))) end
    return true
  end
  return true
end
)lua";

// An error outside every protected call: every call into Lua is protected, so this is a fault of
// the program. It is logged, and Lua then aborts.
int LogPanic(lua_State* L) {
  WritePluginSystemLog("Lua panic: " + lua::ErrorText(L, -1));
  return 0;
}

}  // namespace

void WritePluginSystemLog(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// lua_newstate already calls Allocate with this runtime, so the limits and the memory count must
// be initialised before the state is.
PluginLua::PluginLua(PluginImagesHost* images, PluginTrackerHost* tracker)
    : limits_(StoredPluginScriptLimits()), state_(lua_newstate(Allocate, this)) {
  if (!state_) throw std::runtime_error("The Lua state could not be created");
  channel_->runtime_ = this;
  lua_State* L = state_.get();
  lua_atpanic(L, LogPanic);
  // The hook finds its runtime in the state's extra space, which every coroutine copies.
  *static_cast<PluginLua**>(lua_getextraspace(L)) = this;
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kInstructionHookInterval);
  SetPluginLongCallCheck(L, CheckLongCall);
  std::string error;
  // Building the tables allocates and can raise a Lua error, so it runs in a protected call, which
  // turns a failure into the exception below.
  const bool built = lua::RunProtected(
      L,
      [&](lua_State* S) {
        OpenPluginLibraries(S);
        lua_newtable(S);
        // The index is absolute, so it still names the host table while the registrations push
        // values above it. They must leave the stack balanced, because lua_setglobal at the end
        // takes whatever is on top.
        const int host = lua_gettop(S);
        core_ = std::make_unique<CPluginAPI_Core>(*this, S, host);
        images_ = std::make_unique<CPluginAPI_Images>(*this, S, host, images);
        kvp_ = std::make_unique<CPluginAPI_Kvp>(*this, S, host);
        core_->Register(S);
        images_->Register(S);
        kvp_->Register(S);
        // The context is looked up when the lambda runs, so later changes to cobs_ are seen.
        RegisterCobsSubmitFunctions(S, host, [this]() -> const PluginCobsContext& { return cobs_; });
        tracker_ = std::make_unique<CPluginAPI_Tracker>(*this, S, host, tracker);
        tracker_->Register(S);
        CreateUiTable(S, host);
        lua_setglobal(S, "host");
      },
      &error);
  if (!built) {
    // A constructor that throws gets no destructor call, so the parts are taken down by hand here,
    // while the Lua state still exists.
    channel_->Detach();
    tracker_.reset();
    core_.reset();
    images_.reset();
    kvp_.reset();
    throw std::runtime_error("The Lua runtime could not be built: " + error);
  }
}

PluginLua::~PluginLua() {
  // The channel is cut off first and the state goes last, so the API objects end while their state
  // is still there. Freeing the state's blocks goes through Allocate, which needs this runtime
  // alive.
  channel_->Detach();
  tracker_.reset();
  kvp_.reset();
  images_.reset();
  core_.reset();
  state_.reset();
}

// The stored path is cut to the maximum length and serves the messages; RunScript and
// RunViewScript open the file by the full path.
void PluginLua::SetScriptPath(const std::string& path) { scriptPath_ = path.substr(0, kMaxPluginScriptPath); }

PluginLua::LuaEntry::LuaEntry(PluginLua& runtime) : runtime_(runtime) {
  // Only the outermost entry renews the allowances. A call nested inside a running script shares
  // that script's instructions and deadline, so nesting cannot extend them.
  if (runtime_.luaDepth_++ > 0) return;
  runtime_.RenewAllowances();
  runtime_.memoryRefused_ = false;
  runtime_.stopping_ = false;
  lua_sethook(runtime_.State(), CountHook, LUA_MASKCOUNT, kInstructionHookInterval);
}

PluginLua::LuaEntry::~LuaEntry() {
  if (--runtime_.luaDepth_ > 0) return;
  // The report reads memoryRefused_ and stopping_, so it must come before both are cleared.
  runtime_.ReportRefusedMemory();
  runtime_.memoryRefused_ = false;
  runtime_.stopping_ = false;
  // RecordStop sets the hook to every single instruction; the normal interval has to be restored
  // for the next call.
  lua_sethook(runtime_.State(), CountHook, LUA_MASKCOUNT, kInstructionHookInterval);
  // A drain put off during an alert is scheduled here, once the script that held the state has
  // ended.
  if (runtime_.drainDeferred_) {
    runtime_.drainDeferred_ = false;
    runtime_.channel_->ScheduleDrain();
  }
}

void PluginLua::RenewAllowances() {
  executed_ = 0;
  const auto allowance = std::chrono::duration<double>(limits_.seconds);
  deadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(allowance);
}

void PluginLua::CountHook(lua_State* L, lua_Debug*) {
  PluginLua* runtime = *static_cast<PluginLua**>(lua_getextraspace(L));
  if (runtime != nullptr) runtime->CountInstructions(L);
}

void* PluginLua::Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
  PluginLua& runtime = *static_cast<PluginLua*>(ud);
  // Without a block, osize tells the kind of object, not a size.
  const size_t held = ptr != nullptr ? osize : 0;
  // A new size of 0 is Lua's request to free. The block leaves the count by its old size, or by 0
  // when there was none.
  if (nsize == 0) {
    std::free(ptr);
    runtime.memoryInUse_ -= held;
    return nullptr;
  }
  // Only the growth is checked, and a limit of 0 means none. With a limit of 100 and 90 in use,
  // growing a block from 10 to 25 needs 15 where 10 are left and is refused; growing it to 20
  // passes. The min keeps the unsigned subtraction from wrapping when more is in use than the
  // limit.
  if (nsize > held && runtime.limits_.bytes > 0 &&
      nsize - held > runtime.limits_.bytes - std::min(runtime.memoryInUse_, runtime.limits_.bytes)) {
    // Lua raises its memory error; the hook then stops the script, so a pcall cannot go on.
    runtime.memoryRefused_ = true;
    return nullptr;
  }
  void* block = std::realloc(ptr, nsize);
  if (block == nullptr) {
    // Lua relies on a shrink never failing: the old block serves.
    if (nsize <= held) return ptr;
    runtime.memoryRefused_ = true;
    return nullptr;
  }
  // The count moves only after realloc succeeded: 90 in use and a block going from 10 to 15 gives
  // 95. On failure the old block is still held and counted.
  runtime.memoryInUse_ = runtime.memoryInUse_ - held + nsize;
  return block;
}

namespace {

// "20", "0.5": the time limit as the messages show it.
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

const char* LimitErrorText(PluginScriptLimit limit) {
  switch (limit) {
    case PluginScriptLimit::kTime: return "the script was stopped at its time limit";
    case PluginScriptLimit::kMemory: return "the script was stopped at its memory limit";
    default: return "the script was stopped at its instruction limit";
  }
}

}  // namespace

void PluginLua::CountInstructions(lua_State* L) {
  // Code outside every LuaEntry (a test driving the state directly) runs unbounded.
  if (luaDepth_ == 0) return;
  // The hook fires once per interval, so the count grows in whole intervals and a limit is noticed
  // at the first hook at or past it.
  executed_ += kInstructionHookInterval;
  CheckLimits(L, true);
}

void PluginLua::CheckLongCall(lua_State* L) {
  PluginLua* runtime = *static_cast<PluginLua**>(lua_getextraspace(L));
  // A long library call runs no Lua instructions, so the hook stays silent during it. This check
  // covers memory and time and leaves the instruction count out.
  if (runtime != nullptr && runtime->luaDepth_ > 0) runtime->CheckLimits(L, false);
}

void PluginLua::CheckLimits(lua_State* L, bool countInstructions) {
  // No C++ object may live in this frame when luaL_error leaves it.
  if (!stopping_) {
    // Refused memory comes first and is never put to the user as a question.
    if (memoryRefused_) {
      RecordStop(L, PluginScriptLimit::kMemory, MemoryStopText());
    } else if (countInstructions && limits_.instructions > 0 && executed_ >= limits_.instructions) {
      LimitReached(L, PluginScriptLimit::kInstructions);
    }
    // The clock is read after the instruction check. When the user lets the script go on there,
    // the deadline has just been renewed, so a second question does not follow at once.
    if (!stopping_ && limits_.seconds > 0 && std::chrono::steady_clock::now() >= deadline_) {
      LimitReached(L, PluginScriptLimit::kTime);
    }
    if (!stopping_) return;
  }
  // luaL_error does not return and may skip destructors, which is why the text is a plain constant
  // string.
  luaL_error(L, "%s", LimitErrorText(stoppedAt_));
}

std::string PluginLua::MemoryStopText() const {
  return "it reached its memory limit of " + std::to_string(limits_.bytes / (1024 * 1024)) + " MB.";
}

bool PluginLua::LimitReached(lua_State* L, PluginScriptLimit limit) {
  const std::string millions = std::to_string(limits_.instructions / 1000000);
  const std::string seconds = SecondsText(limits_.seconds);
  // Without a user to ask, the limit stops the script at once. In interactive mode the function
  // returns false when the script may go on.
  if (IsInteractiveMode()) {
    const std::string ran = limit == PluginScriptLimit::kTime ? "for " + seconds + " seconds"
                                                              : millions + " million instructions";
    const std::string question =
        "The plug-in script '" + scriptPath_ + "' has run " + ran + " without ending. Stop it?";
    // Events can arrive while the box is open. The flag makes DispatchOnMainThread refuse them and
    // RunQueuedCompletions put its work off, since the script is halted in the middle of an
    // instruction.
    alertOpen_ = true;
    const int answer = MessageBox("Plug-in script", question.c_str(), MessageBoxStyle::kYesNo);
    alertOpen_ = false;
    // An answer other than yes lets the script continue with a full new allowance of both
    // instructions and time.
    if (answer != MB_RESULT_YES) {
      RenewAllowances();
      return false;
    }
  }
  RecordStop(L, limit,
             limit == PluginScriptLimit::kTime ? "it ran past its time limit of " + seconds + " seconds."
                                               : "it ran past its limit of " + millions + " million instructions.");
  return true;
}

void PluginLua::RecordStop(lua_State* L, PluginScriptLimit limit, const std::string& why) {
  // Once set, CheckLimits raises at each check without asking or logging again, until the
  // outermost LuaEntry ends.
  stopping_ = true;
  stoppedAt_ = limit;
  AddStatus(("The plug-in script '" + scriptPath_ + "' was stopped: " + why).c_str(), true);
  // From now on every instruction raises, so a pcall in the script cannot go on with the loop.
  lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
}

void PluginLua::ReportRefusedMemory() {
  // When stopping_ is set, RecordStop has already written the message, and a second one would
  // repeat it.
  if (!memoryRefused_ || stopping_) return;
  // The memory error ended the call before the hook saw it.
  stoppedAt_ = PluginScriptLimit::kMemory;
  AddStatus(("The plug-in script '" + scriptPath_ + "' was stopped: " + MemoryStopText()).c_str(), true);
}

void PluginLua::SleepWithinLimit(lua_State* L, int64_t microseconds) {
  if (microseconds <= 0) return;
  // A sleeping thread runs no instructions, so the hook could not stop it; the time left is
  // compared before the sleep starts.
  if (luaDepth_ > 0 && limits_.seconds > 0 && !stopping_) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - std::chrono::steady_clock::now());
    if (microseconds > left.count()) {
      const double wanted = static_cast<double>(microseconds) / 1e6;
      // A sleep longer than the whole limit would not fit even a renewed allowance, so it is
      // stopped without a question. With a limit of 20 seconds, asking for 30 ends here. Asking
      // for 5 with 3 left goes to LimitReached, and if the user continues, the full 5 are slept.
      if (wanted > limits_.seconds) {
        char why[160];
        std::snprintf(why, sizeof why, "host.sleep asked for %.6g seconds, more than its time limit of %g seconds.",
                      wanted, limits_.seconds);
        RecordStop(L, PluginScriptLimit::kTime, why);
      } else {
        LimitReached(L, PluginScriptLimit::kTime);
      }
    }
  }
  // The binding turns the exception into the Lua error.
  if (stopping_) throw std::runtime_error(LimitErrorText(stoppedAt_));
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

PluginLua::ClockPause::ClockPause(PluginLua& runtime) : runtime_(runtime), start_(std::chrono::steady_clock::now()) {}

// The deadline moves by the length of the pause, so 8 seconds spent inside it cost the script no
// time. The instruction count is untouched.
PluginLua::ClockPause::~ClockPause() { runtime_.deadline_ += std::chrono::steady_clock::now() - start_; }

bool PluginLua::RunScript(const std::string& path) {
  SetScriptPath(path);
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  channel_->ReleasePendingReferences();
  // The "@" tells Lua that the chunk name is a file name, so its error messages begin with the
  // path.
  const std::string chunkName = "@" + path;
  std::string error;
  bool stopped = false;
  bool ran = false;
  {
    LuaEntry entry(*this);
    ran = lua::RunProtected(
        State(),
        [&](lua_State* S) {
          SetPluginPackagePath(S, GetPathDirectory(path));
          SetPluginFileRoot(S, fileRoot_.empty() ? GetPathDirectory(path) : fileRoot_);
          // Mode "t" accepts source text only and refuses precompiled chunks. On failure the
          // message is already on the stack, and lua_error passes it to the protected call.
          if (luaL_loadbufferx(S, text.data(), text.size(), chunkName.c_str(), "t") != LUA_OK) lua_error(S);
          lua_call(S, 0, 0);
        },
        &error);
    // The flags must be read inside this block, because the end of the entry clears them.
    stopped = stopping_ || memoryRefused_;
  }
  // A stop at a limit has said so already.
  if (!ran && !stopped) AddStatus(error.c_str(), true);
  return ran;
}

bool PluginLua::RunViewScript(const std::string& path, std::string& error) {
  SetScriptPath(path);
  channel_->ReleasePendingReferences();
  // One entry spans both protected calls below, so preparing and running the view share one
  // allowance.
  LuaEntry entry(*this);
  lua_State* L = State();
  const bool prepared = lua::RunProtected(
      L,
      [&](lua_State* S) {
        OpenPluginLibraries(S);
        SetPluginPackagePath(S, GetPathDirectory(path));
        SetPluginFileRoot(S, fileRoot_.empty() ? GetPathDirectory(path) : fileRoot_);
        // Set before the view's code runs, so callback errors reach the status log from here on,
        // even if loading the file fails later.
        viewScriptLoaded_ = true;
        DefineViewGlobals(S);
      },
      &error);
  if (!prepared) return false;
  bool loaded = false;
  std::string loadError;
  const bool ran = lua::RunProtected(
      L,
      [&](lua_State* S) {
        if (luaL_loadfilex(S, path.c_str(), "t") != LUA_OK) {
          // A load error is kept apart and the call returns normally, so ran is true and loaded
          // false; the text is moved to error afterwards.
          loadError = lua::ErrorText(S, -1);
          return;
        }
        loaded = true;
        lua_call(S, 0, 0);
      },
      &error);
  if (!loaded && ran) error = loadError;
  return ran && loaded;
}

void PluginLua::DefineViewGlobals(lua_State* L) {
  lua_pushglobaltable(L);
  // Each call works on a copy of the bound function: a view that closes during the call (dom_get
  // waits for the page) unbinds the runtime's own.
  lua::SetFunction(L, -1, "dom_get", [this](lua_State* S) {
    // An unbound function gives an empty string here, while the same name in host.ui raises an
    // error.
    const auto bound = dom_get;
    const std::string value = bound ? bound(lua::ArgText(S, 1), lua::ArgText(S, 2)) : std::string();
    lua::Push(S, value);
    return 1;
  });
  lua::SetFunction(L, -1, "dom_set", [this](lua_State* S) {
    if (const auto bound = dom_set) bound(lua::ArgText(S, 1), lua::ArgText(S, 2), lua::ArgText(S, 3));
    return 0;
  });
  lua::SetFunction(L, -1, "ui_emit", [this](lua_State* S) {
    if (const auto bound = ui_emit) bound(lua::ArgText(S, 1), lua::ArgText(S, 2));
    return 0;
  });
  lua_pop(L, 1);
  // The size leaves out the terminating zero of the array. The "=" makes Lua show the chunk name
  // as written.
  if (luaL_loadbufferx(L, kViewHandlersChunk, sizeof(kViewHandlersChunk) - 1, "=view handlers", "t") != LUA_OK) {
    lua_error(L);
  }
  // Running the chunk defines the two global functions around a new handler table, so handlers
  // from an earlier view script are gone.
  lua_call(L, 0, 0);
}

void PluginLua::CreateUiTable(lua_State* L, int host) {
  lua_newtable(L);
  lua::SetFunction(L, -1, "dom_get", [this](lua_State* S) {
    const auto bound = dom_get;
    if (!bound) lua::RaiseError(S, "dom_get not bound");
    const std::string value = bound(lua::ArgText(S, 1), lua::ArgText(S, 2));
    lua::Push(S, value);
    return 1;
  });
  lua::SetFunction(L, -1, "dom_set", [this](lua_State* S) {
    const auto bound = dom_set;
    if (!bound) lua::RaiseError(S, "dom_set not bound");
    bound(lua::ArgText(S, 1), lua::ArgText(S, 2), lua::ArgText(S, 3));
    return 0;
  });
  lua::SetFunction(L, -1, "emit", [this](lua_State* S) {
    const auto bound = ui_emit;
    if (!bound) lua::RaiseError(S, "ui_emit not bound");
    bound(lua::ArgText(S, 1), lua::ArgText(S, 2));
    return 0;
  });
  lua_setfield(L, host, "ui");
}

bool PluginLua::DispatchUiEvent(const std::string& name, const std::string& payload, std::string* error) {
  bool handled = false;
  std::string text;
  // The lambda writes to locals by reference, so it has to finish before this function returns;
  // hence the synchronous call.
  platform::RunOnMainSync([&] { handled = DispatchOnMainThread(name, payload, text); });
  if (error) *error = text;
  return handled;
}

bool PluginLua::DispatchOnMainThread(const std::string& name, const std::string& payload, std::string& error) {
  // The script is held in its instruction alert: nothing else runs in its state meanwhile.
  if (alertOpen_) {
    error = "the plug-in's script is busy";
    return false;
  }
  LuaEntry entry(*this);
  channel_->ReleasePendingReferences();
  bool missing = false;
  bool handled = false;
  const bool ran = lua::RunProtected(
      State(),
      [&](lua_State* S) {
        // The dispatcher exists only after DefineViewGlobals has run. Without it the call ends
        // normally and is reported as missing below.
        if (lua_getglobal(S, "__dispatch_ui_event") == LUA_TNIL) {
          missing = true;
          return;
        }
        lua::Push(S, name);
        lua::Push(S, payload);
        lua_call(S, 2, 1);
        handled = lua_toboolean(S, -1) != 0;
      },
      &error);
  if (!ran) return false;
  if (missing) {
    error = "__dispatch_ui_event missing";
    return false;
  }
  if (!handled) error = "no handler for '" + name + "'";
  return handled;
}

void PluginLua::RunQueuedCompletions() {
  if (alertOpen_) {
    // The alert opens only inside a LuaEntry, so the end of the outermost entry is certain to see
    // this flag.
    drainDeferred_ = true;
    return;
  }
  channel_->ReleasePendingReferences();
  for (PluginLuaChannel::Completion& completion : channel_->TakeQueue()) {
    // Each completion is a call of its own, with its own instruction allowance.
    LuaEntry entry(*this);
    // The catch sits inside the loop, so one failing completion does not keep the rest from
    // running.
    try {
      completion();
    } catch (const std::exception& e) {
      WritePluginSystemLog(std::string("A plug-in completion failed: ") + e.what());
    }
  }
}

void PluginLua::AddApiFunction(int tableIndex, PluginApiDocRecord doc, lua::Function fn) {
  // The name is read before the record is moved into docs_; swapping the two lines would use a
  // moved-from string.
  lua::SetFunction(State(), tableIndex, doc.name.c_str(), std::move(fn));
  docs_.push_back(std::move(doc));
}

bool PluginLua::WritePluginApiDoc(const std::string& path) const { return ::WritePluginApiDoc(docs_, path); }

void PluginLua::ReportCallbackError(const std::string& text) const {
  // Without a view script the text is dropped here.
  if (viewScriptLoaded_) AddStatus(text.c_str(), false);
}
