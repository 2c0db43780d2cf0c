// Reading a satellite answer (positions, points, matches or element-set texts) from the result
// file into the candidate list of a satellite computation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sub-kinds of satellite computations and what each answers per satellite.
constexpr int32_t kArtSatPositions = 100;  // P times and position sextuples
constexpr int32_t kArtSatPoints = 102;     // P points of 44 bytes
constexpr int32_t kArtSatHeatMap = 103;    // nothing per satellite (the heat-map reader)

// A match answer: the element set's name line and two element lines, and the match's figures.
struct ARTSAT_MATCH_RECORD {
  char name_line[100];
  char line1[100];
  char line2[100];
  uint8_t reserved[4];
  int32_t value;
  char text[20];
  double figures[5];
  float figure;
  int32_t flag;  // non-zero: set
};
static_assert(sizeof(ARTSAT_MATCH_RECORD) == 376);
static_assert(offsetof(ARTSAT_MATCH_RECORD, line1) == 100);
static_assert(offsetof(ARTSAT_MATCH_RECORD, line2) == 200);
static_assert(offsetof(ARTSAT_MATCH_RECORD, value) == 304);
static_assert(offsetof(ARTSAT_MATCH_RECORD, text) == 308);
static_assert(offsetof(ARTSAT_MATCH_RECORD, figures) == 328);
static_assert(offsetof(ARTSAT_MATCH_RECORD, figure) == 368);
static_assert(offsetof(ARTSAT_MATCH_RECORD, flag) == 372);

// An element-set answer: the three texts and an integer.
struct ARTSAT_TEXTS_RECORD {
  char name_line[100];
  char line1[100];
  char line2[100];
  int32_t value;
};
static_assert(sizeof(ARTSAT_TEXTS_RECORD) == 304);
static_assert(offsetof(ARTSAT_TEXTS_RECORD, value) == 300);

// One satellite of an answer.
struct ARTSAT_CANDIDATE {
  uint8_t identity[64]{};  // as the answer gives them
  int32_t value = 0;       // the integer of the satellite's head
  int32_t points = 0;      // P, the points per satellite of the block
  std::vector<double> times;                        // sub-kind 100: seconds since 1970
  std::vector<std::array<double, 6>> positions;     // sub-kind 100
  std::vector<std::array<uint8_t, 44>> rawPoints;   // sub-kind 102
  ARTSAT_MATCH_RECORD match{};                      // sub-kinds 101, 104, 108
  char catalogNumber[6]{};                          // columns 3 to 7 of the match's first element line
  ARTSAT_TEXTS_RECORD texts{};                      // sub-kinds 105 to 107
};

// Checks the header (kind 100 to 999) and reads every block for the sub-kind (100 to 108): a block
// with a wrong version word, a satellite count outside 1 to 9,999,999, a negative P or fewer bytes
// than its satellites need contributes nothing. The block lists are merged in turn into
// *candidates. False, with the list unchanged, for another sub-kind, a refused header, a file that
// ends inside a block or a block longer than the largest declared.
bool LoadArtSatPositions(const std::string& path, int32_t subKind, std::vector<ARTSAT_CANDIDATE>* candidates);
bool LoadArtSatPositions(int32_t subKind, std::vector<ARTSAT_CANDIDATE>* candidates);
