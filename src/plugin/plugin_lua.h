// The Lua runtime of one plug-in component: a Lua 5.4 state with six standard libraries, the global
// table host through which scripts reach the program, the bridge to a web-page view, the completion
// queue that brings asynchronous results back to the main thread, the wait of API worker threads
// and the documentation records of the API functions.
//
// Every piece of a runtime's Lua code runs on the main thread: scripts, view scripts, completions
// and a view's page events are started there, and DispatchUiEvent, called on another thread, hands
// its Lua work to the main thread and waits for it. So two threads never run one state's code.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugin/lua_binding.h"
#include "plugin/plugin_api_doc.h"
#include "plugin/plugin_host_cobs_submit.h"
#include "plugin/plugin_lua_channel.h"
#include "plugin/settings_plugin_script.h"

class CPluginAPI_Core;
class CPluginAPI_Images;
class CPluginAPI_Kvp;
class CPluginAPI_Tracker;
class PluginImagesHost;
class PluginTrackerHost;

// Hands a host message to the open pages of the plug-in with that name and identifier; callable
// from any thread.
using PluginHostMessagePoster = std::function<void(const std::string& name, int pluginId, const std::string& text)>;

// How often the hook that counts instructions and watches the clock runs, in Lua instructions:
// often enough that a loop of short calls into the program's functions is seen within a
// millisecond or so.
constexpr int kInstructionHookInterval = 1000;

// The bound a call into a script was stopped at.
enum class PluginScriptLimit { kNone, kInstructions, kTime, kMemory };

// The program's version identifier (version 13.8.9), which plug-ins see through host.get_version.
constexpr int kNorvexVersionNumber = 13890;
// The longest script path a runtime keeps.
constexpr size_t kMaxPluginScriptPath = 4095;

class PluginLua {
 public:
  // Builds the state, the libraries, host with its tables and ui; throws std::runtime_error when
  // the state cannot be made. images and tracker (each may be null) answer the images and tracker
  // tables.
  explicit PluginLua(PluginImagesHost* images = nullptr, PluginTrackerHost* tracker = nullptr);
  ~PluginLua();
  PluginLua(const PluginLua&) = delete;
  PluginLua& operator=(const PluginLua&) = delete;

  // Main thread. Runs the script file as one text chunk; false when it cannot be read (nothing is
  // reported) or when it fails (its error text goes to the status log with a time stamp).
  bool RunScript(const std::string& path);
  // Main thread. Opens the libraries again, adds the view globals (dom_get, dom_set, ui_emit,
  // on_ui_event, __dispatch_ui_event) and runs the view script; false with `error` on failure.
  bool RunViewScript(const std::string& path, std::string& error);
  // Any thread (its Lua work runs on the main thread). Hands a page event to the view script;
  // true when a handler took it. error, when given, tells why not.
  bool DispatchUiEvent(const std::string& name, const std::string& payload, std::string* error);

  // Bound by a view; empty until then. Called on the main thread.
  std::function<std::string(const std::string& selector, const std::string& property)> dom_get;
  std::function<void(const std::string& selector, const std::string& property, const std::string& value)> dom_set;
  std::function<void(const std::string& event, const std::string& payload)> ui_emit;

  // The completion queue and the wait (see PluginLuaChannel); any thread.
  void QueueCompletion(PluginLuaChannel::Completion fn) { channel_->QueueCompletion(std::move(fn)); }
  uint64_t BeginWait() { return channel_->BeginWait(); }
  bool WaitForSignal(uint64_t ticket, std::chrono::duration<double> limit) {
    return channel_->WaitForSignal(ticket, limit);
  }
  void Signal() { channel_->Signal(); }
  // What an API worker thread keeps of the runtime: it stays valid after the runtime is gone.
  std::shared_ptr<PluginLuaChannel> Channel() const { return channel_; }
  // Main thread: takes the whole queue and calls every completion in arrival order; one that throws
  // is abandoned and the next runs. While the instruction alert holds a script, the drain waits
  // until that script's call has returned.
  void RunQueuedCompletions();
  // Whether completions wait in the queue.
  bool HasQueuedCompletions() const { return channel_->HasQueued(); }

  // The instructions and the wall-clock seconds (time in the program's functions included, time
  // in an alert waiting for the user not) one call into the runtime's Lua code (a script, a
  // completion, a page event) may take. Past either a program with windows asks whether to stop
  // the script (No grants both allowances again); one without windows stops it. The memory limit
  // bounds what the runtime's state holds: an allocation past it is refused and stops the script.
  // Set from the plug-in settings at construction; 0 means no bound.
  void SetInstructionLimit(uint64_t instructions) { limits_.instructions = instructions; }
  uint64_t InstructionLimit() const { return limits_.instructions; }
  void SetTimeLimit(double seconds) { limits_.seconds = seconds; }
  double TimeLimit() const { return limits_.seconds; }
  void SetMemoryLimit(size_t bytes) { limits_.bytes = bytes; }
  size_t MemoryLimit() const { return limits_.bytes; }
  // The bytes the state holds now.
  size_t MemoryInUse() const { return memoryInUse_; }
  // Whether a script of this runtime has been stopped at a limit, and at which (the last).
  bool StoppedAtLimit() const { return stoppedAt_ != PluginScriptLimit::kNone; }
  PluginScriptLimit StoppedAt() const { return stoppedAt_; }

  // On the script's thread, inside a Lua call: blocks for `microseconds`. A sleep longer than
  // what is left of the call's time limit ends at once at the limit (with windows the user is
  // asked first when the sleep fits a whole allowance).
  void SleepWithinLimit(lua_State* L, int64_t microseconds);
  // Holds the time limit's clock while a program function waits for the user (a message box).
  class ClockPause {
   public:
    explicit ClockPause(PluginLua& runtime);
    ~ClockPause();
    ClockPause(const ClockPause&) = delete;
    ClockPause& operator=(const ClockPause&) = delete;

   private:
    PluginLua& runtime_;
    std::chrono::steady_clock::time_point start_;
  };

  std::string GetScriptPath() const { return scriptPath_; }
  // The folder whose files the script may load (loadfile, dofile, require): the plug-in's folder.
  // Unset, it is the folder of the script being run.
  void SetFileRoot(std::string folder) { fileRoot_ = std::move(folder); }
  // The main Lua thread of the state.
  lua_State* State() const { return state_.get(); }

  // Registration of the API tables: table[name] = fn, and the documentation record appended.
  void AddApiFunction(int tableIndex, PluginApiDocRecord doc, lua::Function fn);
  const std::vector<PluginApiDocRecord>& DocRecords() const { return docs_; }
  // Writes the documentation records as the Markdown reference; false when it cannot be written.
  bool WritePluginApiDoc(const std::string& path) const;

  // Main thread: what the COBS submission functions reach (set when the runtime's plug-in is known).
  void SetCobsContext(PluginCobsContext context) { cobs_ = std::move(context); }
  const PluginCobsContext& CobsContext() const { return cobs_; }
  // Main thread: where the runtime's messages to plug-in pages go (set when its plug-in is known);
  // empty drops them.
  void SetHostMessagePoster(PluginHostMessagePoster poster) { hostMessages_ = std::move(poster); }
  const PluginHostMessagePoster& HostMessagePoster() const { return hostMessages_; }

  // Main thread: an error of a completion's Lua callback. Once a view script is loaded its text goes
  // to the status log; before that it is dropped.
  void ReportCallbackError(const std::string& text) const;

 private:
  // Brackets a call into the runtime's Lua code on the main thread: the outermost one starts the
  // instruction count and, at its end, runs a drain that had to wait.
  class LuaEntry {
   public:
    explicit LuaEntry(PluginLua& runtime);
    ~LuaEntry();
    LuaEntry(const LuaEntry&) = delete;
    LuaEntry& operator=(const LuaEntry&) = delete;

   private:
    PluginLua& runtime_;
  };
  static void CountHook(lua_State* L, lua_Debug* ar);
  // The state's allocator: counts the bytes the state holds and refuses growth past the limit.
  static void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize);
  // Called every kInstructionHookInterval instructions; raises the stop past a limit.
  void CountInstructions(lua_State* L);
  // Called by the bounded library functions while they work inside one C call.
  static void CheckLongCall(lua_State* L);
  // The memory, instruction (when counted) and time limits; raises the stop.
  void CheckLimits(lua_State* L, bool countInstructions);
  // At a limit: with windows asks the user (a No renews the allowances: false); otherwise, or on
  // Yes, records the stop (true).
  bool LimitReached(lua_State* L, PluginScriptLimit limit);
  // Reports the stop in the status log (`why` ends the line) and makes every further instruction
  // of the call raise; the caller raises the error.
  void RecordStop(lua_State* L, PluginScriptLimit limit, const std::string& why);
  std::string MemoryStopText() const;
  // Records and reports a stop that the error of a refused allocation ended before the hook ran.
  void ReportRefusedMemory();
  void RenewAllowances();

  bool DispatchOnMainThread(const std::string& name, const std::string& payload, std::string& error);
  void SetScriptPath(const std::string& path);
  // The view globals and the built-in handler chunk.
  void DefineViewGlobals(lua_State* L);
  void CreateUiTable(lua_State* L, int host);

  std::shared_ptr<PluginLuaChannel> channel_ = std::make_shared<PluginLuaChannel>();
  std::string scriptPath_;
  std::string fileRoot_;
  PluginCobsContext cobs_;
  PluginHostMessagePoster hostMessages_;
  bool viewScriptLoaded_ = false;
  PluginScriptLimits limits_;
  uint64_t executed_ = 0;  // instructions of the current outermost call, counted by the hook
  std::chrono::steady_clock::time_point deadline_;  // of the current outermost call
  size_t memoryInUse_ = 0;
  bool memoryRefused_ = false;  // an allocation of the current call was refused
  int luaDepth_ = 0;            // nesting of LuaEntry
  bool stopping_ = false;       // the current call is being stopped
  PluginScriptLimit stoppedAt_ = PluginScriptLimit::kNone;
  bool alertOpen_ = false;      // the instruction alert is open
  bool drainDeferred_ = false;  // a drain came while it was open
  std::vector<PluginApiDocRecord> docs_;
  lua::StatePtr state_;  // created first, closed after the API objects are gone
  std::unique_ptr<CPluginAPI_Core> core_;
  std::unique_ptr<CPluginAPI_Images> images_;
  std::unique_ptr<CPluginAPI_Kvp> kvp_;
  std::unique_ptr<CPluginAPI_Tracker> tracker_;
};

// The system log of the runtimes (errors of deferred calls and coroutine resumptions): the
// standard error.
void WritePluginSystemLog(const std::string& text);
