/*
 * Starts each node as a child process watched by its own asynchronous task, and ends them through
 * a shared stop flag that those tasks poll. Tests wait for the ports to accept connections before
 * they use the nodes. The /proc search finds nodes that are not children of this object.
 */
#include "support/local_worker_nodes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/file_bytes.h"
#include "support/loopback_port.h"

namespace testsupport {

LocalWorkerNodes::LocalWorkerNodes(const std::string& program, const std::filesystem::path& appData, int count)
    : appData_(appData) {
  std::filesystem::create_directories(appData);
  while (static_cast<int>(ports_.size()) < count) {
    const int port = FreeLoopbackPort();
    // The same free port can be offered twice while nothing has bound it yet, so repeats are
    // dropped and another is asked for.
    if (std::find(ports_.begin(), ports_.end(), port) == ports_.end()) ports_.push_back(port);
  }
  for (int k = 0; k < count; ++k) {
    // env sets the folder for the child alone and leaves the test's own environment as it is.
    const std::vector<std::string> args = {"/usr/bin/env", "NORVEX_APPDATA=" + appData.string(), program, "2",
                                           std::to_string(k), std::to_string(ports_[static_cast<size_t>(k)]), "-1"};
    // launch::async starts the child at once; a deferred task would not run until it was waited
    // for.
    children_.push_back(std::async(std::launch::async, [this, args] {
      platform::ChildOptions options;
      options.timeoutSeconds = 1700;  // only so that a node left behind cannot run for good
      options.captureOutput = false;
      options.cancelRequested = [this] { return stop_.load(); };
      return platform::ChildProcess::Run(args, options);
    }));
  }
}

LocalWorkerNodes::~LocalWorkerNodes() {
  // Set before the waits, which would otherwise last until the nodes ended or timed out. The tasks
  // use this object, so they must finish before it goes.
  stop_ = true;
  for (auto& child : children_) child.wait();
}

bool LocalWorkerNodes::WaitListening(double seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    bool all = true;
    for (int port : ports_) all = all && LoopbackPortAccepts(port);
    if (all) return true;
    // Checked after the probes, so even a wait of 0 seconds tries the ports once.
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

std::filesystem::path LocalWorkerNodes::LogPath(int k) const {
  char folder[32];
  std::snprintf(folder, sizeof folder, "node_%05d", k);
  return appData_ / "worker_node" / folder / "log.txt";
}

bool LocalWorkerNodes::ShareKeyWith(const std::filesystem::path& controllerAppData) const {
  // With the error code a missing key gives false instead of an exception.
  std::error_code ec;
  std::filesystem::copy_file(appData_ / "cluster_key.dat", controllerAppData / "cluster_key.dat",
                             std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

pid_t FindWorkerNodeInstance(const std::vector<std::string>& args, const std::string& appData) {
  std::string cmdline;
  // /proc lists arguments with a NUL after each, so the same form is built for an exact
  // comparison.
  for (const std::string& a : args) cmdline += a + '\0';
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only names made of digits are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ReadBinaryFile(entry.path() / "cmdline") != cmdline) continue;
    // The closing NUL keeps "/tmp/a" from matching "/tmp/ab".
    if (ReadBinaryFile(entry.path() / "environ").find("NORVEX_APPDATA=" + appData + '\0') == std::string::npos) continue;
    return static_cast<pid_t>(std::stoi(name));
  }
  return -1;
}

}  // namespace testsupport
