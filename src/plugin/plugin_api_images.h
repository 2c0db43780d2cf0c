// The images table of every plug-in runtime (host.images): the image list, loading and saving the
// image set, the processing steps with their option tables, and another instance of the program
// run over a folder. Immediate functions answer on the script's thread; asynchronous ones read
// their options there, run their step on a worker thread of their own and hand (ok, message[,
// value]) to the callback on the main thread.
#pragma once

#include <functional>
#include <string>

#include "plugin/lua_binding.h"

class PluginImagesHost;
class PluginLua;

// How many instances deep run_script_on_dir may start instances of itself, and the environment
// variable through which an instance tells its child its depth.
constexpr int kMaxPluginScriptDepth = 4;
constexpr const char* kPluginScriptDepthVariable = "NORVEX_SCRIPT_DEPTH";
// This instance's depth: 0 for one not started by run_script_on_dir.
int PluginScriptDepth();

// The message of a save that found no image a step had marked: nothing was written.
constexpr const char* kPluginNothingSaved = "Save failed: no image was marked for saving";

class CPluginAPI_Images {
 public:
  // host is the index of the host table on L; images may be null (no program behind the
  // runtime): the list is then empty and every step fails.
  CPluginAPI_Images(PluginLua& runtime, lua_State* L, int host, PluginImagesHost* images);
  // Stores the functions in host.images (made when missing) with their documentation records.
  void Register(lua_State* L);

  // What a worker hands back: the flag, the message and, for save and two steps, a third value pushed on
  // the main thread.
  struct Outcome {
    bool ok = false;
    std::string message;
    std::function<void(lua_State*)> pushExtra;
  };

 private:
  // Binds fn as images.name and appends its documentation record (version and since of the
  // function's API).
  void Add(lua_State* L, const char* name, const char* signature, const char* description, lua::Function fn,
           const char* version = "1.0", const char* since = "13.0");
  // Takes the callback at index 1 and runs work on a new worker thread; its outcome becomes the
  // callback's arguments. protectedCallback: a failing callback goes to the system log.
  void StartWorker(lua_State* L, std::function<Outcome()> work, bool protectedCallback = false);
  // A processing step whose callback gets the flag and one of its two texts: its record from
  // defaults() and the script's options (read), then run on the host.
  template <class Record>
  void AddStep(lua_State* L, const char* name, const char* signature, const char* description, Record (*defaults)(),
               void (*read)(lua_State*, int, Record&), bool (PluginImagesHost::*run)(const Record&), const char* done,
               const char* failed);

  // A step that waits for a controller operation: the runtime's wait is announced on the worker
  // before op starts the operation, and lasts at most the host's limit.
  void StartWaitingStep(lua_State* L, std::function<bool(PluginImagesHost&, const std::function<bool()>&)> op,
                        const char* done, const char* failed);
  void RegisterViewerFunctions(lua_State* L);

  int GetDirImages(lua_State* L);
  int GetPathImage(lua_State* L);
  int RunScriptOnDir(lua_State* L);
  int GetCrosshairX(lua_State* L);
  int GetCrosshairY(lua_State* L);
  int ResetView(lua_State* L);
  int OpenImgViewer(lua_State* L);
  int LoadKnownObjects(lua_State* L);
  int AttachEphemeris(lua_State* L);
  int LarsonSekanina(lua_State* L);

  PluginLua& runtime_;
  lua::Reference host_;
  PluginImagesHost* images_;
};
