// Summary fields of a TLE store item from a TLE text file.
#include "satellites/tle_file.h"

#include <cstring>
#include <fstream>
#include <string_view>

#include "satellites/tle_columns.h"

namespace {

// Lines longer than this are cut; the rest of such a line is ignored.
constexpr std::size_t kMaxLineLength = 4094;

// Copies text into a fixed field, cut to fit, and terminates it. A field past the end of a short
// line is empty and has no data pointer, so nothing is copied then.
void CopyField(char* field, std::size_t size, std::string_view text) {
  const std::size_t n = std::min(text.size(), size - 1);
  if (n > 0) std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

void ReadLine1(std::string_view line, MY_TLE_LIST_ITEM* item) {
  CopyField(item->catalogue_number, sizeof item->catalogue_number, TLEField(line, 3, 5));
  CopyField(item->designator, sizeof item->designator, TLEField(line, 10, 8));
  item->epoch_year = static_cast<int32_t>(ReadTLEInteger(TLEField(line, 19, 2)));
  item->epoch_day = ReadTLEDecimal(TLEField(line, 21, 12));
}

// False when the four elements are all 0.
bool ReadLine2(std::string_view line, MY_TLE_LIST_ITEM* item) {
  item->inclination = ReadTLEDecimal(TLEField(line, 9, 8));
  item->node = ReadTLEDecimal(TLEField(line, 18, 8));
  item->eccentricity = ReadTLEDecimal("." + std::string(TLEField(line, 27, 7)));
  item->mean_motion = ReadTLEDecimal(TLEField(line, 53, 11));
  return item->inclination != 0.0 || item->node != 0.0 || item->eccentricity != 0.0 ||
         item->mean_motion != 0.0;
}

void ReadNameLine(std::string_view line, MY_TLE_LIST_ITEM* item) {
  // The three-line form writes "0 " in front of the name.
  if (line.size() >= 2 && line[0] == '0' && line[1] == ' ') line.remove_prefix(2);
  CopyField(item->name, sizeof item->name, TLELineUpToEnd(line));
}

}  // namespace

bool ReadTLEFile(const std::string& path, MY_TLE_LIST_ITEM* item, bool clear) {
  if (clear) std::memset(item, 0, sizeof *item);
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bool seenLine1 = false, seenLine2 = false;
  std::string text;
  while (std::getline(file, text)) {
    if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
    const std::string_view line = TLELineUpToEnd(text);
    const char first = line.empty() ? '\0' : line[0];
    if (first == '\0' || first == '\t' || first == ' ') continue;
    const bool numbered = line.size() >= 2 && line[1] == ' ';
    if (first == '1' && numbered) {
      ReadLine1(line, item);
      seenLine1 = true;
    } else if (first == '2' && numbered) {
      if (!ReadLine2(line, item)) return false;
      seenLine2 = true;
    } else {
      ReadNameLine(line, item);
    }
  }
  return seenLine1 && seenLine2;
}
