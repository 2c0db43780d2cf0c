/*
 * Reads facts about the machine and process from the scheduler's affinity mask, sysfs, procfs and
 * the process clock. No result is cached, and a failed read gives a fallback value instead of an
 * error: a count of at least 1, zero seconds or an empty string. The physical core count starts
 * from the affinity mask and falls back to the processor count.
 */
#include "platform/machine.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace platform {

// Processors this process may run on: a process pinned to a few cores (taskset, a container's
// cpuset) must not start one thread per core of the machine. Falls back to the machine's count
// when the affinity mask cannot be read.
int ProcessorCount() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int allowed = CPU_COUNT(&mask);
    if (allowed > 0) return allowed;
  }
  // hardware_concurrency may return 0 when the number is unknown, so 1 is the floor.
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

// Hyperthreads of one core collapse in the set: pairs (0,0), (0,0), (0,1), (0,1) give 2. The
// package belongs in the key because core ids can repeat across sockets.
int CountPhysicalCores(const std::vector<int>& processors, const std::string& sysCpuDir) {
  std::set<std::pair<long, long>> cores;
  for (const int cpu : processors) {
    const std::string topology = sysCpuDir + "/cpu" + std::to_string(cpu) + "/topology/";
    long package = -1, core = -1;
    std::ifstream packageFile(topology + "physical_package_id"), coreFile(topology + "core_id");
    // One unreadable processor voids the count, since a partial one could be too low.
    if (!(packageFile >> package) || !(coreFile >> core)) return 0;
    cores.emplace(package, core);
  }
  return static_cast<int>(cores.size());
}

int PhysicalCoreCount() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  std::vector<int> allowed;
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &mask)) allowed.push_back(cpu);
    }
  }
  const int cores = allowed.empty() ? 0 : CountPhysicalCores(allowed, "/sys/devices/system/cpu");
  return cores > 0 ? cores : ProcessorCount();
}

int ProcessId() { return static_cast<int>(getpid()); }

double ProcessorSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::string ExecutablePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string HashText64(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  // As unsigned char, bytes above 127 are not sign-extended into the upper bits of the hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string MachineIdentifier(const std::string& machineIdFile) {
  std::ifstream in(machineIdFile);
  std::string id;
  if (!in || !std::getline(in, id)) return {};
  while (!id.empty() && (id.back() == '\r' || id.back() == ' ')) id.pop_back();
  // A blank first line counts as no identifier; otherwise all such machines would share one hash.
  if (id.empty()) return {};
  return HashText64(id);
}

}  // namespace platform
