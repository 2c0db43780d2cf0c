// The observatory settings windows' host over the controller.
#include "controller/core/observatory_settings_host.h"

#include "controller/app_core.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/window_host.h"
#include "orbits/obs_codes.h"

namespace {

// "Yes" or "No" on an informational alert; true for "Yes".
bool AskObservatoryCodesYesNo(const char* caption, const std::string& text) {
  // Runs settings sheets by name through the window host and looks up observatory codes in the
  // saved list. LookupObservatoryCode loads the list anew at each call. If the list is missing,
  // empty or lacks the code, it offers to open the codes window and returns false whatever the
  // answer, so the look-up has to be repeated after an update.
  return MessageBox(caption, text.c_str(), MessageBoxStyle::kYesNo) == MB_RESULT_YES;
}

}  // namespace

int64_t AppCoreObservatorySettingsHost::RunSheet(const std::string& name,
                                                 const std::function<void(WindowControllerLink&)>& prepare,
                                                 const std::function<void(WindowControllerLink&)>& collect) {
  WindowHost* host = g_pAppCore ? g_pAppCore->GetWindowHost() : nullptr;
  // A result of 0 also covers the case of no window host, where neither prepare nor collect is
  // called.
  return host ? host->RunModalWindow(name, prepare, collect) : 0;
}

void AppCoreObservatorySettingsHost::ShowObsCodes() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndObsCodes", true);
}

bool AppCoreObservatorySettingsHost::LookupObservatoryCode(const std::string& code, ObservatoryCodeSite& out) {
  ObsCodeList list;
  if (!LoadObsCodes(GetObsCodesReadPath(), &list) || list.empty()) {
    if (AskObservatoryCodesYesNo("Update", "Observatory codes need to be updated\r\nWould you like to update them now?")) {
      ShowObsCodes();
    }
    return false;
  }
  const OBS_CODE_ENTRY* entry = FindObsCode(list, code);
  if (!entry) {
    const std::string text = FormatText(
        "Unable to find observatory with code '%s'\r\nWould you like to update the observatory code file?", code.c_str());
    if (AskObservatoryCodesYesNo("Error", text)) ShowObsCodes();
    return false;
  }
  // The caller's record is written only from here on, so a failed look-up leaves its earlier
  // values in place.
  out.name = entry->name;
  out.latitude = entry->latitude;
  out.longitude = entry->longitude;
  out.height = entry->height;
  return true;
}
