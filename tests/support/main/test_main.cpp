// The main of every test program: GoogleTest's, with whole test suites spread over the program's
// ctest entries, and the OpenCL runtime released after the last test, so that no PoCL device thread
// is alive when LeakSanitizer scans the ending process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/opencl_runtime.h"

namespace {

// Runs after every test suite has released its OpenCL contexts.
class OpenCLRuntimeEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { platform::ReleaseOpenCLRuntime(); }
};

int PositiveEnv(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return (*end == '\0' && value >= 0 && value < 1000) ? static_cast<int>(value) : fallback;
}

// NORVEX_TEST_SHARDS entries of one program each run whole test suites (NORVEX_TEST_SHARD picks
// which), so a suite's shared set-up — often a whole sample run — happens in one process only.
// Suites go, largest first, to the entry with the fewest tests so far; every process computes
// the same split from the same registered tests. An explicit --gtest_filter runs as asked.
void FilterToThisShardsSuites() {
  const int shards = PositiveEnv("NORVEX_TEST_SHARDS", 0);
  const int shard = PositiveEnv("NORVEX_TEST_SHARD", -1);
  if (shards < 2 || shard < 0 || shard >= shards) return;
  if (GTEST_FLAG_GET(filter) != "*") return;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  struct Suite {
    std::string name;
    int tests;
  };
  std::vector<Suite> suites;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    suites.push_back({suite.name(), suite.total_test_count()});
  }
  std::stable_sort(suites.begin(), suites.end(), [](const Suite& a, const Suite& b) {
    return a.tests != b.tests ? a.tests > b.tests : a.name < b.name;
  });
  std::vector<int> load(static_cast<size_t>(shards), 0);
  std::string filter;
  for (const Suite& suite : suites) {
    const auto least = std::min_element(load.begin(), load.end());
    *least += suite.tests;
    if (least - load.begin() != shard) continue;
    if (!filter.empty()) filter += ':';
    filter += suite.name + ".*";
  }
  // An entry left without a suite runs nothing (GoogleTest passes an empty run).
  GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
}

}  // namespace

int main(int argc, char** argv) {
  platform::AllowOpenCLRuntimeRelease();
  ::testing::InitGoogleTest(&argc, argv);
  FilterToThisShardsSuites();
  ::testing::AddGlobalTestEnvironment(new OpenCLRuntimeEnvironment);
  return RUN_ALL_TESTS();
}
