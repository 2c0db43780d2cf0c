// The tracker table of the plug-in runtimes.
#include "plugin/plugin_api_tracker.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

#include "plugin/lua_cb_holder.h"
#include "plugin/plugin_api_workers.h"
#include "plugin/plugin_lua.h"
#include "plugin/plugin_option_readers.h"
#include "plugin/plugin_tracker_host.h"

namespace {

// Gives scripts the host.tracker functions and turns the asynchronous ones into jobs on worker
// threads. Except for verification, a step first passes RefuseWhileWaiting, then has its keys read
// into the shared run options, and then goes through StartClaimedStep, which takes the
// pluginWaiting flag and starts the worker. The worker clears the flag and queues (ok, message) on
// the runtime's channel. In these calls Lua stack index 1 is the callback and index 2 is the table
// of option keys. The keys must be read on the script's thread before the worker starts, because
// the worker gets no access to the Lua state.
constexpr const char* kTrackerDone = "Tracker completed.";
constexpr const char* kTrackerFailed = "Tracker failed";

// The speed and position-angle windows, which both tracker runs read.
void ReadMotionLimitKeys(lua_State* L, int t, TrackerRunOptions& o) {
  ReadOptBool(L, t, "Limit_Speed", o.limitSpeed);
  ReadOptDouble(L, t, "Speed_Start", o.speedStart);
  ReadOptDouble(L, t, "Speed_Stop", o.speedStop);
  ReadOptBool(L, t, "Limit_PA", o.limitPA);
  ReadOptDouble(L, t, "PA_Start", o.paStart);
  ReadOptDouble(L, t, "PA_Stop", o.paStop);
}

// The keys of tracker.synthetic and tracker.fast, each in the order of the key table.
void ReadSyntheticKeys(lua_State* L, int t, TrackerRunOptions& o) {
  ReadOptInt(L, t, "Sensitivity_Level", o.sensitivityLevel);
  ReadOptDouble(L, t, "MinImageShiftInPixels", o.minImageShift);
  ReadOptDouble(L, t, "AutoTimeoutInMinutes", o.autoTimeoutMinutes);
  ReadOptDouble(L, t, "MinMovementInPixels", o.minMovement);
  ReadOptDouble(L, t, "MaxObjStreak", o.maxObjStreak);
  ReadOptBool(L, t, "Force_Granularity", o.forceGranularity);
  ReadOptInt(L, t, "Granularity_Pct", o.granularityPct);
  ReadOptBool(L, t, "Enable_ClusterOperation", o.enableClusterOperation);
  ReadOptBool(L, t, "Enable_Multithreading", o.enableMultithreading);
  ReadOptInt(L, t, "NumThreads", o.numThreads);
  ReadMotionLimitKeys(L, t, o);
  ReadOptBool(L, t, "Crop_Sch", o.cropSearch);
  ReadOptInt(L, t, "Crop_Amount", o.cropAmount);
}

void ReadFastKeys(lua_State* L, int t, TrackerRunOptions& o) {
  ReadOptInt(L, t, "Sensitivity_Mode", o.sensitivityMode);
  ReadMotionLimitKeys(L, t, o);
}

// The keys of the three steps that read options.
void ReadConfidenceKeys(lua_State* L, int t, TrackerRunOptions& o) {
  ReadOptInt(L, t, "Min_Track_Confidence", o.minTrackConfidence);
  ReadOptInt(L, t, "Num_Tracks_To_Verify", o.numTracksToVerify);
}

void ReadKnownObjectKeys(lua_State* L, int t, TrackerRunOptions& o) {
  ReadOptInt(L, t, "Match_Type_FAST", o.matchTypeFast);
  ReadOptDouble(L, t, "Match_Asteroid_Distance", o.matchDistance);
  ReadOptDouble(L, t, "Match_Asteroid_Speed", o.matchSpeed);
  ReadOptDouble(L, t, "Match_Asteroid_PA", o.matchPA);
}

void ReadCreateObsKeys(lua_State* L, int t, TrackerRunOptions& o) {
  ReadOptBool(L, t, "Create_Snapshots", o.createSnapshots);
  ReadOptInt(L, t, "Contrast_Level", o.contrastLevel);
  ReadOptInt(L, t, "Intensity_Level", o.intensityLevel);
}

// The callback of a step that ends before any work: queued, so it still comes on a later turn of
// the main thread as every asynchronous result does.
void QueueImmediate(PluginLua& runtime, lua_State* L, bool ok, const char* message) {
  // Index 1 is the callback argument of the script's call, so this must run before anything
  // changes the bottom of the stack.
  runtime.Channel()->QueueCallback(std::make_shared<LuaCbHolder>(runtime, L, 1), ok, message);
}

}  // namespace

// scratch_ is initialised even when a tracker is given, so that Options() has a prepared record to
// return in either case.
CPluginAPI_Tracker::CPluginAPI_Tracker(PluginLua& runtime, lua_State* L, int host, PluginTrackerHost* tracker)
    : runtime_(runtime), host_(L, host), tracker_(tracker) {
  InitTrackerRunOptions(scratch_);
}

// Returns a reference, not a copy: with a tracker, writes go straight into the record that its
// operations share, which is why callers check the waiting flag before they write.
TrackerRunOptions& CPluginAPI_Tracker::Options() { return tracker_ ? tracker_->RunOptions() : scratch_; }

// Works with two extra stack slots, the host table and above it the tracker table, and drops both
// at the end. AddApiFunction has to leave the stack as it found it for that count to hold.
void CPluginAPI_Tracker::Add(lua_State* L, const char* name, const char* signature, const char* description,
                             lua::Function fn) {
  host_.Push(L);
  const int host = lua_gettop(L);
  // A field of another type, nil included, is popped and replaced by a new table; the first Add
  // normally makes the table and the later ones find it.
  if (lua_getfield(L, host, "tracker") != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    // lua_setfield pops the value it stores, so a second reference is pushed first and the table
    // itself stays on top for the registration below.
    lua_pushvalue(L, -1);
    lua_setfield(L, host, "tracker");
  }
  runtime_.AddApiFunction(lua_gettop(L), PluginApiDocRecord{"tracker", name, signature, "1.0", "13.0", description},
                          std::move(fn));
  lua_pop(L, 2);
}

// Returns true when the caller must stop, and by then the failure callback is already queued. It
// only looks at the flag; the claim itself is made in StartClaimedStep. The null test also
// protects the code after it, since the steps' worker lambdas use the tracker pointer without
// checking it.
bool CPluginAPI_Tracker::RefuseWhileWaiting(lua_State* L, const char* failed) {
  if (tracker_ != nullptr && !Options().pluginWaiting) return false;
  QueueImmediate(runtime_, L, false, failed);
  return true;
}

// Keeps done and failed as bare pointers until the worker ends, so they must be string literals or
// live as long. The options are captured by reference and must outlive the worker too.
void CPluginAPI_Tracker::StartClaimedStep(lua_State* L, std::function<bool()> work, const char* done,
                                          const char* failed) {
  TrackerRunOptions& options = Options();
  bool expected = false;
  // Test and set are one atomic operation, so of two steps that both saw the flag clear only one
  // goes on. The loser reports failure and leaves the flag to its holder.
  if (!options.pluginWaiting.compare_exchange_strong(expected, true)) {
    QueueImmediate(runtime_, L, false, failed);
    return;
  }
  auto callback = std::make_shared<LuaCbHolder>(runtime_, L, 1);
  std::shared_ptr<PluginLuaChannel> channel = runtime_.Channel();
  try {
    // The callback is copied into the lambda, so the catch block below still has its own holder if
    // no thread starts. The lambda is mutable because it moves its copy into the queue.
    StartPluginApiWorker([&options, callback, channel, work = std::move(work), done, failed]() mutable {
      bool ok = false;
      try {
        // An exception from work counts as a failed step. If it got out of the lambda, the flag
        // would stay set and the script would never get its callback.
        ok = work();
      } catch (...) {
        ok = false;
      }
      // Cleared before the callback is queued, so that a callback which starts the next step at
      // once does not find the flag still set by this one.
      options.pluginWaiting = false;
      channel->QueueCallback(std::move(callback), ok, ok ? done : failed);
    });
  } catch (const std::system_error&) {
    // No worker exists to give the flag back, so it is done here; otherwise every later claimed
    // step would be refused.
    options.pluginWaiting = false;
    channel->QueueCallback(std::move(callback), false, failed);
  }
}

// Needs a tracker that is not null, which the callers ensure through RefuseWhileWaiting. The
// lambda captures the tracker and the channel, not this object.
void CPluginAPI_Tracker::StartWaitingStep(lua_State* L, bool (PluginTrackerHost::*start)(), const char* done,
                                          const char* failed) {
  PluginTrackerHost* tracker = tracker_;
  std::shared_ptr<PluginLuaChannel> channel = runtime_.Channel();
  StartClaimedStep(
      L,
      [tracker, channel, start] {
        TrackerRunOptions& options = tracker->RunOptions();
        // Cleared before the start: a failure left by an earlier step would spoil this one, and
        // clearing it after the start could wipe out a failure the new operation has just
        // reported.
        options.pluginStepFailed = false;
        // The ticket is taken before the operation starts, because a quick operation may signal
        // before this thread reaches WaitForSignal.
        const uint64_t ticket = channel->BeginWait();
        // An operation that did not start wakes nobody: no wait then.
        if (!(tracker->*start)()) return false;
        const std::chrono::duration<double> limit(tracker->WaitLimitSeconds());
        // Success takes both parts: the signal has to come within the limit, and the operation
        // must not have marked itself as failed. A signal with pluginStepFailed set therefore
        // still gives the failed message.
        return channel->WaitForSignal(ticket, limit) && !options.pluginStepFailed;
      },
      done, failed);
}

int CPluginAPI_Tracker::StartTrackerRun(lua_State* L, bool synthetic) {
  // A step that waits reads this record: it is neither reset nor read into until that step ends.
  if (RefuseWhileWaiting(L, kTrackerFailed)) return 0;
  TrackerRunOptions& options = Options();
  // Each run starts from the initial record, so that option values from an earlier run do not
  // carry over. The later steps do not reset it and add their keys to what the run left.
  InitTrackerRunOptions(options);
  if (synthetic) {
    ReadSyntheticKeys(L, 2, options);
  } else {
    ReadFastKeys(L, 2, options);
  }
  // Both kinds of run start the same host operation, which takes no argument, so this field is
  // what tells them apart. It has to be set after the reset and before the start.
  options.syntheticRun = synthetic;
  StartWaitingStep(L, &PluginTrackerHost::StartTracker, kTrackerDone, kTrackerFailed);
  return 0;
}

int CPluginAPI_Tracker::Synthetic(lua_State* L) { return StartTrackerRun(L, true); }

int CPluginAPI_Tracker::FAST(lua_State* L) { return StartTrackerRun(L, false); }

int CPluginAPI_Tracker::PerformStepVerify(lua_State* L) {
  // No wait and no flag: the preparation runs on the worker alone.
  PluginTrackerHost* tracker = tracker_;
  auto callback = std::make_shared<LuaCbHolder>(runtime_, L, 1);
  std::shared_ptr<PluginLuaChannel> channel = runtime_.Channel();
  try {
    StartPluginApiWorker([tracker, callback, channel]() mutable {
      // This path does not go through RefuseWhileWaiting, so the null tracker is handled here and
      // ends in the ordinary failure callback.
      const bool ok = tracker != nullptr && tracker->PrepareVerify();
      channel->QueueCallback(std::move(callback), ok, ok ? "Verify completed." : "Verify failed");
    });
  } catch (const std::system_error&) {
    channel->QueueCallback(std::move(callback), false, "Verify failed");
  }
  return 0;
}

// The flag waits decides what the operation's return value means: with true it only says that the
// operation started and the result comes by signal, with false it is the result itself.
int CPluginAPI_Tracker::StartStep(lua_State* L, KeyReader read, bool (PluginTrackerHost::*operation)(), bool waits,
                                  const char* done, const char* failed) {
  if (RefuseWhileWaiting(L, failed)) return 0;
  // Read only after the refusal test, so a refused call leaves the options of the running step
  // alone. Steps without options pass a null reader.
  if (read != nullptr) read(L, 2, Options());
  if (waits) {
    StartWaitingStep(L, operation, done, failed);
  } else {
    PluginTrackerHost* tracker = tracker_;
    // The operation runs to its end on the worker, so no ticket or time limit is involved.
    StartClaimedStep(L, [tracker, operation] { return (tracker->*operation)(); }, done, failed);
  }
  return 0;
}

int CPluginAPI_Tracker::PerformStepConfidence(lua_State* L) {
  return StartStep(L, ReadConfidenceKeys, &PluginTrackerHost::StartConfidence, true, "Compute confidence completed.",
                   "Compute confidence failed");
}

int CPluginAPI_Tracker::PerformStepKnownObjects(lua_State* L) {
  return StartStep(L, ReadKnownObjectKeys, &PluginTrackerHost::StartKnownObjects, true, "Known objects completed.",
                   "Known objects failed");
}

// Registered as a waiting step, so a true return from CreateObservations means started, and
// completion is taken from the signal.
int CPluginAPI_Tracker::PerformStepCreateObs(lua_State* L) {
  return StartStep(L, ReadCreateObsKeys, &PluginTrackerHost::CreateObservations, true, "CreateObs completed.",
                   "CreateObs failed");
}

int CPluginAPI_Tracker::PerformStepSaveTracks(lua_State* L) {
  return StartStep(L, nullptr, &PluginTrackerHost::SaveTracks, false, "SaveTracks completed.", "SaveTracks failed");
}

int CPluginAPI_Tracker::PerformStepSaveZeroMotion(lua_State* L) {
  return StartStep(L, nullptr, &PluginTrackerHost::SaveZeroMotion, false, "SaveZeroMotion completed.",
                   "SaveZeroMotion failed");
}

int CPluginAPI_Tracker::PerformStepFinish(lua_State* L) {
  return StartStep(L, nullptr, &PluginTrackerHost::Finish, false, "StepFinish completed.", "StepFinish failed");
}

void CPluginAPI_Tracker::Register(lua_State* L) {
  PluginTrackerHost* tracker = tracker_;
  // Wraps a member function as a plain callable. The wrapper keeps this, so the object must
  // outlive the functions registered with it.
  const auto member = [this](int (CPluginAPI_Tracker::*fn)(lua_State*)) {
    return [this, fn](lua_State* S) { return (this->*fn)(S); };
  };
  Add(L, "synthetic", "void synthetic(function callback)", "Operates the synthetic tracker on the active image set",
      member(&CPluginAPI_Tracker::Synthetic));
  Add(L, "fast", "void fast(function callback)", "Operates the ZODO rudeviz on the active image set",
      member(&CPluginAPI_Tracker::FAST));
  // Answers at once instead of through a worker. The 1 returned is the number of Lua results, not
  // the track count.
  Add(L, "get_num_tracks_synthetic", "int get_num_tracks_synthetic(function callback)",
      "Returns the number of tracks identified from the synthetic tracker", [tracker](lua_State* S) {
        lua::Push(S, tracker ? tracker->GetNumTracksSynthetic() : 0);
        return 1;
      });
  Add(L, "get_num_tracks_fast", "int get_num_tracks_fast(function callback)",
      "Returns the number of tracks identified from the ZODO rudeviz", [tracker](lua_State* S) {
        lua::Push(S, tracker ? tracker->GetNumTracksFast() : 0);
        return 1;
      });
  Add(L, "perform_step_verify", "void perform_step_verify(function callback)", "Performs the verification step",
      member(&CPluginAPI_Tracker::PerformStepVerify));
  Add(L, "perform_step_confidence", "void perform_step_confidence(function callback)",
      "Performs the confidence computation step", member(&CPluginAPI_Tracker::PerformStepConfidence));
  Add(L, "perform_step_known_objects", "void perform_step_known_objects(function callback)",
      "Loads known objects for the returned track list", member(&CPluginAPI_Tracker::PerformStepKnownObjects));
  Add(L, "perform_step_create_obs", "void perform_step_create_obs(function callback)",
      "Creates observations for each candidate track", member(&CPluginAPI_Tracker::PerformStepCreateObs));
  Add(L, "perform_step_save_tracks", "void perform_step_save_tracks(function callback)", "Saves the track list",
      member(&CPluginAPI_Tracker::PerformStepSaveTracks));
  Add(L, "perform_step_save_zero_motion", "void perform_step_save_zero_motion(function callback)",
      "Saves the zero motion stacked image", member(&CPluginAPI_Tracker::PerformStepSaveZeroMotion));
  Add(L, "perform_step_finish", "void perform_step_finish(function callback)",
      "Generates completion files for the output directory", member(&CPluginAPI_Tracker::PerformStepFinish));
}
