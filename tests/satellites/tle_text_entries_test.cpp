// Splitting texts of TLEs into entries: names, line ends, skipped lines and name-less sets.
#include "satellites/tle_text_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tle_text_entries_test {

// The four element lines carry no line end, so each case appends its own CR LF, LF or nothing and
// can check that the entry gives back just those bytes. M1 and M2 have a three-digit catalogue
// number padded with blanks, which must come back zero-filled: "  694U" becomes "00694U".
const std::string L1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const std::string L2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
const std::string M1 = "1   694U 63047A   13083.22907843  .00001972  00000-0  25571-3 0  1746";
const std::string M2 = "2   694  30.3588   7.6511 0605904 334.8511 185.5951 13.97593253465856";

// nameLine is the raw text line with its line end; name is the same line without a leading "0 "
// and cut to 31 characters, so a short name still holds its line end while a long one loses it.
struct Expected {
  std::string nameLine, name, line1, line2, catalogText;
};

TEST(TLETextEntriesTest, HandWrittenTexts) {
  const std::string longName(40, 'N');
  struct Case {
    const char* what;
    std::string text;
    std::vector<Expected> entries;
  };
  // The length limit counts the line end: 99 'x' plus LF make 100 characters and the line is
  // skipped, leaving "SAT" as the name, while 98 'y' plus LF make 99 and are kept.
  const Case cases[] = {
      {"three lines, CR LF", "ISS (ZARYA)   \r\n" + L1 + "\r\n" + L2 + "\r\n",
       {{"ISS (ZARYA)   \r\n", "ISS (ZARYA)   \r\n", L1 + "\r\n", L2 + "\r\n", "25544U"}}},
      {"0-prefixed short name keeps its line end", "0 ISS\n" + L1 + "\n" + L2,
       {{"0 ISS\n", "ISS\n", L1 + "\n", L2, "25544U"}}},
      {"no name line", L1 + "\n" + L2 + "\n", {{"", "", L1 + "\n", L2 + "\n", "25544U"}}},
      {"two name-less sets: the first's line 2 is no name", L1 + "\n" + L2 + "\n" + M1 + "\n" + M2 + "\n",
       {{"", "", L1 + "\n", L2 + "\n", "25544U"}, {"", "", M1 + "\n", M2 + "\n", "00694U"}}},
      {"long names are cut to 31 characters", longName + "\r\n" + L1 + "\r\n" + L2 + "\r\n",
       {{longName + "\r\n", longName.substr(0, 31), L1 + "\r\n", L2 + "\r\n", "25544U"}}},
      {"a line of 100 characters is skipped", "SAT\n" + std::string(99, 'x') + "\n" + L1 + "\n" + L2 + "\n",
       {{"SAT\n", "SAT\n", L1 + "\n", L2 + "\n", "25544U"}}},
      {"a line of 99 characters is kept", std::string(98, 'y') + "\n" + L1 + "\n" + L2 + "\n",
       {{std::string(98, 'y') + "\n", std::string(31, 'y'), L1 + "\n", L2 + "\n", "25544U"}}},
      {"line 2 without line 1", "LOST\n" + L2 + "\n", {{"", "", "", L2 + "\n", ""}}},
      {"no element lines", "just\r\ntext\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TLE_TEXT_ENTRY> entries = ReadTLETextEntries(c.text);
    // Stops the test on a wrong count, because the loop below indexes c.entries with the positions
    // of the result.
    ASSERT_EQ(entries.size(), c.entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
      EXPECT_EQ(entries[k].nameLine, c.entries[k].nameLine);
      EXPECT_EQ(entries[k].name, c.entries[k].name);
      EXPECT_EQ(entries[k].line1, c.entries[k].line1);
      EXPECT_EQ(entries[k].line2, c.entries[k].line2);
      EXPECT_EQ(entries[k].catalogText, c.entries[k].catalogText);
    }
  }
}

}  // namespace tle_text_entries_test
