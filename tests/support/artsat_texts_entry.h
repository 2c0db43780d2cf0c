// A satellite answer entry that carries only the three texts of its element information, as the
// texts answers (kinds 105 to 107) hold them.
#pragma once

#include <cstdio>

#include "satellites/artsat_pos.h"

namespace testsupport {

inline ARTSAT_POS ArtSatTextsEntry(const char* first, const char* second, const char* third) {
  ARTSAT_POS entry;
  ARTSAT_TLE_INFO info{};
  std::snprintf(info.nameLine, sizeof info.nameLine, "%s", first);
  std::snprintf(info.line1, sizeof info.line1, "%s", second);
  std::snprintf(info.line2, sizeof info.line2, "%s", third);
  entry.tleInfo = info;
  return entry;
}

}  // namespace testsupport
