// The images table of the plug-in runtimes.
#include "plugin/plugin_api_images.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/status_log.h"
#include "platform/child_process.h"
#include "platform/machine.h"
#include "plugin/lua_cb_holder.h"
#include "plugin/plugin_api_core.h"
#include "plugin/plugin_api_workers.h"
#include "plugin/plugin_images_host.h"
#include "plugin/plugin_images_options.h"
#include "plugin/plugin_lua.h"
#include "plugin/plugin_option_readers.h"
#include "plugin/plugin_toast_text.h"

namespace {

using Outcome = CPluginAPI_Images::Outcome;

// Picks the message by the same flag that it returns, so the two cannot disagree. pushExtra stays
// empty, which means two callback arguments; resize and evaluate set it afterwards to add a third.
Outcome StepOutcome(bool ok, const char* done, const char* failed) { return Outcome{ok, ok ? done : failed, {}}; }

// Leaves one table on the stack, the third argument of evaluate's callback. The 12 is the space
// reserved for nine numbers and three flags; it should follow when a field is added, though a Lua
// table grows by itself.
void PushEvalResults(lua_State* L, const PluginEvalResults& r) {
  lua_createtable(L, 0, 12);
  // The value is pushed above the table, which is therefore at -2; lua_setfield pops the value
  // again, so the table is back on top for the next field.
  const auto number = [L](const char* key, double value) {
    lua::Push(L, value);
    lua_setfield(L, -2, key);
  };
  const auto flag = [L](const char* key, bool value) {
    lua::Push(L, value);
    lua_setfield(L, -2, key);
  };
  number("center_ra", r.centerRa);
  number("center_dec", r.centerDec);
  number("width_arcmin", r.widthArcmin);
  number("height_arcmin", r.heightArcmin);
  number("diag_arcmin", r.diagArcmin);
  number("limiting_mag", r.limitingMag);
  number("median_snr", r.medianSnr);
  number("median_fwhm", r.medianFwhm);
  number("median_residual", r.medianResidual);
  flag("passed_plate_residuals", r.passedPlateResiduals);
  flag("passed_match_star_pct", r.passedMatchStarPct);
  flag("passed_image_shift", r.passedImageShift);
}

// The set gives the folders sorted and without duplicates, and Lua arrays count from 1: "/b" and
// "/a" become [1] = "/a", [2] = "/b". An empty set gives an empty table, not nil.
void PushFolderArray(lua_State* L, const std::set<std::string>& folders) {
  lua_createtable(L, static_cast<int>(folders.size()), 0);
  lua_Integer index = 1;
  for (const std::string& folder : folders) {
    lua::Push(L, folder);
    lua_rawseti(L, -2, index++);
  }
}

}  // namespace

// With the limit of 4, an unset variable gives 0 and "2" gives 2, while "2x", "-1" and "9" give 4,
// at which RunScriptOnDir refuses to start anything.
int PluginScriptDepth() {
  const char* text = std::getenv(kPluginScriptDepthVariable);
  if (text == nullptr) return 0;
  char* end = nullptr;
  // A number too large for long comes back as LONG_MAX or LONG_MIN, so the range test below
  // catches it without a look at errno.
  const long depth = std::strtol(text, &end, 10);
  // A value that does not read counts as the deepest: the chain stops rather than running on.
  if (end == text || *end != '\0' || depth < 0 || depth > kMaxPluginScriptDepth) return kMaxPluginScriptDepth;
  return static_cast<int>(depth);
}

// The images pointer is kept and not owned. The functions and workers made below copy it, so the
// host object has to outlive them.
CPluginAPI_Images::CPluginAPI_Images(PluginLua& runtime, lua_State* L, int host, PluginImagesHost* images)
    : runtime_(runtime), host_(L, host), images_(images) {}

// Reaches the host table through the stored reference, so it does not depend on what the caller
// has on the stack. The two tables pushed here, host and images, are popped at the end.
void CPluginAPI_Images::Add(lua_State* L, const char* name, const char* signature, const char* description,
                            lua::Function fn, const char* version, const char* since) {
  host_.Push(L);
  const int host = lua_gettop(L);
  // lua_getfield pushes a value even when the field is missing, so that value is popped before the
  // new table is made. Later calls find the table and add to it.
  if (lua_getfield(L, host, "images") != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    // lua_setfield pops what it stores; the duplicate goes into host and the original stays on top
    // for AddApiFunction.
    lua_pushvalue(L, -1);
    lua_setfield(L, host, "images");
  }
  runtime_.AddApiFunction(lua_gettop(L), PluginApiDocRecord{"images", name, signature, version, since, description},
                          std::move(fn));
  lua_pop(L, 2);
}

// Splits a step over two threads: work runs on the worker and must not touch the Lua state, then
// the completion queued on the channel pushes the outcome and calls the script's callback on the
// main thread. Values that work needs from the script have to be read before this call and
// captured by value.
void CPluginAPI_Images::StartWorker(lua_State* L, std::function<Outcome()> work, bool protectedCallback) {
  // Taken while the script's call is still active and index 1 still holds its argument. It is
  // shared because the worker's closure and the completion both hold it.
  auto callback = std::make_shared<LuaCbHolder>(runtime_, L, 1);
  std::shared_ptr<PluginLuaChannel> channel = runtime_.Channel();
  StartPluginApiWorker([callback, channel, protectedCallback, work = std::move(work)]() mutable {
    Outcome outcome = work();
    channel->QueueCompletion([callback, protectedCallback, outcome = std::move(outcome)]() mutable {
      // Returns how many values it pushed, so pushExtra must push exactly one. A save of 5 images
      // passes true, "Save completed." and 5; a failed one passes only false and its message.
      const auto push = [&outcome](lua_State* S) {
        lua::Push(S, outcome.ok);
        lua::Push(S, outcome.message);
        if (!outcome.pushExtra) return 2;
        outcome.pushExtra(S);
        return 3;
      };
      // The protected form gets the callback's error back as text and logs it; reset_file_list is
      // the one function here that asks for it.
      if (protectedCallback) {
        std::string error;
        if (!callback->Call(push, &error)) WritePluginSystemLog("Lua callback error: " + error);
      } else {
        callback->Complete(push);
      }
      // Gives up the completion's share of the callback as soon as it has run, not when the
      // closure itself is destroyed.
      callback.reset();
    });
  });
}

// Record ties the defaults, the reader and the host method together, so a reader for another
// step's options does not compile. done and failed are kept as bare pointers until the step ends;
// callers must pass string literals or text that lives as long.
template <class Record>
void CPluginAPI_Images::AddStep(lua_State* L, const char* name, const char* signature, const char* description,
                                Record (*defaults)(), void (*read)(lua_State*, int, Record&),
                                bool (PluginImagesHost::*run)(const Record&), const char* done, const char* failed) {
  PluginImagesHost* images = images_;
  Add(L, name, signature, description, [this, images, defaults, read, run, done, failed](lua_State* S) {
    // Made anew for each call, so options set by one call do not carry over into the next.
    Record options = defaults();
    // Index 2 is the options table after the callback. It is read here, on the script's thread,
    // and the worker gets a copy of the finished record.
    read(S, 2, options);
    StartWorker(S, [images, options, run, done, failed] {
      // Without a host the test stops before the member call, and the callback gets the failed
      // text.
      return StepOutcome(images && (images->*run)(options), done, failed);
    });
    return 0;
  });
}

// The order of the calls is the order of the documentation records. Many of the functions capture
// this, so the object must live as long as scripts can call them.
void CPluginAPI_Images::Register(lua_State* L) {
  PluginImagesHost* images = images_;
  Add(L, "get_count", "int get_count()", "Returns the number of loaded images", [images](lua_State* S) {
    lua::Push(S, images ? images->GetFileCount() : 0);
    return 1;
  });
  Add(L, "run_script_on_dir", "void run_script_on_dir(path_script, path_dir, bkgnd_mode)",
      "Spawns a new Norvex instance to run a specified script on a specified directory of images.",
      [this](lua_State* S) { return RunScriptOnDir(S); });
  Add(L, "load", "void load(function callback)", "Loads the images into memory", [this, images](lua_State* S) {
    StartWorker(S, [images]() -> Outcome {
      if (!images || images->GetFileCount() < 1) return Outcome{false, "No images.", {}};
      // LoadImages answers with the reason for a refusal; an empty text means success, any other
      // text becomes the callback's message as it stands.
      const std::string refusal = images->LoadImages();
      return refusal.empty() ? Outcome{true, "Success", {}} : Outcome{false, refusal, {}};
    });
    return 0;
  });
  Add(L, "save", "void save(function callback, bool remove_wcs)", "Saves the images to disk",
      [this, images](lua_State* S) {
        // Lua takes only nil and false as false: save(cb) keeps the flag off, while save(cb, 0)
        // turns it on.
        const bool removeWcs = lua_toboolean(S, 2) != 0;
        StartWorker(S, [images, removeWcs]() -> Outcome {
          // A missing host gives -1 and so shares the path of a failed save. The results are told
          // apart as negative for failure, 0 for nothing marked and above 0 for the number
          // written.
          const int written = images ? images->SaveMarkedImages(removeWcs) : -1;
          if (written < 0) return Outcome{false, "Save failed", {}};
          // Success only for files that were written; the count comes as the third value.
          if (written == 0) return Outcome{false, kPluginNothingSaved, {}};
          // The count is captured by value, because this function runs later on the main thread,
          // when the worker's variables are gone.
          return Outcome{true, "Save completed.", [written](lua_State* L) { lua::Push(L, written); }};
        });
        return 0;
      });
  Add(L, "cleanup", "void cleanup(function callback)", "Performs cleanup of image processing",
      [this, images](lua_State* S) {
        StartWorker(S, [images] {
          if (images) images->Cleanup();
          return Outcome{true, "Cleanup completed.", {}};
        });
        return 0;
      });
  Add(L, "reset_file_list", "void reset_file_list(function callback, bool clear_list)", "Resets image list",
      [this, images](lua_State* S) {
        const bool clearList = lua_toboolean(S, 2) != 0;
        StartWorker(
            S,
            [images, clearList] {
              if (images) images->ResetFileList(clearList);
              return Outcome{true, "ResetFileList completed.", {}};
            },
            true);
        return 0;
      });
  Add(L, "add_output", "void add_output(function callback)", "Adds output images", [this, images](lua_State* S) {
    StartWorker(S, [images] { return StepOutcome(images && images->AddOutput(), "Add completed.", "Add failed"); });
    return 0;
  });
  AddStep<CalibrateOptions>(L, "calibrate", "void calibrate(function callback)",
                            "Performs calibration on the active image set", PluginCalibrateDefaults,
                            ReadPluginCalibrateOptions, &PluginImagesHost::Calibrate, "Calibration completed.",
                            "Calibration failed");
  AddStep<DebayerOptions>(L, "debayer", "void debayer(function callback)", "Performs debayer on the active image set",
                          PluginDebayerDefaults, ReadPluginDebayerOptions, &PluginImagesHost::Debayer,
                          "Debayer completed.", "Debayer failed");
  // Written out instead of using AddStep, because the callback also gets the folders that Resize
  // reports.
  Add(L, "resize", "void resize(function callback)", "Performs resizing on the active image set",
      [this, images](lua_State* S) {
        ResizeOptions options = PluginResizeDefaults();
        ReadPluginResizeOptions(S, 2, options);
        StartWorker(S, [images, options] {
          std::set<std::string> folders;
          // Resize must have filled folders before they are moved into pushExtra, so the two steps
          // stay separate statements.
          Outcome outcome =
              StepOutcome(images && images->Resize(options, folders), "Resize completed.", "Resize failed");
          // Set after a failure too, so the third argument is a table in both cases, possibly an
          // empty one.
          outcome.pushExtra = [folders = std::move(folders)](lua_State* L2) { PushFolderArray(L2, folders); };
          return outcome;
        });
        return 0;
      });
  AddStep<PLATESOLVE_OPTIONS>(L, "plate_solve", "void plate_solve(function callback)",
                              "Plate solves the active image set", PluginPlateSolveDefaults,
                              ReadPluginPlateSolveOptions, &PluginImagesHost::PlateSolve, "Plate solve completed.",
                              "Plate solve failed");
  AddStep<ALIGN_OPTIONS>(L, "align", "void align(function callback)", "Aligns the active image set", PluginAlignDefaults,
                        ReadPluginAlignOptions, &PluginImagesHost::Align, "Align images completed.",
                        "Align images failed");
  AddStep<DrizzleOptions>(L, "drizzle", "void drizzle(function callback)", "Performs drizzle on the active image set",
                          PluginDrizzleDefaults, ReadPluginDrizzleOptions, &PluginImagesHost::Drizzle,
                          "Drizzle images completed.", "Drizzle images failed");
  // Like resize, it needs a third callback value and so does not go through AddStep.
  Add(L, "evaluate", "void evaluate(function callback)", "Evaluates the active image set",
      [this, images](lua_State* S) {
        EvalImagesRunOptions options = PluginEvaluateDefaults();
        ReadPluginEvaluateOptions(S, 2, options);
        StartWorker(S, [images, options] {
          PluginEvalResults results;
          const bool ok = images && images->Evaluate(options, results);
          // A failed step hands zeros and false flags, whatever the engine left behind.
          if (!ok) results = PluginEvalResults{};
          Outcome outcome = StepOutcome(ok, "Evaluate images completed.", "Evaluate images failed");
          // The results are copied into the function because they belong to the worker's call. The
          // callback gets the full table after a failure as well, and a script can index it
          // without a nil check.
          outcome.pushExtra = [results](lua_State* L2) { PushEvalResults(L2, results); };
          return outcome;
        });
        return 0;
      });
  AddStep<TEST_TARGET_OPTIONS>(L, "inject_targets", "void inject_targets(function callback)",
                               "Injects targets into the active image set", PluginInjectTargetsDefaults,
                               ReadPluginInjectTargetsOptions, &PluginImagesHost::InjectTargets,
                               "Target injection completed.", "Target injection failed");
  AddStep<SHUFFLE_RUN_OPTIONS>(L, "shuffle", "void shuffle(function callback)", "Shuffles the active image set",
                               PluginShuffleDefaults, ReadPluginShuffleOptions, &PluginImagesHost::Shuffle,
                               "Shuffle completed.", "Shuffle failed");
  AddStep<MERGE_PLUGIN_OPTIONS>(L, "merge", "void merge(function callback)", "Merges the active image set",
                                PluginMergeDefaults, ReadPluginMergeOptions, &PluginImagesHost::Merge,
                                "Merge completed.", "Merge failed");
  Add(L, "get_dir_images", "string get_dir_images()",
      "Returns the full path to the directory containing the active image set",
      [this](lua_State* S) { return GetDirImages(S); });
  Add(L, "get_path_image", "string get_path_image(int idx_img)",
      "Returns the full path to the image associated with the given zero-based index",
      [this](lua_State* S) { return GetPathImage(S); });
  RegisterViewerFunctions(L);
}

void CPluginAPI_Images::RegisterViewerFunctions(lua_State* L) {
  Add(L, "attach_ephemeris", "void attach_ephemeris(function callback)",
      "Attaches ephemeris to the active image set based on the supplied observations file",
      [this](lua_State* S) { return AttachEphemeris(S); });
  Add(L, "larson_sekanina", "void larson_sekanina(function callback)",
      "Applies Larson-Sekanina filter to the active image set", [this](lua_State* S) { return LarsonSekanina(S); });
  Add(L, "get_crosshair_x", "int get_crosshair_x()", "Return X coordinate of current crosshair location",
      [this](lua_State* S) { return GetCrosshairX(S); });
  Add(L, "get_crosshair_y", "int get_crosshair_y()", "Return Y coordinate of current crosshair location",
      [this](lua_State* S) { return GetCrosshairY(S); });
  Add(L, "reset_view", "void reset_view()", "Resets the current view in the Image Viewer",
      [this](lua_State* S) { return ResetView(S); });
  // Here and for load_known_objects the API version and the program version replace the defaults
  // "1.0" and "13.0" of Add.
  Add(L, "open_img_viewer", "void open_img_viewer(function callback)", "Opens the Image Viewer",
      [this](lua_State* S) { return OpenImgViewer(S); }, "1.2", "13.5.1");
  Add(L, "load_known_objects", "void load_known_objects(function callback)", "Loads Known Objects in the Active Image",
      [this](lua_State* S) { return LoadKnownObjects(S); }, "1.2", "13.5.1");
}

// op gets the host and a wait function. It starts its operation, calls wait to block the worker
// until the signal or the limit, and its own return value decides between done and failed. The
// script's thread is not held up.
void CPluginAPI_Images::StartWaitingStep(lua_State* L,
                                         std::function<bool(PluginImagesHost&, const std::function<bool()>&)> op,
                                         const char* done, const char* failed) {
  PluginImagesHost* images = images_;
  std::shared_ptr<PluginLuaChannel> channel = runtime_.Channel();
  StartWorker(L, [images, channel, op = std::move(op), done, failed] {
    // Tested first because op takes the host by reference.
    if (images == nullptr) return Outcome{false, failed, {}};
    // Seconds held as a double, so a limit can have a fraction.
    const std::chrono::duration<double> limit(images->PluginWaitLimitSeconds());
    // Announced before the operation starts, so that an end signalled at once is not lost.
    const uint64_t ticket = channel->BeginWait();
    // Captures channel by reference, which holds only while op runs; op must not keep wait for
    // later use.
    const auto wait = [&channel, ticket, limit] { return channel->WaitForSignal(ticket, limit); };
    return StepOutcome(op(*images, wait), done, failed);
  });
}

// Answers at once on the script's thread. The result is 0 when there is no host or no centre,
// which a script cannot tell from a real coordinate 0.
int CPluginAPI_Images::GetCrosshairX(lua_State* L) {
  int x = 0, y = 0;
  lua::Push(L, images_ && images_->GetViewerCenter(x, y) ? x : 0);
  return 1;
}

// Asks the viewer afresh, so a script that reads x and then y may get them from two positions if
// the view moves in between.
int CPluginAPI_Images::GetCrosshairY(lua_State* L) {
  int x = 0, y = 0;
  lua::Push(L, images_ && images_->GetViewerCenter(x, y) ? y : 0);
  return 1;
}

int CPluginAPI_Images::ResetView(lua_State* /*L*/) {
  if (images_) images_->ResetView();
  return 0;
}

int CPluginAPI_Images::OpenImgViewer(lua_State* L) {
  // The options table is accepted and read for nothing.
  StartWaitingStep(
      L, [](PluginImagesHost& host, const std::function<bool()>& wait) { return host.OpenImgViewer(wait); },
      "Open Image Viewer Completed.", "Open Image Viewer failed");
  return 0;
}

int CPluginAPI_Images::LoadKnownObjects(lua_State* L) {
  // Read into a local string now and copied into the step, since the worker cannot go back to the
  // script's table.
  std::string csv;
  ReadOptString(L, 2, "Path_Output_CSV", csv);
  StartWaitingStep(
      L,
      [csv](PluginImagesHost& host, const std::function<bool()>& wait) { return host.LoadKnownObjects(csv, wait); },
      "Load Known Objects Completed.", "Load Known Objects failed");
  return 0;
}

int CPluginAPI_Images::AttachEphemeris(lua_State* L) {
  // The path goes to the program at once and stays there for later calls; without the key the
  // last one is kept.
  if (lua_istable(L, 2)) {
    // Separates a missing key from a given one, which the string alone could not do: {} keeps the
    // earlier path, while a key that is present replaces it. lua_getfield pushes a value either
    // way, hence the pop.
    const bool present = lua_getfield(L, 2, "Path_Observations_File") != LUA_TNIL;
    lua_pop(L, 1);
    std::string path;
    ReadOptString(L, 2, "Path_Observations_File", path);
    // Has to come before StartWaitingStep, so that the operation on the worker already finds the
    // new path.
    if (present && images_ != nullptr) images_->SetObservationsFile(path);
  }
  StartWaitingStep(
      L, [](PluginImagesHost& host, const std::function<bool()>& wait) { return host.AttachEphemeris(wait); },
      "AttachEphemeris completed.", "AttachEphemeris failed");
  return 0;
}

// The arguments choose the form. A function and a table run the filter and call back; nil and a
// table run it and post a toast; a function without a table gets a failure; any other combination
// does nothing.
int CPluginAPI_Images::LarsonSekanina(lua_State* L) {
  const bool hasCallback = lua_isfunction(L, 1);
  if (!lua_istable(L, 2)) {
    // Without options nothing is filtered; a script waiting for its callback learns so.
    if (hasCallback) StartWorker(L, [] { return Outcome{false, "LarsonSekanina failed", {}}; });
    return 0;
  }
  LarsonSekaninaOptions options;
  ReadPluginLarsonSekaninaOptions(L, 2, options);
  PluginImagesHost* images = images_;
  if (hasCallback) {
    StartWorker(L, [images, options] {
      return StepOutcome(images && images->LarsonSekanina(options), "LarsonSekanina completed.",
                         "LarsonSekanina failed");
    });
    return 0;
  }
  // Index 2 is a table here, so index 1 exists and nil was passed on purpose. Another type, such
  // as a number, starts nothing.
  if (!lua_isnil(L, 1)) return 0;
  // The toast form: the outcome goes to the named plug-in's page.
  PluginHostMessagePoster poster = runtime_.HostMessagePoster();
  // Started directly, not through StartWorker, as there is no callback to hold. The poster is
  // called on the worker thread; when it is empty the filter still runs and only the message is
  // dropped.
  StartPluginApiWorker([images, options, poster] {
    const bool ok = images && images->LarsonSekanina(options);
    if (poster) poster(options.pluginName, options.pluginId, PluginToastText(ok ? "OK" : "Error"));
  });
  return 0;
}

int CPluginAPI_Images::GetDirImages(lua_State* L) {
  std::string path;
  if (!images_ || !images_->GetFileName(0, path)) {
    lua_pushnil(L);
    return 1;
  }
  // The folder as a script's own folder is given: forward slashes and a closing "/".
  lua::Push(L, PluginScriptDir(path));
  return 1;
}

int CPluginAPI_Images::GetPathImage(lua_State* L) {
  // A missing argument or one that is not an integer raises a Lua error, unlike an index outside
  // the list, which gives nil.
  const lua_Integer index = luaL_checkinteger(L, 1);
  std::string path;
  // The range is tested on the 64-bit value before the cast to int, since 4294967296 would
  // otherwise turn into index 0. With 3 images, 0 to 2 pass and -1 or 3 give nil.
  if (!images_ || index < 0 || index >= images_->GetFileCount() ||
      !images_->GetFileName(static_cast<int>(index), path)) {
    lua_pushnil(L);
    return 1;
  }
  lua::Push(L, PluginForwardSlashes(path));
  return 1;
}

// The script gets no return value: a refusal or a failed start shows only in the status log, and
// the script runs on.
int CPluginAPI_Images::RunScriptOnDir(lua_State* L) {
  const std::string script = lua::CheckString(L, 1);
  const std::string folder = lua::CheckString(L, 2);
  const lua_Integer mode = luaL_checkinteger(L, 3);
  // The instance gets its arguments as they stand: no shell reads the folder's name, and calls of
  // two runtimes at once share nothing.
  // Each instance tells its children how deep they run, so a script that starts itself ends.
  const int depth = PluginScriptDepth();
  // The first instance has depth 0 and its child 1; an instance at 3 can still start one at 4, and
  // that one stops here. The chain below the first is therefore at most four long.
  if (depth >= kMaxPluginScriptDepth) {
    AddStatus(("run_script_on_dir: not started: scripts already run " + std::to_string(depth) +
               " instances deep")
                  .c_str(),
              false);
    return 0;
  }
  const std::string program = platform::ExecutablePath();
  platform::ChildOptions options;
  options.captureOutput = false;
  // Goes into the child's options and not into this process's own environment, so this instance
  // keeps its depth and each further call starts a child at the same level.
  options.environment.push_back(std::string(kPluginScriptDepthVariable) + "=" + std::to_string(depth + 1));
  const platform::ChildResult result =
      platform::ChildProcess::Run({program, "17", std::to_string(mode), script, folder}, options);
  // Looks only at whether the program started; how the child's script ended is not reported.
  if (!result.started) AddStatus(("Unable to start '" + program + "': " + result.error).c_str(), false);
  return 0;
}
