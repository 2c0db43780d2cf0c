// The ALCDEF metadata writer: line forms, comparison stars, and reading its output back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lightcurve/alcdef_reader.h"
#include "lightcurve/alcdef_writer.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

using testsupport::TempDir;

// The false argument starts a new file; ReadBackRestoresTheKeys passes true to add a second block
// to an existing one. A failed write is recorded without ending the test, and the text read
// afterwards is returned for the caller's own checks.
std::string Written(const ALCDEF_METADATA& m, const CatalogStarList& stars = {}) {
  TempDir dir;
  const auto path = dir / "meta.txt";
  EXPECT_TRUE(WriteAlcdefMetadataFile(path.string(), false, m, stars));
  return testsupport::ReadBinaryFile(path);
}

// The line must stand between two CR LF pairs, so OBJECTNUMBER=0 is not found in OBJECTNUMBER=01.
// The first line of a file has no CR LF before it and can never match, which is why LineForms
// checks the start separately.
bool Has(const std::string& text, const std::string& line) { return text.find("\r\n" + line + "\r\n") != std::string::npos; }

TEST(AlcdefWriterTest, LineForms) {
  // The braces zero every field, and the zero values and absent lines expected below rest on that.
  ALCDEF_METADATA m{};
  std::strcpy(m.objectName, "Eros");
  m.phase = 13.5;  // no present flag: not written
  m.ltcApp = ALCDEF_APPLIED_AVERAGE;
  // With the correction marked AVERAGE the value is not written, so LTCDAYS= is among the absent
  // lines below. The read-back test uses POINT, where the value does come through.
  m.ltcDays = 0.01;
  m.obsLongitude = -70.5;
  // This number is written as the word END, not as a digit and not left out.
  m.expJd = 7;
  const std::string text = Written(m);
  // rfind with position 0 can match only at the very start of the text.
  EXPECT_EQ(text.rfind("STARTMETADATA\r\nREVISEDDATA=FALSE\r\nALLOWSHARING=FALSE\r\n", 0), 0u);
  EXPECT_TRUE(Has(text, "OBJECTNUMBER=0"));
  // The designation was left empty and takes the object name, just as the empty number is written
  // as 0.
  EXPECT_TRUE(Has(text, "MPCDESIG=Eros"));
  EXPECT_TRUE(Has(text, "SESSIONDATE=0-00-00"));
  EXPECT_TRUE(Has(text, "SESSIONTIME=00:00:00"));
  // The longitude has six decimals and the latitude five, both with their sign even when zero.
  EXPECT_TRUE(Has(text, "OBSLONGITUDE=-70.500000"));
  EXPECT_TRUE(Has(text, "OBSLATITUDE=+0.00000"));
  EXPECT_TRUE(Has(text, "EXPJD=END"));
  EXPECT_TRUE(Has(text, "LTCAPP=AVERAGE"));
  EXPECT_TRUE(Has(text, "DELIMITER=PIPE"));
  for (const char* absent : {"PHASE=", "LTCDAYS=", "UCORMAG=", "DIFFZEROMAG=", "FILTER=", "OBSERVERS="}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
  EXPECT_EQ(text.substr(text.size() - 13), "ENDMETADATA\r\n");
}

TEST(AlcdefWriterTest, ComparisonStars) {
  ALCDEF_METADATA m{};
  std::strcpy(m.magBand, "R");
  // Twelve stars are two more than the ten that get written, so the limit shows at COMPNAME10 and
  // COMPNAME11.
  CatalogStarList stars(12, CATALOG_STAR{});
  for (size_t i = 0; i < stars.size(); ++i) {
    stars[i].ra = 150.0 + static_cast<double>(i);
    stars[i].dec = -10.5;
    stars[i].magnitude = 12.0;
    // Band magnitudes are in thousandths: 12800 - 12100 = 700 gives the colour index +0.700.
    stars[i].bandMag[1] = 12800;  // B
    stars[i].bandMag[2] = 12100;  // V
  }
  // A zero B magnitude means there is no colour index, and both colour lines of star 2 are left
  // out. Stars are numbered from 1, so index 1 here is COMPCI2 below.
  stars[1].bandMag[1] = 0;
  // Right ascension is held in degrees, 15 to the hour, so this is 10h 01m 02.50s.
  stars[0].ra = 15.0 * (10 + 1 / 60.0 + 2.5 / 3600.0);
  stars[0].dec = -(5 + 6 / 60.0 + 7.5 / 3600.0);
  const std::string text = Written(m, stars);
  EXPECT_TRUE(Has(text, "COMPNAME1=100102.50 -050607.5"));
  EXPECT_TRUE(Has(text, "COMPRA1=10:01:02.50"));
  EXPECT_TRUE(Has(text, "COMPDEC1=-05:06:07.5"));
  EXPECT_TRUE(Has(text, "COMPMAG1=+12.000"));
  EXPECT_TRUE(Has(text, "COMPMAGBAND1=R"));
  EXPECT_TRUE(Has(text, "COMPCI1=+0.700"));
  EXPECT_TRUE(Has(text, "COMPCIBAND1=BV"));
  EXPECT_EQ(text.find("COMPCI2="), std::string::npos);
  EXPECT_EQ(text.find("COMPCIBAND2="), std::string::npos);
  EXPECT_NE(text.find("COMPNAME10="), std::string::npos);
  EXPECT_EQ(text.find("COMPNAME11="), std::string::npos);
}

TEST(AlcdefWriterTest, ReadBackRestoresTheKeys) {
  ALCDEF_METADATA m{};
  m.revisedData = 1;
  m.submitPds = 1;
  std::strcpy(m.lastUpdate, "2024-01-02");
  std::strcpy(m.lcBlockId, "123");
  std::strcpy(m.objectName, "Zachia");
  std::strcpy(m.contactName, "A. Observer");
  std::strcpy(m.contactInfo, "a@example.org");
  // The field holds whole lines with their keys, the form in which the reader stores them, so the
  // bytes can match after the round trip.
  std::strcpy(m.observers, "OBSERVERS=A\r\nOBSERVERS=B");
  std::strcpy(m.comment, "COMMENT=one");
  std::strcpy(m.facility, "Home");
  std::strcpy(m.mpcCode, "V38");
  std::strcpy(m.telescope, "0.4-m");
  std::strcpy(m.detector, "CCD");
  std::strcpy(m.objectRa, "21:00.5");
  std::strcpy(m.objectDec, "+00 17");
  std::strcpy(m.epoch, "J2000.0");
  std::strcpy(m.filter, "C");
  std::strcpy(m.magBand, "R");
  std::strcpy(m.ciBand, "VR");
  m.sessionYear = 2017, m.sessionMonth = 6, m.sessionDay = 14, m.sessionHour = 3, m.sessionMinute = 4, m.sessionSecond = 5;
  m.obsLongitude = -110.123456, m.obsLatitude = 31.12345;
  m.exposure = 60, m.expJd = ALCDEF_EXPJD_MID;
  m.hasPhase = m.hasPabl = m.hasPabb = 1;
  m.phase = -1.25, m.pabl = 323.5, m.pabb = 12.9;
  m.ciCorrection = 1, m.differMags = 1, m.diffZeroMag = 14.25;
  m.standard = ALCDEF_STANDARD_INTERNAL, m.ltcApp = ALCDEF_APPLIED_POINT, m.ltcType = ALCDEF_LTCTYPE_LIGHTTIME;
  m.ltcDays = -0.006465, m.reducedMags = ALCDEF_APPLIED_AVERAGE, m.ucorMag = -1.818901;
  CatalogStarList stars(1, CATALOG_STAR{});

  TempDir dir;
  const auto path = dir / "meta.txt";
  ASSERT_TRUE(WriteAlcdefMetadataFile(path.string(), false, m, stars));
  // The second write appends, so the file holds the same block twice.
  ASSERT_TRUE(WriteAlcdefMetadataFile(path.string(), true, m, stars));
  AlcdefBlockList blocks;
  ASSERT_TRUE(ReadAlcdefFile(path.string(), &blocks));
  ASSERT_EQ(blocks.size(), 2u);
  ALCDEF_METADATA expected = m;
  // The empty number and designation are written as 0 and the object name, so they come back
  // filled.
  std::strcpy(expected.objectNumber, "0");
  std::strcpy(expected.mpcDesig, "Zachia");
  // The reader sets the session Julian date from the date and time it reads.
  expected.sessionJd = blocks[0]->meta.sessionJd;
  // The expected value was just copied from the block, so the byte comparison cannot catch a wrong
  // date; this line does. 03:04:05 is 11045 / 86400 = 0.127836 of a day after 2457918.5.
  EXPECT_NEAR(blocks[0]->meta.sessionJd, 2457918.627835648, 1e-8);
  // memcmp also covers the bytes behind each string's end, so the reader must leave those zero as
  // they are in m.
  EXPECT_EQ(std::memcmp(&blocks[0]->meta, &expected, sizeof expected), 0);
  EXPECT_EQ(std::memcmp(&blocks[1]->meta, &expected, sizeof expected), 0);
}

TEST(AlcdefWriterTest, UnwritableFileIsFalse) {
  TempDir dir;
  ALCDEF_METADATA m{};
  // The parent directories do not exist, and the writer reports that instead of creating them.
  EXPECT_FALSE(WriteAlcdefMetadataFile((dir / "no" / "such" / "meta.txt").string(), false, m, {}));
}

}  // namespace
