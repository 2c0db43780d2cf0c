// The plug-in registry: finds the installed plug-ins (the plug-in folder and the local list),
// gives their components the Plugins-menu items, starts components by menu tag or by name, wakes
// runtimes that wait for an operation, and runs a command-line script over a folder of images.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plugin/plugin.h"
#include "plugin/plugin_manifest_record.h"

class PluginManagerHost;

// The program's version number; a manifest needing a greater one is refused.
constexpr int kPluginHostVersion = 13890;

class CPluginManager {
 public:
  // host may be null (a manager that only lists plug-ins): menus and views are then left alone.
  explicit CPluginManager(PluginManagerHost* host);
  ~CPluginManager();
  CPluginManager(const CPluginManager&) = delete;
  CPluginManager& operator=(const CPluginManager&) = delete;

  // Fills the list from app data "/plugins/" and the local list; false when the folder cannot be
  // listed (the local list is then not read either).
  bool LoadPlugins(bool includeDisabled);
  void BuildPluginsMenu();
  // Starts the component holding the menu tag; a disabled one gets "The specified plugin component
  // is currently disabled.".
  void OnPluginsMenuItem(int tag);
  // found: a plug-in of that name is loaded; true when one with that name and identifier started.
  bool StartComponentByName(const std::string& name, int pluginId, bool* found);
  // How the program posts host messages: a function that, called on any thread, hands the text to
  // PostHostMessage. Workers keep it beyond the manager's life; once the manager is gone it does
  // nothing. Null without a host.
  std::function<void(const std::string& name, int pluginId, const std::string& text)> HostMessagePoster() const;
  // HostMessagePoster bound to one plug-in's name and identifier.
  std::function<void(const std::string&)> HostMessageSink(const std::string& name, int pluginId) const;
  // Any thread: signals every component's runtime.
  void NotifyWaitingRuntimes();
  // Appends one record per listed plug-in, in list order.
  void GetPluginInfos(std::vector<std::unique_ptr<PLUGIN_MANIFEST>>& out) const;
  int AllocWindowIndex() { return nextWindowIndex_++; }
  // Opens the component's view under its owner's window key followed by the index.
  bool OpenComponentWindow(CPluginComponent& component, int windowIndex);

  // Mode 17: the script path kept from the command line, run once the images are added.
  void SetCmdLineScript(const std::string& path) { cmdLineScript_ = path; }
  // Runs the kept script; false (after "Specified path to script file does not exist.") when it is
  // missing, or when the script fails.
  bool RunCmdLineScript();
  // Runs the script in a new holder plug-in (local, identifier -1) with one component.
  bool RunScriptFile(const std::string& path);
  // Where the last script of RunScriptFile stands: still at work (an API call or a callback is
  // due), done with nothing left to do (it never ended the program), or stopped at one of its
  // limits. kNone before any.
  enum class ScriptState { kNone, kWorking, kIdle, kStopped };
  // Main thread.
  ScriptState CmdLineScriptState() const;
  // Main thread, for kStopped: "The script was stopped at its instruction limit (plug-in
  // settings)." or the same with the time or memory limit.
  std::string CmdLineStopReason() const;

  PluginManagerHost* Host() const { return host_; }
  // Main thread.
  const std::vector<std::unique_ptr<CPlugin>>& Plugins() const { return plugins_; }

 private:
  // Any thread: the text goes to every open view of the matching plug-in as "host_msg"; the walk
  // over the views happens on the main thread, and only while the manager holding host lives.
  static void PostHostMessage(const std::weak_ptr<PluginManagerHost*>& host, const std::string& name, int pluginId,
                              const std::string& text);
  bool AddPlugin(const std::string& folder, bool local, const std::string* manifestPath, bool includeDisabled);
  void AppendPlugin(std::unique_ptr<CPlugin> plugin);

  PluginManagerHost* host_;
  // Lives as long as the manager; host messages queued for the main thread hold it weakly.
  std::shared_ptr<PluginManagerHost*> hostToken_;
  int nextWindowIndex_ = 0;
  std::string cmdLineScript_;
  PluginLua* cmdLineRuntime_ = nullptr;  // the runtime of RunScriptFile's holder
  // The list grows on the main thread (loading, a command-line script) while API worker threads
  // may walk it to wake runtimes.
  mutable std::mutex pluginsMutex_;
  std::vector<std::unique_ptr<CPlugin>> plugins_;
};

// The visible sub-folders of folder, by name; empty when it cannot be listed (*listed false).
std::vector<std::string> ListPluginSubfolders(const std::string& folder, bool* listed);
