// The sub-time identifier decoder.
#include "calculators/calc_sub_time_dlg.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "calculators/packed_designation.h"
#include "core/format_text.h"

namespace {

// A base-62 digit's value; any other character counts as 0.
int Digit(char c) { return std::max(0, Base62Value(c)); }

// Reads s[0] to s[2] unchecked, so the caller must supply three characters; Prefix does so by
// testing the size first. The largest result is 62^3 - 1 = 238327.
int ThreeDigits(std::string_view s) { return Digit(s[0]) * 3844 + Digit(s[1]) * 62 + Digit(s[2]); }

// The longest closed parenthesised group of the line (the first of equal lengths) when it is
// longer than 9 characters, else the whole line.
std::string_view FindIdentifier(std::string_view line) {
  std::string_view longest;
  bool found = false;
  size_t open = std::string_view::npos;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '(') {
      // A new '(' restarts the group, so nesting yields the innermost text: "(ab(cd)" gives "cd".
      open = i + 1;
    } else if (line[i] == ')' && open != std::string_view::npos) {
      const std::string_view group = line.substr(open, i - open);
      if (!found || group.size() > longest.size()) longest = group;
      found = true;
      open = std::string_view::npos;
    }
  }
  return found && longest.size() > 9 ? longest : line;
}

std::string Prefix(std::string_view id) {
  if (id.size() < 8) return "[Invalid identifier] ";
  const int days = ThreeDigits(id.substr(0, 3));
  const int seconds = ThreeDigits(id.substr(3, 3));
  const int millis = Digit(id[6]) * 62 + Digit(id[7]);
  // Days are counted in years of twelve 31-day months, 372 in all, so no month lengths or leap
  // years enter. A count of 82252 is 221 * 372 + 40, which gives 2021-02-10.
  const int dayOfYear = days % 372;
  return FormatText("[%i-%02i-%02iT%02i:%02i:%6.3f] ", 1800 + days / 372, dayOfYear / 31 + 1, dayOfYear % 31 + 1,
                    seconds / 3600, seconds % 3600 / 60, seconds % 60 + millis / 1000.0);
}

}  // namespace

std::string DecodeSubTimeText(const std::string& input) {
  std::string out;
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find_first_of("\r\n", start);
    if (end == std::string::npos) end = input.size();
    const std::string_view line(input.data() + start, end - start);
    // CR LF leaves an empty line between its two characters; skipping it keeps one break from
    // counting twice, and drops blank lines too.
    if (!line.empty()) {
      out += Prefix(FindIdentifier(line));
      out += line;
      out += "\r\n";
    }
    start = end + 1;
  }
  return out;
}

void CCalcSubTimeDlg::OnCompute() {
  Show(kOutput, "");
  Show(kOutput, DecodeSubTimeText(Text(kInput)));
}
