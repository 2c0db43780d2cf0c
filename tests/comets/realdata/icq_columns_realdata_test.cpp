// A column reader of ICQ lines reads the real lines of the shared data folder and our ICQ line
// back to the values written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "comets/icq_fields.h"
#include "comets/icq_line.h"
#include "comets/settings_comet_icq.h"
#include "support/test_paths.h"

namespace {

// The fixed columns of an ICQ line (1-based, inclusive); blank fields read as empty texts.
struct ICQColumns {
  std::string designation, date, extinction, method, magnitude, reference, aperture, instrument, focalRatio,
      exposure, coma, tail, icq, observer;
};

std::string Columns(const std::string& line, int first, int last) {
  if (static_cast<int>(line.size()) < first) return "";
  std::string text = line.substr(first - 1, last - first + 1);
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The whole text as a number; NaN when any of it is not.
double Number(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' ? value : std::nan("");
}

// The coma field may start with a qualifier ('&' approximate, '>' or '<' limits) in column 49.
std::string ComaColumns(const std::string& line) {
  std::string text = Columns(line, 49, 53);
  if (!text.empty() && std::string("&><:").find(text[0]) != std::string::npos) text = Columns(line, 50, 53);
  return text;
}

ICQColumns ReadICQColumns(const std::string& line) {
  return {Columns(line, 1, 11),  Columns(line, 12, 24), Columns(line, 26, 26), Columns(line, 27, 27),
          Columns(line, 29, 32), Columns(line, 34, 35), Columns(line, 36, 40), Columns(line, 41, 41),
          Columns(line, 42, 43), Columns(line, 44, 47), ComaColumns(line), Columns(line, 58, 67),
          Columns(line, 69, 71), Columns(line, 76, 80)};
}

TEST(ICQLineTest, ColumnReaderReadsTheRealLinesAndOurs) {
  NORVEX_REQUIRE_SHARED_DATA();
  int lines = 0;
  for (const char* file : {"C1995O1_HaleBopp_ICQ_excerpt.txt", "C2020F3_NEOWISE_COBS_2020-07-10_first60.txt"}) {
    std::ifstream in(testsupport::SharedDataDir() / "icq" / file);
    ASSERT_TRUE(in) << file;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const ICQColumns columns = ReadICQColumns(line);
      ++lines;
      EXPECT_TRUE(columns.designation == "1995O1" || columns.designation == "2020F3") << line;
      ASSERT_EQ(columns.date.size(), 13u) << line;
      const int month = std::atoi(columns.date.substr(5, 2).c_str());
      const double day = Number(columns.date.substr(8));
      EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day < 32) << line;
      EXPECT_TRUE(columns.magnitude.empty() || std::isfinite(Number(columns.magnitude))) << line;
      EXPECT_TRUE(columns.aperture.empty() || Number(columns.aperture) >= 0.0) << line;  // 0.0 naked eye
      EXPECT_TRUE(columns.coma.empty() || std::isfinite(Number(columns.coma))) << line;
      EXPECT_LE(columns.reference.size(), 2u) << line;
      // The excerpt of the ICQ archive is in the ICQ's own layout; the COBS export uses those columns
      // for other texts on some lines.
      if (std::string(file).starts_with("C1995")) {
        EXPECT_EQ(columns.icq, "ICQ") << line;
        EXPECT_FALSE(columns.observer.empty()) << line;
      }
    }
  }
  EXPECT_EQ(lines, 219);

  ICQLineInputs in;
  in.cometName = "C/2020 F3 (NEOWISE)";
  in.cometMidTime = 1594423800;  // 2020-07-10 23:30:00 UTC
  in.extinctionCode = 'a';
  in.magnitude = 7.36;
  in.magError = 0.034;
  in.compStarMag = 11.2;
  in.comaDiameterArcmin = 2.5;
  in.cometExposure = 120;
  in.starExposure = 60;
  in.imageCount = 12;
  in.tail = {true, 5.0, 45};
  in.refAndMethod = GetICQRefAndMethod(true, 101, 101);
  in.calibrationCode = 5;
  in.haveImage = true;
  in.arcsecPerPixel = 1.27;
  in.haveProfile = true;
  in.apertureMetres = 0.203;
  in.focalRatio = 6.3;
  SETTINGS_COMET_ICQ icq = MakeDefaultCometICQSettings();
  std::strcpy(icq.observer, "KAC02");
  icq.autoMethod = true;
  const std::string line = FormatICQLine(in, icq);
  ASSERT_TRUE(line.ends_with("\r\n"));
  const ICQColumns columns = ReadICQColumns(line);
  EXPECT_EQ(columns.designation, "2020F3");
  EXPECT_EQ(columns.date, "2020 07 10.98");
  EXPECT_EQ(columns.extinction, "a");
  EXPECT_EQ(columns.method, "V");
  EXPECT_EQ(columns.magnitude, "7.4");
  EXPECT_EQ(columns.reference, "AV");
  EXPECT_EQ(columns.aperture, "20.3");
  EXPECT_EQ(columns.instrument, "L");
  EXPECT_EQ(columns.focalRatio, "6");
  EXPECT_EQ(columns.exposure, "a120");
  EXPECT_EQ(columns.coma, "2.5");
  EXPECT_EQ(columns.tail, "5.0m 45");
  EXPECT_EQ(columns.icq, "ICQ");
  EXPECT_EQ(columns.observer, "KAC02");
  EXPECT_EQ(line.substr(80), "I a 60C 2.50mZMP IMX NVX 5 U9*0.03 11.2  1.3s 1.3 \r\n");
}

}  // namespace
