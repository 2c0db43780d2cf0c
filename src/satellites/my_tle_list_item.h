// MY_TLE_LIST_ITEM, the summary record of one TLE in the TLE store's list file "list-tles.dat",
// stored byte for byte (1,464 bytes, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct MY_TLE_LIST_ITEM {
  char catalogue_number[64];   // line 1 columns 3-7, terminated
  char designator[64];         // line 1 columns 10-17, terminated
  char name[200];              // the name line, at most 199 characters, terminated
  double inclination;          // degrees
  double eccentricity;
  double node;                 // right ascension of the ascending node, degrees
  double mean_motion;          // revolutions per day
  double epoch_day;            // day of year with its fraction
  uint8_t selected;            // 1 when the item's row was selected
  uint8_t reserved1[3];
  int32_t epoch_year;          // the two digits as written
  int32_t store_id;            // names the item's TLE file
  char label[1060];            // at most 1,059 characters, terminated; empty = no label
  uint8_t refreshed;           // 1 when a refresh replaced the TLE
  uint8_t artsat_match;        // 1 when the TLE takes part in satellite matching
  uint8_t reserved2[22];
};

static_assert(std::is_trivially_copyable_v<MY_TLE_LIST_ITEM>);
static_assert(sizeof(MY_TLE_LIST_ITEM) == 1464);
static_assert(offsetof(MY_TLE_LIST_ITEM, designator) == 64);
static_assert(offsetof(MY_TLE_LIST_ITEM, name) == 128);
static_assert(offsetof(MY_TLE_LIST_ITEM, inclination) == 328);
static_assert(offsetof(MY_TLE_LIST_ITEM, eccentricity) == 336);
static_assert(offsetof(MY_TLE_LIST_ITEM, node) == 344);
static_assert(offsetof(MY_TLE_LIST_ITEM, mean_motion) == 352);
static_assert(offsetof(MY_TLE_LIST_ITEM, epoch_day) == 360);
static_assert(offsetof(MY_TLE_LIST_ITEM, selected) == 368);
static_assert(offsetof(MY_TLE_LIST_ITEM, epoch_year) == 372);
static_assert(offsetof(MY_TLE_LIST_ITEM, store_id) == 376);
static_assert(offsetof(MY_TLE_LIST_ITEM, label) == 380);
static_assert(offsetof(MY_TLE_LIST_ITEM, refreshed) == 1440);
static_assert(offsetof(MY_TLE_LIST_ITEM, artsat_match) == 1441);
