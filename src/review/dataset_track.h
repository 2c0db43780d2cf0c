// DATASET_TRACK, one track of a processed dataset's track list as the dataset navigator reads it;
// the navigator owns the records, the track viewer reads them and numbers its rows in `row`.
#pragma once

#include <cstdint>
#include <string>

struct DATASET_TRACK {
  std::string objNumber = "---";  // "---" when the list gave none
  std::string objName = "---";    // "---" when the list gave none
  double speed = 0;
  double pa = 0;      // position angle, degrees
  bool known = false; // the list named an object
  int32_t conf = 0;   // 1 (none) to 4 (high)
  int32_t trackNo = 0;  // first track 1
  int32_t row = 0;      // the track viewer's row of the record
};
