// Observatory-code look-up with the offer to update the list.
#include "orbits/obs_code_lookup.h"

#include "core/format_text.h"
#include "core/message_box.h"

namespace {

// A Yes/No question; "Yes" opens the code window.
void AskToOpenObsCodesWindow(const char* caption, const std::string& text, ObsCodesWindowHost* host) {
  // The question appears even when host is null; "Yes" then simply has no window to open.
  if (MessageBox(caption, text.c_str(), MessageBoxStyle::kYesNo) == MB_RESULT_YES && host != nullptr) {
    host->ShowWndObsCodes();
  }
}

}  // namespace

bool LookupObservatoryCode(const std::string& code, OBS_CODE_ENTRY* out, ObsCodesWindowHost* host) {
  ObsCodeList list;
  // The list is read from disk on each call, so a newly downloaded file counts at the next
  // look-up. A file that opens but yields no entries is handled like a missing one.
  if (!LoadObsCodes(GetObsCodesReadPath(), &list) || list.empty()) {
    PromptUpdateObservatoryCodes(host);
    return false;
  }
  // FindObsCode returns a pointer into the local list, so the entry has to be copied out before
  // this function returns.
  if (const OBS_CODE_ENTRY* entry = FindObsCode(list, code)) {
    *out = *entry;
    return true;
  }
  AskToOpenObsCodesWindow(
      "Error",
      FormatText("Unable to find observatory with code '%s'\r\nWould you like to update the observatory code file?",
                 code.c_str()),
      host);
  return false;
}

void PromptUpdateObservatoryCodes(ObsCodesWindowHost* host) {
  AskToOpenObsCodesWindow("Update", "Observatory codes need to be updated\r\nWould you like to update them now?",
                          host);
}
