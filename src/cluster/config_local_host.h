// What the local worker-node window asks of the controller: the program its nodes run, the
// processor count, and the command-syntax window for the nodes' command lines. Main thread.
#pragma once

#include <string>
#include <vector>

class ConfigLocalHost {
 public:
  virtual ~ConfigLocalHost() = default;
  // The executable each node runs.
  virtual std::string NodeProgramPath() = 0;
  virtual int GetProcessorCount() = 0;
  // Opens the command-syntax window and shows text in it.
  virtual void ShowCommandSyntax(const std::string& text) = 0;
  // The nodes just started: the program ends them when it ends.
  virtual void NodesLaunched(const std::vector<int>& pids) = 0;
};
