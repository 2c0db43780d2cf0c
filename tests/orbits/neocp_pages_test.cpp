// The readers of the NEO confirmation table and of the recently-confirmed list.
#include "orbits/neocp_pages.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Feeds hand-written HTML pages from a temporary folder to the two page readers and compares the
// returned lists, order included. Each page mixes good entries with ones that break a rule, so an
// expected list shows both what is kept and what is dropped. The second reader's result depends on
// the current time, so the tests that expect entries pass a fixed UTC midnight made here.
std::time_t UtcTime(int year, int month, int day) {
  std::tm t{};
  // The tm structure counts years from 1900 and months from 0, so 2024, 6, 1 is stored as 124, 5,
  // 1.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  // timegm reads the fields as UTC; mktime would shift the result by the machine's time zone.
  return timegm(&t);
}

TEST(NeocpPages, TableRowsGiveDesignationsOfThreeToFiftyCharacters) {
  testsupport::TempDir dir;
  const std::string fifty(50, 'Z');
  // "AB" is one character short and the row of 51 characters one too long. " A1 " reaches four
  // only with its spaces, which count and are kept. The last two rows lack a closing span tag and
  // any span at all.
  const std::string page =
      "<tr><td><span style=\"display:none\">AB</span>AB</td></tr>\n"
      "<tr><td><span style=\"display:none\">P10vQ2f</span>P10vQ2f</td></tr>\r\n"
      "<tr><td><span style=\"display:none\">" + fifty + "</span></td></tr>\n"
      "<tr><td><span style=\"display:none\">" + fifty + "Z</span></td></tr>\n"
      "<tr><td><span style=\"display:none\"> A1 </span></td></tr>\n"
      "<tr><td><span style=\"display:none\">NoEndTag</td></tr>\n"
      "<tr><td>C4F1E52</td></tr>\n";
  testsupport::WriteBinaryFile(dir / "neocp.html", page);
  std::vector<std::string> list;
  ASSERT_TRUE(ParseNEOCPPage((dir / "neocp.html").string(), list));
  EXPECT_EQ(list, (std::vector<std::string>{"P10vQ2f", fifty, " A1 "}));
  EXPECT_FALSE(ParseNEOCPPage((dir / "missing.html").string(), list));
}

TEST(NeocpPages, RecentlyConfirmedLinesGiveNewAndTemporaryDesignations) {
  testsupport::TempDir dir;
  // Kept entries lose the "Comet " prefix and the sub tags. The last three lines lack, in turn,
  // the parenthesis with the date, the equals sign and the list tag.
  const std::string page =
      "<ul>\n"
      "<li>2016 SK<sub>99</sub> = K16S99K (Sept. 26.50 UT)\n"
      "<li>Comet C/2023 A3 = A3TSA (Jan. 9.80 UT)\n"
      "<li>Comet P/2022 B1 = ZTF0Ab (Feb. 1.20 UT) [see MPEC]\n"
      "<li>(433) = 1898 DQ (Aug. 13.9 UT)\n"
      "<li>2019 AB<sub>1</sub> = P10abcd (Jan. 1.1 UT)\n"
      "<li>2024 AA = NoDate\n"
      "<li>1999 XX without a sign (Jan. 1 UT)\n"
      "2024 BB = NotAListItem (Feb. 2 UT)\n";
  testsupport::WriteBinaryFile(dir / "prevdes.html", page);
  const std::string path = (dir / "prevdes.html").string();

  RecentlyConfirmedList all;
  // A span of 1000 years reaches back to 1024, so age drops nothing here.
  ASSERT_TRUE(ParseRecentlyConfirmedPage(path, all, 1000, UtcTime(2024, 6, 1)));
  const RecentlyConfirmedList expected = {{"2016 SK99", "K16S99K"},
                                          {"C/2023 A3", "A3TSA"},
                                          {"P/2022 B1", "ZTF0Ab"},
                                          {"2019 AB1", "P10abcd"}};
  EXPECT_EQ(all, expected);

  // Two years before mid-2024 reach back to 2022: 2016 and 2019 drop, "P/2022" has no year ahead.
  RecentlyConfirmedList recent;
  ASSERT_TRUE(ParseRecentlyConfirmedPage(path, recent, 2, UtcTime(2024, 6, 1)));
  EXPECT_EQ(recent, (RecentlyConfirmedList{{"C/2023 A3", "A3TSA"}, {"P/2022 B1", "ZTF0Ab"}}));
  RecentlyConfirmedList later;
  // 2019 less 3 is 2016, so the limit year itself still counts.
  ASSERT_TRUE(ParseRecentlyConfirmedPage(path, later, 3, UtcTime(2019, 1, 1)));
  EXPECT_EQ(later.size(), 4u) << "2016 is within three years of 2019";

  RecentlyConfirmedList none;
  EXPECT_FALSE(ParseRecentlyConfirmedPage((dir / "missing.html").string(), none, 2));
}

}  // namespace
