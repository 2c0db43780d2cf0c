// Tracklet names: consecutive, growing past four digits, shared by the whole process.
#include "review/tracklet_counter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(TrackletCounter, ContinuesFromTheFirstDrawAndGrowsPastFourDigits) {
  int draws = 0;
  TrackletCounter counter([&] {
    ++draws;
    return 9998;
  });
  EXPECT_EQ(counter.Next(), "TR9998");
  EXPECT_EQ(counter.Next(), "TR9999");
  EXPECT_EQ(counter.Next(), "TR10000");
  EXPECT_EQ(draws, 1);

  TrackletCounter small([] { return 7; });
  EXPECT_EQ(small.Next(), "TR0007");
}

TEST(TrackletCounter, ProcessCounterNumbersConsecutivelyAcrossThreads) {
  TrackletCounter& counter = ProcessTrackletCounter();
  const int first = std::atoi(counter.Next().c_str() + 2);
  // Other tests of this process may have drawn names before, so only the lower bound is known.
  EXPECT_GE(first, 0);
  std::vector<std::thread> threads;
  std::vector<std::vector<std::string>> names(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) names[t].push_back(ProcessTrackletCounter().Next());
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<int> numbers;
  for (const auto& list : names) {
    for (const auto& name : list) numbers.insert(std::atoi(name.c_str() + 2));
  }
  ASSERT_EQ(numbers.size(), 200u);  // no name given twice
  EXPECT_EQ(*numbers.begin(), first + 1);
  EXPECT_EQ(*numbers.rbegin(), first + 200);
}

}  // namespace
