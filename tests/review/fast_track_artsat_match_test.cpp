// The order and admission of a track's satellite candidates and the worker blocks of a match.
#include "review/fast_track_artsat_match.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

FastSatCandidate SatEntry(const char* number, float separation, double offset) {
  FastSatCandidate c;
  std::snprintf(c.satellite.objectNumber, sizeof c.satellite.objectNumber, "%s", number);
  c.separation = separation;
  c.satellite.timingOffset = offset;
  c.satellite.ephPoints.resize(3);  // an owned array, released when the entry leaves
  return c;
}

std::vector<std::string> SatEntryNumbers(const FastSatCandidateList& list) {
  std::vector<std::string> numbers;
  for (const FastSatCandidate& c : list) numbers.push_back(c.satellite.objectNumber);
  return numbers;
}

TEST(FastSatCandidateOrder, ComparesSeparationsOnlyWhenTheyDifferMoreThanTheOffsets) {
  struct Case {
    const char* what;
    float sepA;
    double dtA;
    float sepB;
    double dtB;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      // 5 x 0.1 = 0.5 is not above 98: the smaller time offset first.
      {"0.5'/100 s after 0.6'/2 s", 0.5f, 100, 0.6f, 2, {"B", "A"}},
      {"the same added the other way", 0.6f, 2, 0.5f, 100, {"A", "B"}},
      // 5 x 10 = 50 is above 2: the smaller separation first.
      {"10' apart, 2 s against 4 s", 20.0f, -2, 10.0f, 4, {"B", "A"}},
      {"signs of the offsets do not count", 1.0f, -3, 1.0f, 2, {"B", "A"}},
      // Equal in both: the earlier stays first.
      {"a tie keeps the order of arrival", 1.0f, 5, 1.0f, -5, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FastSatCandidateList list;
    EXPECT_EQ(AddSatCandidate(list, SatEntry("A", c.sepA, c.dtA)), 0u);
    const size_t b = AddSatCandidate(list, SatEntry("B", c.sepB, c.dtB));
    EXPECT_EQ(SatEntryNumbers(list), c.order);
    EXPECT_EQ(b, c.order[0] == "B" ? 0u : 1u);
  }
}

TEST(FastSatCandidateOrder, SixthCandidateJoinsOnlyWhenBetterInSeparationOrOffset) {
  auto full = [] {
    FastSatCandidateList list;
    // Separations 10' apart order the five by separation alone.
    for (int i = 0; i < 5; ++i)
      AddSatCandidate(list, SatEntry(std::to_string(i).c_str(), 10.0f * static_cast<float>(i + 1), 10.0 + i));
    return list;
  };
  FastSatCandidateList list = full();
  ASSERT_EQ(SatEntryNumbers(list), (std::vector<std::string>{"0", "1", "2", "3", "4"}));

  // Worse than all five in both: not added, the list unchanged.
  EXPECT_EQ(AddSatCandidate(list, SatEntry("worse", 60.0f, 20.0)), kSatCandidateDropped);
  EXPECT_EQ(SatEntryNumbers(list), (std::vector<std::string>{"0", "1", "2", "3", "4"}));

  // Equal to the worst is not better.
  EXPECT_EQ(AddSatCandidate(list, SatEntry("equal", 50.0f, 14.0)), kSatCandidateDropped);
  EXPECT_EQ(list.size(), 5u);

  // Better in separation: takes its place, the last entry after sorting goes.
  EXPECT_EQ(AddSatCandidate(list, SatEntry("near", 15.0f, 30.0)), 1u);
  EXPECT_EQ(SatEntryNumbers(list), (std::vector<std::string>{"0", "near", "1", "2", "3"}));

  // Better only in its time offset: admitted, sorted by separation to the end and dropped again.
  list = full();
  EXPECT_EQ(AddSatCandidate(list, SatEntry("quick", 70.0f, 1.0)), kSatCandidateDropped);
  EXPECT_EQ(SatEntryNumbers(list), (std::vector<std::string>{"0", "1", "2", "3", "4"}));

  // Better in its offset where the separations are close: it goes before them.
  list.clear();
  for (int i = 0; i < 5; ++i) AddSatCandidate(list, SatEntry(std::to_string(i).c_str(), 1.0f, 10.0 + i));
  EXPECT_EQ(AddSatCandidate(list, SatEntry("quick", 1.1f, 0.5)), 0u);
  EXPECT_EQ(SatEntryNumbers(list), (std::vector<std::string>{"quick", "0", "1", "2", "3"}));
}

TEST(ArtSatMatchBlocks, ProcessorsGiveOneToFourBlocks) {
  const int expected[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {8, 4}, {64, 4}};
  for (const auto& e : expected) EXPECT_EQ(ArtSatMatchBlockCount(e[0]), e[1]) << e[0] << " processors";
}

}  // namespace
