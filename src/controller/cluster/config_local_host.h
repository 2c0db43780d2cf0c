// The local worker-node window's host: this program's executable, the processor count and the
// command-syntax window.
#pragma once

#include "cluster/config_local_host.h"

class AppCoreConfigLocalHost : public ConfigLocalHost {
 public:
  std::string NodeProgramPath() override;
  int GetProcessorCount() override;
  void ShowCommandSyntax(const std::string& text) override;
  void NodesLaunched(const std::vector<int>& pids) override;
};
