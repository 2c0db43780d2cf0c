// AppCoreObservatorySettingsHost: the observatory settings windows' host over the controller and
// the main object's window layer: sheets run by name, the observatory-codes window and the look-up
// of a code in the saved code list.
#pragma once

#include "core/observatory_settings_host.h"

class AppCoreObservatorySettingsHost : public ObservatorySettingsHost {
 public:
  int64_t RunSheet(const std::string& name, const std::function<void(WindowControllerLink&)>& prepare,
                   const std::function<void(WindowControllerLink&)>& collect) override;
  void ShowObsCodes() override;
  bool LookupObservatoryCode(const std::string& code, ObservatoryCodeSite& out) override;
};
