// The site sheet's rules: the texts of its fields checked and copied into a profile, and the code
// field's text for each code status.
#pragma once

#include <string>

#include "core/observatory_info.h"

// The texts of the site sheet's fields as typed (UTF-8).
struct ObservatorySiteTexts {
  std::string code;
  std::string name;
  std::string longitude;
  std::string latitude;
  std::string height;
  std::string design;
  std::string aperture;
  std::string focalRatio;
  std::string label;
};

// Checks the fields in order and copies each into info as it passes (texts cut to their record
// field, numbers read as far as they go, a field without a finite number counting as 0). The
// first failure is shown in an alert and ends the check with false; info then holds the fields
// checked before it. A code starting with a lower-case letter asks whether that is meant and
// fails unless the answer is "Yes".
bool ValidateObservatorySite(const ObservatorySiteTexts& texts, OBSERVATORY_INFO& info);

// The code field's text: the profile's code for status 0, "XXX" while applying (1 or 2), "247" for
// a temporary observer (3), "???" otherwise. The field can be edited for status 0 only.
std::string ObservatoryCodeFieldText(const OBSERVATORY_INFO& info);
bool ObservatoryCodeFieldEnabled(const OBSERVATORY_INFO& info);
