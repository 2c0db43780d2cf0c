/*
 * Checks what the program learns about the machine and process it runs on: an identifier hashed
 * from a file, processor and core counts, and the OpenCL and Metal device lists. Where the facts
 * can be staged, the tests supply them, through temporary files, a pinned affinity mask or a
 * made-up topology tree, and expect exact values. Facts of the real machine are only held to
 * bounds.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/metal.h"
#include "platform/opencl_probe.h"
#include "support/test_paths.h"

using namespace platform;

TEST(Machine, IdentifierIsAStableHashOfTheMachineIdFile) {
  testsupport::TempDir dir;
  { std::ofstream(dir / "a") << "0123456789abcdef0123456789abcdef\n"; }
  { std::ofstream(dir / "b") << "0123456789abcdef0123456789abcdee\n"; }
  const auto a = MachineIdentifier((dir / "a").string());
  // Sixteen hexadecimal digits are a 64-bit hash. The two files differ only in their last digit,
  // which must be enough to change it.
  EXPECT_EQ(a.size(), 16u);
  EXPECT_EQ(a, MachineIdentifier((dir / "a").string()));
  EXPECT_NE(a, MachineIdentifier((dir / "b").string()));
  EXPECT_EQ(MachineIdentifier((dir / "missing").string()), "");
  // FNV-1a 64 of "a" is af63dc4c8601ec8c (published test vector).
  EXPECT_EQ(HashText64("a"), "af63dc4c8601ec8c");
}

TEST(Machine, ProcessFacts) {
  EXPECT_GE(ProcessorCount(), 1);
  EXPECT_GT(ProcessId(), 0);
  const std::string exe = ExecutablePath();
  EXPECT_TRUE(std::filesystem::path(exe).is_absolute());
  EXPECT_NE(exe.find("test_platform"), std::string::npos);
}

TEST(Machine, ProcessorCountHonoursTheAffinityMask) {
  cpu_set_t original;
  CPU_ZERO(&original);
  ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof original, &original), 0);
  EXPECT_EQ(ProcessorCount(), CPU_COUNT(&original));
  // The processors this thread may use need not start at 0 or be contiguous, so the pinning below
  // picks from this list.
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
  // Pin to one, then (where the mask allows) two of the allowed processors.
  for (std::size_t want : {std::size_t{1}, std::size_t{2}}) {
    if (allowed.size() < want) continue;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (std::size_t i = 0; i < want; ++i) CPU_SET(allowed[i], &pinned);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof pinned, &pinned), 0);
    EXPECT_EQ(ProcessorCount(), static_cast<int>(want));
  }
  // The mask belongs to the thread and outlives the test; left pinned, later tests on this thread,
  // and threads it starts, would see fewer processors.
  ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof original, &original), 0);
}

TEST(Machine, MetalStandInListsNoDevices) { EXPECT_TRUE(MetalDevices().empty()); }

TEST(Machine, OpenCLProbeListsDevicesOfTheRuntime) {
  const auto devices = ListOpenCLDevices();
  // PoCL provides a processor device on every development and CI machine.
  ASSERT_FALSE(devices.empty());
  for (const auto& d : devices) {
    EXPECT_FALSE(d.deviceName.empty());
    EXPECT_GT(d.computeUnits, 0u);
    EXPECT_GT(d.globalMemBytes, 0u);
  }
}

namespace {

// A made-up topology tree: per processor its package and core.
std::string WriteTopology(const std::string& name, const std::vector<std::pair<int, int>>& cores) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / name;
  // A tree left by an earlier run could hold processors that this one does not list, and they
  // would be read as real.
  std::filesystem::remove_all(root);
  for (size_t cpu = 0; cpu < cores.size(); ++cpu) {
    // The same layout as Linux's sysfs: cpuN/topology, with one number in each file.
    const std::filesystem::path topology = root / ("cpu" + std::to_string(cpu)) / "topology";
    std::filesystem::create_directories(topology);
    std::ofstream(topology / "physical_package_id") << cores[cpu].first << "\n";
    std::ofstream(topology / "core_id") << cores[cpu].second << "\n";
  }
  return root.string();
}

// Processors that share a core count once; the same core number in two packages counts twice;
// an unreadable processor gives 0 (the caller falls back to the processor count).
TEST(Machine, PhysicalCoresFromTheTopology) {
  // The index is the processor number: 0 and 1 share core 0 of package 0, 2 and 3 share its core
  // 1, and 4 and 5 share core 0 of package 1.
  const std::string smt = WriteTopology("norvex_topology_smt", {{0, 0}, {0, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}});
  EXPECT_EQ(platform::CountPhysicalCores({0, 1, 2, 3}, smt), 2);
  EXPECT_EQ(platform::CountPhysicalCores({0, 2}, smt), 2);
  // Core number 0 both times, but in packages 0 and 1, so two cores.
  EXPECT_EQ(platform::CountPhysicalCores({0, 1, 4, 5}, smt), 2);
  EXPECT_EQ(platform::CountPhysicalCores({0}, smt), 1);
  // Processor 7 has no directory. The whole count becomes 0, not the 1 that processor 0 alone
  // would give.
  EXPECT_EQ(platform::CountPhysicalCores({0, 7}, smt), 0);
  const std::string single = WriteTopology("norvex_topology_single", {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  EXPECT_EQ(platform::CountPhysicalCores({0, 1, 2, 3}, single), 4);
  std::filesystem::remove_all(smt);
  std::filesystem::remove_all(single);
  const int cores = platform::PhysicalCoreCount();
  EXPECT_GE(cores, 1);
  EXPECT_LE(cores, platform::ProcessorCount());
}

}  // namespace
