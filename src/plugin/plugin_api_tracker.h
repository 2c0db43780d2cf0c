// The tracker table of every plug-in runtime (host.tracker): the synthetic tracker or the Z.A.Z.O.
// search over the loaded images, then the steps of an unattended run one at a time. Each step reads
// its options into the controller's shared run options on the script's thread, runs on a worker
// thread of its own and hands (ok, message) to the callback on the main thread. A step that runs a
// controller operation holds the options' waiting flag until it ends: while one does, every other
// such step is refused at once, and a wait ends by the host's time limit at the latest.
#pragma once

#include <functional>
#include <string>

#include "plugin/lua_binding.h"
#include "tracking/tracker_run_options.h"

class PluginLua;
class PluginTrackerHost;

class CPluginAPI_Tracker {
 public:
  // host is the index of the host table on L; tracker may be null (no program behind the
  // runtime): the counts are then 0 and every step fails.
  CPluginAPI_Tracker(PluginLua& runtime, lua_State* L, int host, PluginTrackerHost* tracker);
  // Stores the functions in host.tracker (made when missing) with their documentation records.
  void Register(lua_State* L);

  int Synthetic(lua_State* L);
  int FAST(lua_State* L);
  int PerformStepVerify(lua_State* L);
  int PerformStepConfidence(lua_State* L);
  int PerformStepKnownObjects(lua_State* L);
  int PerformStepCreateObs(lua_State* L);
  int PerformStepSaveTracks(lua_State* L);
  int PerformStepSaveZeroMotion(lua_State* L);
  int PerformStepFinish(lua_State* L);

 private:
  void Add(lua_State* L, const char* name, const char* signature, const char* description, lua::Function fn);
  TrackerRunOptions& Options();
  // Whether a step may take the waiting flag now; a refused step's callback gets (false, failed).
  bool RefuseWhileWaiting(lua_State* L, const char* failed);
  // Takes the waiting flag and runs work on a worker thread; its flag picks done or failed. The
  // flag is given back when work ends.
  void StartClaimedStep(lua_State* L, std::function<bool()> work, const char* done, const char* failed);
  // A step that waits for an operation the host starts: claimed, started, waited for.
  void StartWaitingStep(lua_State* L, bool (PluginTrackerHost::*start)(), const char* done, const char* failed);
  int StartTrackerRun(lua_State* L, bool synthetic);
  // A step after the run: its keys read (read may be null), then refused, waited for or run.
  using KeyReader = void (*)(lua_State*, int, TrackerRunOptions&);
  int StartStep(lua_State* L, KeyReader read, bool (PluginTrackerHost::*operation)(), bool waits, const char* done,
                const char* failed);

  PluginLua& runtime_;
  lua::Reference host_;
  PluginTrackerHost* tracker_;
  TrackerRunOptions scratch_{};  // the record of a runtime without a program
};
