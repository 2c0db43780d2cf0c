// Outside programs started with an argument vector (never through a shell), their output
// captured, with an optional time limit after which the child is killed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ChildOptions {
  std::string workingDir;          // empty: the caller's
  double timeoutSeconds = 0;       // 0: no limit
  std::string standardInput;       // written to the child's input, which is then closed
  bool captureOutput = true;       // false: output is drained and discarded
  // Asked about every 50 ms while the child runs; returning true kills the child.
  std::function<bool()> cancelRequested;
  // "NAME=value" entries that replace or add to the caller's environment for the child.
  std::vector<std::string> environment;
};

struct ChildResult {
  bool started = false;   // the program could be started
  bool exited = false;    // it ended by itself (not killed by a signal or by us)
  int exitStatus = -1;    // exit status when exited
  bool timedOut = false;  // killed because it ran past its limit
  bool cancelled = false; // killed because cancelRequested said so
  std::string out;
  std::string err;
  std::string error;      // why it failed to start or was killed, for the user

  bool Succeeded() const { return started && exited && exitStatus == 0; }
};

class ChildProcess {
 public:
  // Runs args[0] (looked up in PATH when it has no slash) with args[1..]; waits for it to end.
  static ChildResult Run(const std::vector<std::string>& args, const ChildOptions& options = {});
  // Starts args[0] detached from this process (its output goes nowhere) and returns its pid,
  // or -1 with `error` set.
  static int StartDetached(const std::vector<std::string>& args, std::string* error = nullptr);
  // Whether the detached child `pid` still runs; an ended child is reaped here, so ask no more.
  static bool DetachedRunning(int pid);
  // Forgets the detached child `pid`: a background thread reaps it when it ends.
  static void ReapDetachedWhenEnded(int pid);
  // Asks the detached child `pid` to end (SIGTERM) when it still runs; it is reaped when it ends.
  static void EndDetached(int pid);
};

}  // namespace platform
