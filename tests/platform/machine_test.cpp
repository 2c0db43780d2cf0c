#include "platform/machine.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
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
