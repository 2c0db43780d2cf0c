// AppCoreCometResultsFocasHost: the comet results-file window's host over the controller, its
// plug-in registry and the comet windows.
#pragma once

#include <string>

#include "comets/comet_results_focas_host.h"

class AppCoreCometResultsFocasHost : public CometResultsFocasHost {
 public:
  bool StartPluginComponent(const std::string& name, int pluginId, bool* installed) override;
  void ShowCOBSOptions() override;
  bool GetCometNames(std::string* cometName, std::string* longName) override;
  bool OpenCOBSLookup() override;
  void StartCOBSLookup(const std::string& name) override;
};
