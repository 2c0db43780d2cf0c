// Facts about this machine and process: processor count, executable path, machine identifier.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Processors the calling thread may run on (its affinity mask), at least 1.
int ProcessorCount();
// Physical cores among the processors the calling thread may run on: processors that share a
// core (simultaneous multithreading) count once. ProcessorCount() when the topology cannot be read.
int PhysicalCoreCount();
// The cores of the given processors as `sysCpuDir` (/sys/devices/system/cpu) describes them:
// distinct (package, core) pairs; 0 when a processor's topology cannot be read.
int CountPhysicalCores(const std::vector<int>& processors, const std::string& sysCpuDir);
int ProcessId();
// Processor seconds this process has used so far, all its threads, user and system.
double ProcessorSeconds();
// Absolute path of the running executable.
std::string ExecutablePath();
// Stable 16-hex-digit identifier of the machine: a 64-bit FNV-1a hash of the text of
// `machineIdFile` (default /etc/machine-id). Empty when the file cannot be read.
std::string MachineIdentifier(const std::string& machineIdFile = "/etc/machine-id");
// The same hash over any text; exposed for callers that identify other things the same way.
std::string HashText64(const std::string& text);

}  // namespace platform
