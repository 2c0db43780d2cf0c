// The plug-in registry.
#include "plugin/plugin_manager.h"

#include <algorithm>
#include <filesystem>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/path_utils.h"
#include "core/message_box.h"
#include "platform/main_thread.h"
#include "plugin/local_plugin_map.h"
#include "plugin/plugin_api_workers.h"
#include "plugin/plugin_manager_host.h"

// Keeps the list of plug-ins, fills it from the plug-in folder and the local map, and routes menu
// items, starts by name, host messages and command-line scripts to its entries. AddPlugin loads an
// entry completely before AppendPlugin publishes it under the lock that NotifyWaitingRuntimes also
// takes. Messages for the host hop to the main thread behind a weak token, so they may outlast the
// manager. A command-line script becomes an ordinary entry whose runtime is remembered, and its
// state and stop reason are read from there afterwards.
std::vector<std::string> ListPluginSubfolders(const std::string& folder, bool* listed) {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  *listed = !ec;
  if (ec) return out;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // An entry whose type cannot be read counts as no directory and is skipped; it does not fail
    // the listing.
    std::error_code typeError;
    if (!entry.is_directory(typeError)) continue;
    out.push_back(entry.path().string());
  }
  // The platform's listing order is arbitrary; by name it is at least the same at every start.
  std::sort(out.begin(), out.end());
  return out;
}

CPluginManager::CPluginManager(PluginManagerHost* host)
    : host_(host), hostToken_(std::make_shared<PluginManagerHost*>(host)) {}

CPluginManager::~CPluginManager() = default;

// False means the folder is missing or cannot be listed, and then the local map is not read
// either. A single plug-in that fails to load does not change the result.
bool CPluginManager::LoadPlugins(bool includeDisabled) {
  const std::string folder = GetAppDataDir() + "/plugins/";
  if (!DirExists(folder)) return false;
  bool listed = false;
  const std::vector<std::string> subfolders = ListPluginSubfolders(folder, &listed);
  if (!listed) return false;
  for (const std::string& sub : subfolders) AddPlugin(sub, false, nullptr, includeDisabled);
  LocalPluginMap map;
  if (ReadLocalPluginMap(map)) {
    for (const auto& [path, record] : map) AddPlugin(GetPathDirectory(path), true, &path, includeDisabled);
  }
  return true;
}

bool CPluginManager::AddPlugin(const std::string& folder, bool local, const std::string* manifestPath,
                               bool includeDisabled) {
  auto plugin = std::make_unique<CPlugin>(*this);
  // A local plug-in is read from the manifest it was registered with.
  if (!plugin->Load(folder, manifestPath != nullptr ? *manifestPath : std::string())) return false;
  plugin->SetLocal(local);
  if (manifestPath != nullptr) plugin->SetManifestPath(*manifestPath);
  // Asked only after Load has succeeded; a disabled plug-in that is filtered out here is destroyed
  // on return and never enters the list.
  if (!includeDisabled && !plugin->IsEnabled()) return false;
  AppendPlugin(std::move(plugin));
  return true;
}

void CPluginManager::AppendPlugin(std::unique_ptr<CPlugin> plugin) {
  std::lock_guard lock(pluginsMutex_);
  plugins_.push_back(std::move(plugin));
}

void CPluginManager::BuildPluginsMenu() {
  for (auto& plugin : plugins_) {
    if (plugin->IsEnabled()) plugin->AddMenuItems();
  }
}

void CPluginManager::OnPluginsMenuItem(int tag) {
  for (auto& plugin : plugins_) {
    CPluginComponent* component = plugin->FindComponentByMenuTag(tag);
    // The search covers the whole list: after a start it goes on to the next plug-in, while a
    // disabled component ends it with the message.
    if (component == nullptr) continue;
    if (!component->Values().enabled) {
      MessageBox("Error", "The specified plugin component is currently disabled.", MessageBoxStyle::kInfo);
      return;
    }
    component->Start();
  }
}

bool CPluginManager::StartComponentByName(const std::string& name, int pluginId, bool* found) {
  bool started = false;
  if (found != nullptr) *found = false;
  // The index and the size read anew on each pass keep the loop valid if a started component
  // appends a plug-in and the vector reallocates; the CPlugin itself stays in place behind its
  // unique_ptr.
  for (size_t i = 0; i < plugins_.size(); ++i) {
    CPlugin& plugin = *plugins_[i];
    // Set by the name alone, so a caller can tell an unknown name (found false) from a known name
    // whose id did not match (found true, result false).
    if (plugin.Values().plugin_name == name && found != nullptr) *found = true;
    if (plugin.MatchesKey(name, pluginId)) {
      plugin.StartAllComponents();
      started = true;
    }
  }
  return started;
}

std::function<void(const std::string&)> CPluginManager::HostMessageSink(const std::string& name, int pluginId) const {
  auto poster = HostMessagePoster();
  if (!poster) return nullptr;
  return [poster, name, pluginId](const std::string& text) { poster(name, pluginId, text); };
}

std::function<void(const std::string&, int, const std::string&)> CPluginManager::HostMessagePoster() const {
  if (host_ == nullptr) return nullptr;
  // The poster captures the weak token and not the manager, so a copy may be kept and called after
  // the manager is gone.
  std::weak_ptr<PluginManagerHost*> token = hostToken_;
  return [token](const std::string& name, int pluginId, const std::string& text) {
    PostHostMessage(token, name, pluginId, text);
  };
}

void CPluginManager::PostHostMessage(const std::weak_ptr<PluginManagerHost*>& host, const std::string& name,
                                     int pluginId, const std::string& text) {
  // The hop may run after the manager is gone: it then finds the token expired and does nothing.
  platform::RunOnMain([host, name, pluginId, text] {
    if (const auto live = host.lock()) (*live)->PostHostMessageToViews(name, pluginId, text);
  });
}

void CPluginManager::NotifyWaitingRuntimes() {
  std::lock_guard lock(pluginsMutex_);
  for (const auto& plugin : plugins_) {
    for (const auto& component : plugin->Components()) component->Runtime().Signal();
  }
}

// Appends to out without clearing it; the records are separate objects owned by the caller.
void CPluginManager::GetPluginInfos(std::vector<std::unique_ptr<PLUGIN_MANIFEST>>& out) const {
  for (const auto& plugin : plugins_) {
    auto record = std::make_unique<PLUGIN_MANIFEST>();
    plugin->FillManifestRecord(*record);
    out.push_back(std::move(record));
  }
}

bool CPluginManager::OpenComponentWindow(CPluginComponent& component, int windowIndex) {
  if (host_ == nullptr) return false;
  // The index is appended to the owner's key to tell the windows of one plug-in apart; a component
  // without an owner gets "---12" for window 2.
  const std::string key = component.Owner() != nullptr ? component.Owner()->GetWindowKey() : std::string("---1");
  return host_->OpenComponentView(component, windowIndex, key + std::to_string(windowIndex));
}

bool CPluginManager::RunCmdLineScript() {
  if (!FileExists(cmdLineScript_)) {
    MessageBox("Error", "Specified path to script file does not exist.", MessageBoxStyle::kCritical);
    return false;
  }
  return RunScriptFile(cmdLineScript_);
}

bool CPluginManager::RunScriptFile(const std::string& path) {
  auto plugin = std::make_unique<CPlugin>(*this);
  plugin->SetLocal(true);
  auto component = std::make_unique<CPluginComponent>(*this);
  CPluginComponent& holder = *component;
  plugin->AdoptComponent(std::move(component));
  // The plug-in joins the list before the script runs, so NotifyWaitingRuntimes can reach its
  // runtime during the run. The list owns it from here on, and it stays there after the script
  // returns, which keeps cmdLineRuntime_ pointing at a live runtime.
  AppendPlugin(std::move(plugin));
  cmdLineRuntime_ = &holder.Runtime();
  return holder.RunScript(path);
}

std::string CPluginManager::CmdLineStopReason() const {
  // Meaningful only after CmdLineScriptState has returned kStopped: with no runtime or no limit
  // reached, the text falls through to "instruction".
  const PluginScriptLimit limit = cmdLineRuntime_ ? cmdLineRuntime_->StoppedAt() : PluginScriptLimit::kNone;
  const char* name = limit == PluginScriptLimit::kTime     ? "time"
                     : limit == PluginScriptLimit::kMemory ? "memory"
                                                           : "instruction";
  return std::string("The script was stopped at its ") + name + " limit (plug-in settings).";
}

CPluginManager::ScriptState CPluginManager::CmdLineScriptState() const {
  if (cmdLineRuntime_ == nullptr) return ScriptState::kNone;
  // Tested first, so a stopped script reports kStopped even while workers or queued completions
  // remain.
  if (cmdLineRuntime_->StoppedAtLimit()) return ScriptState::kStopped;
  // A worker queues its completion before it ends, and completions run on this thread: with no
  // worker and an empty queue nothing can call into the script again.
  if (ActivePluginApiWorkers() > 0 || cmdLineRuntime_->HasQueuedCompletions()) return ScriptState::kWorking;
  return ScriptState::kIdle;
}
