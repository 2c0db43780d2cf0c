// Ordering of filter names for the filter pop-ups.
#include "image/filter_name_order.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// 0..4 for U, B, V, R, I in any letter case; 5 for every other name.
int StandardBandRank(const std::string& name) {
  static const char kBands[] = "UBVRI";
  if (name.size() != 1) return 5;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  for (int i = 0; i < 5; ++i) {
    if (kBands[i] == upper) return i;
  }
  return 5;
}

}  // namespace

std::vector<std::string> OrderFilterNames(const std::vector<std::string>& names) {
  const std::set<std::string> distinct(names.begin(), names.end());
  std::vector<std::string> ordered(distinct.begin(), distinct.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
    return StandardBandRank(a) < StandardBandRank(b);
  });
  return ordered;
}
