// One component of a plug-in.
#include "plugin/plugin_component.h"

#include <cstdio>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/tagged_text.h"
#include "plugin/plugin.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_manager_host.h"

namespace {

// The longest value a tag of "manifest.txt" or "component.txt" may hold.
constexpr int kMaxTagValue = 499;

}  // namespace

// For the name "enabled" it looks for text between "<enabled>" and "</enabled>". value is written
// only on success, so a caller's default survives a failed read.
bool ReadPluginTag(const char** cursor, const char* name, std::string& value) {
  const std::string open = std::string("<") + name + ">";
  const std::string close = std::string("</") + name + ">";
  // One byte more than the limit passed below, for the terminating zero.
  char buffer[kMaxTagValue + 1];
  if (!ExtractBetween(cursor, open.c_str(), close.c_str(), buffer, kMaxTagValue, true)) return false;
  value = buffer;
  return true;
}

// Goes through the string overload, so the same length limit and notice apply before the text is
// converted.
bool ReadPluginTag(const char** cursor, const char* name, int& value) {
  std::string text;
  if (!ReadPluginTag(cursor, name, text)) return false;
  value = ReadTagInt(text.c_str());
  return true;
}

// Any number other than zero counts as true: a tag read as 2 gives true, one read as 0 gives
// false.
bool ReadPluginTag(const char** cursor, const char* name, bool& value) {
  int number = 0;
  if (!ReadPluginTag(cursor, name, number)) return false;
  value = number != 0;
  return true;
}

// One cursor runs through the whole chain, so the calls must stay in the order of the tags in the
// file. The chain stops at the first failure and leaves v partly filled, so callers should pass a
// record they can discard.
bool ParsePluginComponentText(const std::string& text, PluginComponentValues& v) {
  const char* c = text.c_str();
  return ReadPluginTag(&c, "enabled", v.enabled) && ReadPluginTag(&c, "disp_order", v.disp_order) &&
         ReadPluginTag(&c, "has_gui", v.has_gui) && ReadPluginTag(&c, "gui_title", v.gui_title) &&
         ReadPluginTag(&c, "injection_point", v.injection_point) &&
         ReadPluginTag(&c, "injection_module", v.injection_module) &&
         ReadPluginTag(&c, "injection_order", v.injection_order) &&
         ReadPluginTag(&c, "access_from_plugin_menu", v.access_from_plugin_menu) &&
         ReadPluginTag(&c, "plugin_menu_label", v.plugin_menu_label) &&
         ReadPluginTag(&c, "access_from_menu", v.access_from_menu) &&
         ReadPluginTag(&c, "menu_item_label", v.menu_item_label) &&
         ReadPluginTag(&c, "replaces_std_menu", v.replaces_std_menu);
}

// The manager may have no host; the runtime then gets null pointers for images and tracker.
CPluginComponent::CPluginComponent(CPluginManager& manager)
    : manager_(manager),
      runtime_(std::make_unique<PluginLua>(manager.Host() ? manager.Host()->ImagesHost() : nullptr,
                                           manager.Host() ? manager.Host()->TrackerHost() : nullptr)) {
  // Any component may post to any plug-in's pages, by name and identifier.
  runtime_->SetHostMessagePoster(manager_.HostMessagePoster());
}

// A null owner is accepted and switches isSendToCobs off. The defaults callback keeps the bare
// host pointer, so the host must outlive its use by the runtime.
void CPluginComponent::SetOwner(CPlugin* owner) {
  owner_ = owner;
  PluginCobsContext cobs;
  cobs.isSendToCobs = owner != nullptr && owner->MatchesKey(kCobsPluginName, kCobsPluginId);
  if (PluginManagerHost* host = manager_.Host()) {
    cobs.defaults = [host](std::vector<std::pair<std::string, std::string>>* fields) {
      return host->GetCobsDefaults(fields);
    };
  }
  cobs.toast = manager_.HostMessageSink(kCobsPluginName, kCobsPluginId);
  runtime_->SetCobsContext(std::move(cobs));
}

bool CPluginComponent::Load(const std::string& folder) {
  std::string text;
  if (!ReadTextFile(folder + "/component.txt", text)) return false;
  PluginComponentValues values;
  if (!ParsePluginComponentText(text, values)) return false;
  // Values and folder change only after the whole file has parsed, so a failed Load leaves the
  // earlier ones in place.
  values_ = std::move(values);
  folder_ = folder;
  // The component's scripts may load the files of their plug-in, the folder above the component's.
  runtime_->SetFileRoot(GetPathDirectory(folder));
  return true;
}

void CPluginComponent::Start() {
  if (values_.has_gui) {
    StartWithGui();
  } else {
    RunScript(folder_ + "/scripts/main.lua");
  }
}

void CPluginComponent::StartWithGui() {
  // The index is allocated at the first opening and kept, so opening the component again uses the
  // same window index.
  if (windowIndex_ == -1) windowIndex_ = manager_.AllocWindowIndex();
  manager_.OpenComponentWindow(*this, windowIndex_);
}

bool CPluginComponent::RunScript(const std::string& path) {
  if (runtime_->RunScript(path)) return true;
  char text[4200];
  // A path too long for the buffer is cut off in the message, which still ends with a zero.
  std::snprintf(text, sizeof text, "Failed to run main script [%s]", path.c_str());
  MessageBox("Error", text, MessageBoxStyle::kInfo);
  return false;
}

void CPluginComponent::AddToPluginsMenu() {
  PluginManagerHost* host = manager_.Host();
  if (host == nullptr) return;
  const int tag = host->AddPluginsMenuItem(values_.plugin_menu_label);
  // A result of -1 means no item was added, and the stored tag then stays as it was.
  if (tag != -1) menuTag_ = tag;
}
