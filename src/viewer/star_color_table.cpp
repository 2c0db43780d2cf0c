// The star colour table.
#include "viewer/star_color_table.h"

#include <cmath>

namespace {

// Supplies the star colours and finds the one nearest to a B-V value. A colour's position in the
// array fixes its B-V, so entries can't be inserted or reordered alone: index 21 stands for (-40 +
// 105) / 100 = 0.65. The builder pairs the two for a caller's own vector or for the shared table,
// and the look-up works on either.
constexpr uint32_t kStarColors[49] = {
    0x9BB2FF, 0x9EB5FF, 0xA3B9FF, 0xAABFFF, 0xB2C5FF, 0xBBCCFF, 0xC4D2FF, 0xCCD8FF, 0xD3DDFF, 0xDAE2FF,
    0xDFE5FF, 0xE4E9FF, 0xE9ECFF, 0xEEEFFF, 0xF3F2FF, 0xF8F6FF, 0xFEF9FF, 0xFFF9FB, 0xFFF7F5, 0xFFF5EF,
    0xFFF3EA, 0xFFF1E5, 0xFFEFE0, 0xFFEDDB, 0xFFEBD6, 0xFFE9D2, 0xFFE8CE, 0xFFE6CA, 0xFFE5C6, 0xFFE3C3,
    0xFFE2BF, 0xFFE0BB, 0xFFDFB8, 0xFFDDB4, 0xFFDBB0, 0xFFDAAD, 0xFFD8A9, 0xFFD6A5, 0xFFD5A1, 0xFFD29C,
    0xFFD096, 0xFFCC8F, 0xFFC885, 0xFFC178, 0xFFB765, 0xFFA94B, 0xFF9523, 0xFF7B00, 0xFF5200};

}  // namespace

void BuildStarColorTable(std::vector<STAR_COLOR_ENTRY>& table) {
  // Steps counted in hundredths so that the B-V values are the decimal ones (0.65, not 0.6499...).
  for (int i = 0; i < 49; ++i) table.push_back({(-40 + 5 * i) / 100.0, kStarColors[i]});
}

const std::vector<STAR_COLOR_ENTRY>& StarColorTable() {
  // The local static is built on the first call, and the language makes that initialisation
  // thread-safe.
  static const std::vector<STAR_COLOR_ENTRY> table = [] {
    std::vector<STAR_COLOR_ENTRY> t;
    BuildStarColorTable(t);
    return t;
  }();
  return table;
}

uint32_t LookupStarColor(const std::vector<STAR_COLOR_ENTRY>& table, double bv) {
  uint32_t color = 0;
  double best = INFINITY;
  for (const STAR_COLOR_ENTRY& e : table) {
    const double d = std::fabs(e.bv - bv);
    // A NaN bv fails this test for each entry, so the result stays 0.
    if (d < best) {
      best = d;
      color = e.color;
    }
  }
  return color;
}
