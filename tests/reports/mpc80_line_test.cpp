// MPC 80-column lines: the columns read into a record, the lines written from a record, and the
// designation field. Reference times and angles were computed with astropy.
#include "reports/mpc80_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reports/designation_field.h"

namespace {

// Two lines made for these tests: a numbered object with plain precision and text in columns
// 72-77, and a provisional designation with the fine time, position and magnitude columns.
const char kPlainLine[] =
    "04179         C2021 07 14.51234 05 12 45.67 +12 34 56.7          18.3 V  abcdJ95";
// The fine columns leave no blank between fields: the day 31.999999 ends in column 32 and the
// right ascension hour 23 starts in column 33. A parser that split at blanks would read
// 31.99999923 as the day.
const char kPreciseLine[] =
    "     K21A12B*KB2022 12 31.99999923 59 59.999-00 30 00.01         21.07G      247";

// Returns a value, so it must use EXPECT rather than ASSERT. After a failed parse the caller still
// gets the record and its own checks run on it.
OBS_FILE_LINE Parsed(const char* text) {
  OBS_FILE_LINE record;
  EXPECT_TRUE(ParseMPC80Line(text, record)) << text;
  return record;
}

// A record as the ADES reader leaves it, for the formatted form of the writer.
OBS_FILE_LINE AdesRecord() {
  // Value-initialised, so the precise, roving and satellite flags stay off until a test sets them.
  OBS_FILE_LINE r{};
  r.fromADES = true;
  std::strcpy(r.designationField, "     K21A12B");
  std::strcpy(r.discoveryMark, " ");
  std::strcpy(r.note1, "K");
  std::strcpy(r.note2, "C");
  std::strcpy(r.stn, "J95");
  std::strcpy(r.band, "V");
  r.year = 2023;
  r.month = 1;
  r.day = 31;
  r.hour = 23;
  r.minute = 59;
  r.second = 59.9;
  // Degrees: 5 h 12 min 45.67 s times 15. The declination below is 30 minutes and 0.01 seconds of
  // arc south, so its whole degrees are zero and only the sign tells the hemisphere.
  r.ra = 78.19029166666667;
  r.dec = -0.5000027777777778;
  r.mag = 18.3;
  return r;
}

std::string Written(const OBS_FILE_LINE& record, const char* designation = nullptr) {
  std::string out;
  // A null designation turns the replacement off and the record's own field is written. Records
  // with a second line get both lines in the same string.
  WriteMPC80Line(out, record, designation != nullptr, designation);
  return out;
}

}  // namespace

TEST(MPC80Line, PlainLineIsReadColumnByColumn) {
  const OBS_FILE_LINE r = Parsed(kPlainLine);
  EXPECT_STREQ(r.line, kPlainLine);
  EXPECT_STREQ(r.designationField, "04179       ");
  EXPECT_STREQ(r.permID, "04179");
  EXPECT_STREQ(r.provID, "");
  EXPECT_STREQ(r.trkSub, "");
  EXPECT_STREQ(r.discoveryMark, " ");
  EXPECT_STREQ(r.note1, " ");
  EXPECT_STREQ(r.note2, "C");
  EXPECT_STREQ(r.dateText, "2021 07 14.51234 ");
  EXPECT_FALSE(r.preciseTime);
  EXPECT_EQ(r.year, 2021);
  EXPECT_EQ(r.month, 7);
  EXPECT_EQ(r.day, 14);
  // The clock time is derived from the day fraction: 0.51234 of a day is 12.29616 h, then 17.7696
  // min, then 46.176 s. The Unix time holds whole seconds, so it ends at 12:17:46.
  EXPECT_EQ(r.hour, 12);
  EXPECT_EQ(r.minute, 17);
  EXPECT_NEAR(r.second, 46.176, 1e-6);
  EXPECT_EQ(r.unixTime, 1626265066);
  EXPECT_STREQ(r.raText, "05 12 45.67 ");
  EXPECT_STREQ(r.decText, "+12 34 56.7 ");
  EXPECT_FALSE(r.precisePosition);
  // Both angles are in degrees, although the column holds hours: 12 + 34/60 + 56.7/3600 gives
  // 12.5824167 for the declination.
  EXPECT_NEAR(r.ra, 78.19029166666667, 1e-12);
  EXPECT_NEAR(r.dec, 12.582416666666667, 1e-12);
  EXPECT_STREQ(r.magText, "18.3 ");
  EXPECT_FALSE(r.preciseMag);
  EXPECT_DOUBLE_EQ(r.mag, 18.3);
  EXPECT_STREQ(r.band, "V");
  EXPECT_STREQ(r.stn, "J95");
  EXPECT_FALSE(r.roving || r.satellite || r.radar || r.fromADES);
}

// The fine columns, and the same line with its leading blank lost: it is realigned on its end.
TEST(MPC80Line, PreciseLineIsReadAlsoWhenItsFirstColumnWasLost) {
  for (const char* text : {kPreciseLine, kPreciseLine + 1}) {
    const OBS_FILE_LINE r = Parsed(text);
    // The pointer one past the start gives 79 characters, and the stored line must again have all
    // 80, or a later write would shift every column.
    EXPECT_STREQ(r.line, kPreciseLine);
    EXPECT_STREQ(r.provID, "2021 AB12");
    EXPECT_STREQ(r.discoveryMark, "*");
    EXPECT_STREQ(r.note1, "K");
    EXPECT_STREQ(r.note2, "B");
    EXPECT_TRUE(r.preciseTime);
    // 0.999999 of a day is 86399.9136 s. The fraction is dropped, not rounded, otherwise the
    // record would move to midnight of the next year.
    EXPECT_EQ(r.unixTime, 1672531199);
    EXPECT_EQ(r.hour, 23);
    EXPECT_EQ(r.minute, 59);
    EXPECT_TRUE(r.precisePosition);
    EXPECT_NEAR(r.ra, 359.99999583333334, 1e-11);
    // The degrees read "-00", so the sign has to be taken from the text; the number zero would
    // lose it.
    EXPECT_NEAR(r.dec, -0.5000027777777778, 1e-12);
    EXPECT_TRUE(r.preciseMag);
    EXPECT_DOUBLE_EQ(r.mag, 21.07);
    EXPECT_STREQ(r.band, "G");
    EXPECT_TRUE(r.roving);
  }
}

// At most one of the three identifiers is filled, and the raw twelve columns are kept beside it.
// In K21A12B, K21 is 2021, A and B are the letters and 12 is the count between them, hence "2021
// AB12". Packed numbers such as 0073P stay packed, and the fragment letter in column 12 does not
// enter permID.
TEST(MPC80Line, DesignationColumnsGoToTheirField) {
  struct Case {
    const char* columns;  // columns 1-12
    const char* permID;
    const char* provID;
    const char* trkSub;
  };
  const Case cases[] = {
      {"04179       ", "04179", "", ""},        {"~0000       ", "~0000", "", ""},
      {"0073P      b", "0073P", "", ""},        {"     K21A12B", "", "2021 AB12", ""},
      {"     PLS2040", "", "2040 P-L", ""},     {"     TR0001 ", "", "", "TR0001"},
      {"     A00001 ", "", "", "A00001"},       {"    CK21J010", "", "", "CK21J010"},
      {"            ", "", "", ""},
  };
  for (const Case& c : cases) {
    // Exactly twelve characters replace the first twelve, so the columns behind them keep their
    // places.
    const std::string line = std::string(c.columns) + (kPlainLine + 12);
    const OBS_FILE_LINE r = Parsed(line.c_str());
    EXPECT_STREQ(r.designationField, c.columns);
    EXPECT_STREQ(r.permID, c.permID) << c.columns;
    EXPECT_STREQ(r.provID, c.provID) << c.columns;
    EXPECT_STREQ(r.trkSub, c.trkSub) << c.columns;
  }
}

TEST(MPC80Line, LinesThatAreNoObservations) {
  const std::string plain = kPlainLine;
  // Offsets are zero-based: the year is at 15, the month at 20 and the day at 23. Each replacement
  // is as long as the text it covers, so the line stays at 80 characters and only the changed
  // value can cause the refusal. 1799 and 3001 lie on either side of the accepted years.
  const std::string texts[] = {
      plain.substr(41),                                    // 39 characters
      plain.substr(0, 15) + "1799" + plain.substr(19),     // year before 1800
      plain.substr(0, 15) + "3001" + plain.substr(19),
      plain.substr(0, 20) + "13" + plain.substr(22),       // month 13
      plain.substr(0, 20) + "00" + plain.substr(22),
      plain.substr(0, 23) + "01.1e30  " + plain.substr(32),  // a day too large to be one
      plain.substr(0, 23) + "nan      " + plain.substr(32),
      plain.substr(0, 23) + "-1.5     " + plain.substr(32),
      "COD J95",
  };
  for (const std::string& text : texts) {
    OBS_FILE_LINE r;
    EXPECT_FALSE(ParseMPC80Line(text.c_str(), r)) << text;
  }
  OBS_FILE_LINE r;
  // The line end must not count as columns. Since short lines are aligned on their end, a counted
  // "\r\n" would push the station out of its place.
  EXPECT_TRUE(ParseMPC80Line((plain + "\r\n").c_str(), r));
  EXPECT_STREQ(r.stn, "J95");
}

TEST(MPC80Line, ReadLineIsWrittenBackAsRead) {
  EXPECT_EQ(Written(Parsed(kPlainLine)), std::string(kPlainLine) + "\r\n");
  // With F51 in place of 247 one line is expected; a roving record would get a second.
  const std::string precise = std::string(kPreciseLine).substr(0, 77) + "F51";
  EXPECT_EQ(Written(Parsed(precise.c_str() + 1)), precise + "\r\n");
  // A replacement designation changes columns 1-12 only; the free text before the station
  // survives.
  EXPECT_EQ(Written(Parsed(kPlainLine), "     K21A12B"),
            "     K21A12B" + std::string(kPlainLine + 12) + "\r\n");
}

TEST(MPC80Line, AdesRecordIsFormattedFromItsFields) {
  OBS_FILE_LINE r = AdesRecord();
  // 23:59:59.9 on 31 January: five decimals of the day carry into 1 February.
  EXPECT_EQ(Written(r),
            "     K21A12B KC2023 02 01.00000 05 12 45.67 -00 30 00.0          18.3 V      J95\r\n");
  // The same instant no longer carries: 86399.9 s is 0.9999988 of a day, which is 1.00000 with
  // five decimals but .999999 with six.
  r.preciseTime = r.precisePosition = r.preciseMag = true;
  EXPECT_EQ(Written(r),
            "     K21A12B KC2023 01 31.99999905 12 45.670-00 30 00.01         18.30V      J95\r\n");
  // Magnitude 0 stands for none, and the band is then left blank too, though the record still
  // holds V.
  r.mag = 0;
  EXPECT_EQ(Written(r, "     ABC1234"),
            "     ABC1234 KC2023 01 31.99999905 12 45.670-00 30 00.01                     J95\r\n");
}

TEST(MPC80Line, SecondLinesOfRovingAndSatelliteRecords) {
  OBS_FILE_LINE r = AdesRecord();
  r.roving = true;
  std::strcpy(r.note2, "V");
  std::strcpy(r.stn, "247");
  r.longitude = -10.0;
  r.latitude = -33.5;
  r.altitude = 617;
  const std::string roving = Written(r);
  // Cuts off the first line. In the second the note is a small v, the longitude -10 is written as
  // 350 within 0 to 360, and the date carries as in the first line.
  EXPECT_EQ(roving.substr(roving.find('\n') + 1),
            "     K21A12B  v2023 02 01.00000 1 350.0000   -33.5000     617                247\r\n");

  r = AdesRecord();
  // The second line is built from the fields for records not from ADES as well; the position text
  // is copied as it stands.
  r.fromADES = false;
  r.satellite = true;
  std::strcpy(r.stn, "C51");
  std::strcpy(r.satellitePosition, "1 - 1234.5678 +  123.4567 - 4321.0000");
  const std::string satellite = Written(r);
  EXPECT_EQ(satellite.substr(satellite.find('\n') + 1),
            "     K21A12B  s2023 02 01.00000 1 - 1234.5678 +  123.4567 - 4321.0000        C51\r\n");
}

TEST(MPC80Line, LatitudeTexts) {
  OBSERVATORY_INFO north{};
  north.latitude = 33.25;
  OBSERVATORY_INFO south = north;
  // The value 1 means south here, despite the name, and 0 means north. The stored latitude stays
  // positive.
  south.state_lat_north = 1;
  struct Case {
    bool letter;
    const OBSERVATORY_INFO* observatory;
    double latitude;
    const char* text;
  };
  // An observatory, when given, overrides the latitude argument: -1.0 with the northern one still
  // gives N 33.2500. Degrees are padded to two digits.
  const Case cases[] = {
      {false, nullptr, 47.0285, "+47.0285"}, {false, nullptr, -5.5, "-05.5000"},
      {true, nullptr, -5.5, "S 05.5000"},    {true, nullptr, 0.0, "N 00.0000"},
      {true, &north, -1.0, "N 33.2500"},     {false, &south, 1.0, "-33.2500"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLatitudeText(c.letter, c.observatory, c.latitude), c.text);
}

TEST(DesignationField, FieldOfEachKindOfDesignation) {
  struct Case {
    const char* permID;
    const char* provID;
    const char* trkSub;
    bool temporaryOnly;
    const char* field;
  };
  // Numbers above 99999 take a letter for their leading digits: 134034 has 13 in front, which is D
  // when A is 10. In the same way the count 271 of UN271 becomes R1. Text of no known form is set
  // against the right edge of the field, while a tracklet name starts in column 6. With
  // temporaryOnly set, the tracklet name wins over both other designations.
  const Case cases[] = {
      {"433", "", "", false, "00433       "},
      {"134034", "", "", false, "D4034       "},
      {"73P-B", "", "", false, "0073P      b"},
      {"1I", "", "", false, "0001I       "},
      {"", "2021 AB12", "", false, "     K21A12B"},
      {"", "2040 P-L", "", false, "     PLS2040"},
      {"", "D/1993 F2-B", "", false, "    DJ93F02b"},
      {"", "C/2014 UN271", "", false, "    CK14UR1N"},
      {"", "Some name", "", false, "   Some name"},
      {"", "", "ABC123", false, "     ABC123 "},
      {"", "", "C/2021 J1", false, "    CK21J010"},
      {"433", "2021 AB12", "TR0001", true, "     TR0001 "},
      {"99999999", "", "", false, "99999999       "},  // beyond the packed numbers: not cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeDesignationField(c.permID, c.provID, c.trkSub, c.temporaryOnly), c.field)
        << c.permID << "|" << c.provID << "|" << c.trkSub;
  }
}
