// The AAVSO extended format against rows written by hand: header, filter and chart texts, the
// star columns and notes for ensembles, named and unnamed stars, airmass and heliocentric dates
// against ERFA; the settings file's two layouts from bytes.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "lightcurve/aavso_extended_format.h"
#include "photometry/comp_star_selection.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Builds small photometry sets by hand and compares the exported AAVSO text with literal rows. The
// harness fixes the observer, star, filter and offsets, points are added with their reference
// stars, and the rows are written to a file and read back, so line ends are covered too. Settings
// can be changed between two exports of the same set. Airmass and heliocentric dates are computed
// separately with ERFA, and the settings loader is fed byte images of both layouts.
CATALOG_STAR AavsoStar(const char* name, double flux, double catalogMag, bool check, double ra = 0, double dec = 0) {
  CATALOG_STAR star{};
  std::strncpy(star.name, name, sizeof star.name - 1);
  star.work[1] = flux;
  star.magnitude = catalogMag;
  star.ra = ra;
  star.dec = dec;
  if (check) star.flags = CATALOG_STAR_CHECK_STAR;
  return star;
}

// Each test gets its own application data folder and a fresh set with filter C and band V. Tests
// change the public settings and set directly before calling Rows.
struct AavsoHarness {
  testsupport::ScopedAppData appData;
  SETTINGS_EXPORT_AAVSO settings = DefaultSettingsExportAavso();
  PhotometrySetPtr set = std::make_unique<PHOTOMETRY_SET>();

  AavsoHarness() {
    std::strcpy(settings.obsCode, "XYZ");
    std::strcpy(settings.starIdent, "STARX");
    set->hasMetadata = 1;
    set->metadata = std::make_unique<ALCDEF_METADATA>();
    std::strcpy(set->metadata->filter, "C");
    std::strcpy(set->metadata->magBand, "V");
    std::strcpy(set->chartId, "X12345");
    set->magOffset = 0.2;
  }
  // A point of MAG 12.3 whose observation's flux gives the zero point 22.3.
  PHOTOMETRY_ENTRY& AddPoint(double jd, std::vector<CATALOG_STAR> stars) {
    PhotometryEntryPtr e = NewPhotometryEntry();
    e->jd = jd;
    // The magnitude is 12.0 + 0.1 + the set's 0.2 = 12.3. A flux of 10000 gives an instrumental
    // magnitude of -2.5 * log10(10000) = -10, so the zero point is 12.3 + 10 = 22.3.
    e->magMeasured = 12.0;
    e->magOffset = 0.1;
    e->magUncertainty = 0.015;
    e->observation = new OBSERVATION_ENTRY{};
    e->observation->flux = 10000;
    // With no stars given, refStars is not assigned, which makes the case of an observation
    // without reference stars.
    if (!stars.empty()) e->observation->refStars = new CatalogStarList(std::move(stars));
    set->entries.push_back(std::move(e));
    // The reference is to the entry itself, not to the pointer in the vector, so it stays valid
    // when later points make the vector grow.
    return *set->entries.back();
  }
  // Exports the set as it stands and returns one string per row. The file is truncated on each
  // call, so a second call after a settings change returns the new rows only.
  std::vector<std::string> Rows() {
    const std::string path = appData.File("rows.txt");
    // Binary mode keeps the C library from translating line ends, so the carriage returns checked
    // below come from the writer.
    FILE* file = std::fopen(path.c_str(), "wb");
    WriteAavsoExtendedRows(file, *set, settings);
    std::fclose(file);
    std::vector<std::string> lines = testsupport::ReadFileLines(path);
    for (std::string& line : lines) {
      // The reader splits at the line feed and leaves the carriage return, which is required here
      // and then removed to keep the expected rows short.
      EXPECT_TRUE(!line.empty() && line.back() == '\r');
      if (!line.empty()) line.pop_back();
    }
    return lines;
  }
};

TEST(AavsoExtendedFormatTest, HeaderLinesAndColumnLine) {
  AavsoHarness h;
  h.settings.dateType = 1;
  const std::string path = h.appData.File("head.txt");
  FILE* file = std::fopen(path.c_str(), "wb");
  WriteAavsoExtendedHeader(file, h.settings);
  WriteAavsoColumnLine(file);
  std::fclose(file);
  EXPECT_EQ(testsupport::ReadBinaryFile(path),
            "#TYPE=EXTENDED\r\n#OBSCODE=XYZ\r\n#SOFTWARE=Norvex 13.8.9\r\n#DELIM=,\r\n#DATE=HJD\r\n#OBSTYPE=CCD\r\n"
            "#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AMASS,GROUP,CHART,NOTES\r\n");
}

TEST(AavsoExtendedFormatTest, StarColumnsAndNotes) {
  AavsoHarness h;
  // Three comparison stars, no check star.
  h.AddPoint(2458500.5, {AavsoStar("C1", 100, 11, false), AavsoStar("C2", 100, 12, false),
                         AavsoStar("C3", 100, 13, false)});
  // One comparison and one check star: instrumental magnitudes without the zero point.
  h.AddPoint(2458500.6, {AavsoStar("C1", 1000, 11.5, false), AavsoStar("K1", 100, 13, true)});
  // An unnamed comparison star (1h 02m 00s, -5d 15m 00s).
  h.AddPoint(2458500.7, {AavsoStar("", 1000, 11, false, 15.5, -5.25)});
  // Two comparison stars and a check star: the check star with the zero point.
  h.AddPoint(2458500.8, {AavsoStar("C1", 100, 11, false), AavsoStar("C2", 100, 12, false),
                         AavsoStar("K1", 100, 13, true)});
  // No observation stars, and a star too faint to measure.
  h.AddPoint(2458500.9, {});
  // A flux of 0.5 counts as no measurement: the star has a name, but its columns come out as na,
  // the same as for a point without stars.
  h.AddPoint(2458501.0, {AavsoStar("C1", 0.5, 11, false)});
  std::vector<std::string> rows = h.Rows();
  // Values in the notes come from the zero point 22.3. For the first row the mean catalog
  // magnitude is (11 + 12 + 13) / 3 = 12, and CMAGINS is 12 - 22.3 = -10.3. In the fourth row the
  // check star's flux of 100 gives -5 + 22.3 = 17.3 for KMAG, while KMAGINS is its catalog value,
  // 13 - 22.3 = -9.3. The second row has a single comparison star, so it shows the plain -7.5 and
  // -5.
  const std::vector<std::string> expected = {
      "STARX,2458500.500000,12.300,0.015,CV,NO,STD,ENSEMBLE,na,na,na,na,na,X12345,"
      "|CMAGINS=-10.300|CREFMAG=12.000|VMAGINS=-10.000|VMAG=12.300",
      "STARX,2458500.600000,12.300,0.015,CV,NO,STD,C1,-7.500,K1,-5.000,na,na,X12345,na",
      "STARX,2458500.700000,12.300,0.015,CV,NO,STD,na,na,na,na,na,na,X12345,na",
      "STARX,2458500.800000,12.300,0.015,CV,NO,STD,ENSEMBLE,na,K1,17.300,na,na,X12345,"
      "|CMAGINS=-10.800|CREFMAG=11.500|KMAGINS=-9.300|KREFMAG=13.000|VMAGINS=-10.000|VMAG=12.300",
      "STARX,2458500.900000,12.300,0.015,CV,NO,STD,na,na,na,na,na,na,X12345,na",
      "STARX,2458501.000000,12.300,0.015,CV,NO,STD,na,na,na,na,na,na,X12345,na",
  };
  EXPECT_EQ(rows, expected);

  // Unnamed stars named by position, with their notes, and the custom notes after them.
  h.settings.nonRegular = 1;
  // Generated notes are wanted only for stars named by position. The right ascension 15.5 degrees
  // is 15.5 / 15 = 1.0333 hours, hence 010200, and -5.25 degrees gives -051500.
  h.settings.nonNotes = 1;
  h.settings.customNotes = 1;
  std::strcpy(h.settings.notes, "seeing 2.5");
  rows = h.Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2],
            "STARX,2458500.700000,12.300,0.015,CV,NO,STD,010200-051500,-7.500,na,na,na,na,X12345,"
            "|CNAME=010200-051500|CDEC=-5.25000|CRA=15.50000|CMAGINS=-11.300|CREFMAG=11.000|VMAGINS=-10.000"
            "|VMAG=12.300|seeing 2.5");
  // C1 has a name of its own, so this row gets no generated notes, and the custom text takes the
  // place of na.
  EXPECT_EQ(rows[1], "STARX,2458500.600000,12.300,0.015,CV,NO,STD,C1,-7.500,K1,-5.000,na,na,X12345,seeing 2.5");
}

TEST(AavsoExtendedFormatTest, FilterAndChartTexts) {
  AavsoHarness h;
  struct FilterCase {
    const char* filter;
    const char* band;
    const char* expected;
  };
  // The band matters only when the filter is C: it is appended to the C, and an empty band counts
  // as R. Other filters pass unchanged, so SR with band GG stays SR.
  for (const FilterCase& c : {FilterCase{"C", "V", "CV"}, FilterCase{"C", "R", "CR"}, FilterCase{"C", "", "CR"},
                              FilterCase{"V", "V", "V"}, FilterCase{"SR", "GG", "SR"}}) {
    std::strcpy(h.set->metadata->filter, c.filter);
    std::strcpy(h.set->metadata->magBand, c.band);
    EXPECT_EQ(AavsoFilterText(*h.set, h.settings), c.expected) << c.filter << c.band;
  }
  // In this mode the filter typed in the settings replaces the one derived from the metadata.
  h.settings.filterMode = 1;
  std::strcpy(h.settings.filter, "B");
  EXPECT_EQ(AavsoFilterText(*h.set, h.settings), "B");
  EXPECT_EQ(AavsoChartText(*h.set, h.settings), "X12345");
  h.set->chartId[0] = '\0';
  EXPECT_EQ(AavsoChartText(*h.set, h.settings), "na");
  std::memset(h.set->chartId, 'c', 200);
  EXPECT_EQ(AavsoChartText(*h.set, h.settings), std::string(63, 'c')) << "cut to the row's chart field";
  h.settings.chartOverride = 1;
  std::strcpy(h.settings.chartIdent, "OVR");
  EXPECT_EQ(AavsoChartText(*h.set, h.settings), "OVR");
  // A set without metadata gives no rows.
  h.AddPoint(2458500.5, {});
  // A point was added first, so the empty result comes from the missing metadata and not from an
  // empty set.
  h.set->hasMetadata = 0;
  EXPECT_TRUE(h.Rows().empty());
}

TEST(AavsoExtendedFormatTest, AirmassAndHeliocentricDatesAgreeWithErfa) {
  AavsoHarness h;
  const double jd = 2458500.5;
  h.AddPoint(jd, {});
  h.settings.airmass = 1;
  h.settings.latitude = 30;
  h.settings.north = 1;
  h.settings.longitude = 20;
  h.settings.east = 0;  // 20 degrees west
  // West longitude is subtracted from Greenwich sidereal time, and eraAnp brings the angle into 0
  // to 360 degrees once converted.
  const double lst = eraAnp(eraGmst06(jd, 0, jd, 0) - 20 * M_PI / 180) * 180 / M_PI;
  struct AirmassCase {
    double hourAngle, dec;
  };
  // At latitude 30 the first case is at the zenith with airmass 1, the second has sin(alt) = 0.25
  // + 0.75 * 0.5 = 0.625 and so airmass 1.6, and the last lies below the horizon, where na is
  // expected.
  for (const AirmassCase& c : {AirmassCase{0, 30}, AirmassCase{60, 30}, AirmassCase{-40, 10}, AirmassCase{180, -70}}) {
    // fmod keeps the sign of its argument, so 720 is added to keep it positive. A sidereal time of
    // 10 degrees and an hour angle of 60 give 670, which reduces to 310.
    h.settings.ra = std::fmod(lst - c.hourAngle + 720, 360);
    h.settings.dec = c.dec;
    double az = 0, alt = 0;
    eraHd2ae(c.hourAngle * M_PI / 180, c.dec * M_PI / 180, 30 * M_PI / 180, &az, &alt);
    const std::string row = h.Rows().at(0);
    // AMASS is the 12th field.
    size_t at = 0;
    // Steps past 11 commas, which leaves the position on the first character of the 12th field.
    for (int i = 0; i < 11; ++i) at = row.find(',', at) + 1;
    const std::string amass = row.substr(at, row.find(',', at) - at);
    if (alt < 0) {
      EXPECT_EQ(amass, "na") << c.hourAngle;
    } else {
      EXPECT_NEAR(std::stod(amass), 1 / std::sin(alt), 0.01) << c.hourAngle;
    }
  }
  // HJD: JD + (r . s) / c with r the Earth's heliocentric position; the longitude plays no part.
  h.settings.dateType = 1;
  h.settings.ra = 95;
  h.settings.dec = 23;
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0, pvh, pvb);
  const double ra = 95 * M_PI / 180, dec = 23 * M_PI / 180;
  const double s[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
  // The position is in au and the divisor in au per day, so the correction comes out in days and
  // can be added to the JD.
  const double hjd = jd + (pvh[0][0] * s[0] + pvh[0][1] * s[1] + pvh[0][2] * s[2]) / 173.1446326847;
  const std::string row = h.Rows().at(0);
  // stod stops at the comma after the date, so the rest of the row needs no cutting.
  const double written = std::stod(row.substr(row.find(',') + 1));
  // The factor 86400 turns days into seconds; the dates must agree within one second.
  EXPECT_NEAR((written - hjd) * 86400, 0, 1.0);
  h.settings.longitude = 120;
  // The first 22 characters cover the name, the date and the first digit of the magnitude. The
  // whole row can't be compared, because airmass is still on and depends on the longitude.
  EXPECT_EQ(h.Rows().at(0).substr(0, 22), row.substr(0, 22));
}

TEST(AavsoExtendedFormatTest, SettingsLayoutsFromBytes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_export_aavso.dat");
  // The file is a 4-byte version word followed by the record, so each offset below is written as 4
  // plus the position within the record.
  std::vector<uint8_t> current(4 + 3432, 0);
  testsupport::PutBytesAt<uint32_t>(current, 0, 0x20003);
  // The texts are copied without a terminator and rely on the zero-filled buffer for it.
  std::memcpy(&current[4], "OBS", 3);
  std::memcpy(&current[4 + 768], "notes here", 10);
  current[4 + 2816] = 1;
  testsupport::PutBytesAt<double>(current, 4 + 2824, 104.5);
  current[4 + 2857] = 1;
  std::memcpy(&current[4 + 2858], "V", 1);
  testsupport::PutBytesAt<int32_t>(current, 4 + 3408, 1);
  current[4 + 3427] = 1;
  testsupport::WriteBytes(path, current);
  SETTINGS_EXPORT_AAVSO s = LoadSettingsExportAavso();
  EXPECT_STREQ(s.obsCode, "OBS");
  EXPECT_STREQ(s.notes, "notes here");
  EXPECT_EQ(s.airmass, 1);
  EXPECT_EQ(s.longitude, 104.5);
  EXPECT_EQ(s.east, 1);
  EXPECT_STREQ(s.filter, "V");
  EXPECT_EQ(s.dateType, 1);
  EXPECT_EQ(s.nonRegular, 1);

  // The shorter, earlier layout has its own offsets: the longitude is at 776 here and at 2824 in
  // the other one.
  std::vector<uint8_t> first(4 + 1384, 0);
  testsupport::PutBytesAt<uint32_t>(first, 0, 0x20001);
  std::memcpy(&first[4], "OLD", 3);
  std::memcpy(&first[4 + 256], "SS Cyg", 6);
  std::memcpy(&first[4 + 512], "X1", 2);
  first[4 + 768] = 1;
  testsupport::PutBytesAt<double>(first, 4 + 776, 10.5);
  testsupport::PutBytesAt<double>(first, 4 + 784, 45.25);
  testsupport::PutBytesAt<double>(first, 4 + 792, 300.0);
  testsupport::PutBytesAt<double>(first, 4 + 800, -20.0);
  first[4 + 808] = 1;
  std::memcpy(&first[4 + 810], "Rc", 2);
  testsupport::PutBytesAt<int32_t>(first, 4 + 1360, 1);
  testsupport::PutBytesAt<int32_t>(first, 4 + 1364, 1);
  first[4 + 1376] = 1;
  testsupport::WriteBytes(path, first);
  // Loading into the same variable also shows that nothing from the first file is carried over, as
  // the notes checked below are the default text.
  s = LoadSettingsExportAavso();
  EXPECT_STREQ(s.obsCode, "OLD");
  EXPECT_STREQ(s.starIdent, "SS Cyg");
  EXPECT_STREQ(s.chartIdent, "X1");
  EXPECT_EQ(s.airmass, 1);
  EXPECT_EQ(s.longitude, 10.5);
  EXPECT_EQ(s.latitude, 45.25);
  EXPECT_EQ(s.ra, 300.0);
  EXPECT_EQ(s.dec, -20.0);
  EXPECT_EQ(s.north, 1);
  EXPECT_EQ(s.east, 0);
  EXPECT_STREQ(s.filter, "Rc");
  EXPECT_EQ(s.dateType, 1);
  EXPECT_EQ(s.filterMode, 1);
  EXPECT_EQ(s.chartOverride, 1);
  EXPECT_STREQ(s.notes, "<Replace with custom notes here>");
  EXPECT_EQ(s.customNotes + s.nonNotes + s.nonRegular, 0);
}

}  // namespace
