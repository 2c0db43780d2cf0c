// Looking up an observatory code in the downloaded code list, for forms that fill a site from its
// code. A missing or empty list, or a code it does not hold, offers to update the list: "Yes"
// opens the observatory-code window through the host.
#pragma once

#include <string>

#include "orbits/obs_codes.h"

// What the look-up asks of the controller.
class ObsCodesWindowHost {
 public:
  virtual ~ObsCodesWindowHost() = default;
  // Opens (to the front) the observatory-code settings window.
  virtual void ShowWndObsCodes() = 0;
};

// Copies the entry of `code` (exact letter case) from "obs_codes.txt" into *out and returns true.
// Otherwise asks whether to update the list, opens the window through `host` (may be null) on
// "Yes", and returns false with *out unchanged.
bool LookupObservatoryCode(const std::string& code, OBS_CODE_ENTRY* out, ObsCodesWindowHost* host);
// Asks whether to update the code list now; "Yes" opens the window through `host` (may be null).
void PromptUpdateObservatoryCodes(ObsCodesWindowHost* host);
