// Real MPC 80-column and ADES PSV observation files read field by field, and the 80-column files
// written back unchanged. Times were computed with astropy from the files' own texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calculators/packed_designation.h"
#include "core/file_utils.h"
#include "reports/ades_psv.h"
#include "reports/designation_field.h"
#include "reports/mpc80_file.h"
#include "reports/obs_file_reader.h"
#include "support/test_paths.h"

namespace {

// Checks the readers, the 80-column writer and the designation packing against fixed expected
// values. A path helper names a shared file, ReadAll turns it into a list of records, and the
// tests then compare single fields, record counts or the text that WriteMPC1992File produces from
// the list. Each test first requires the shared data, and the lists are checked for size or
// content before an element is indexed.
std::filesystem::path Mpc80(const char* name) { return testsupport::SharedDataDir() / "mpc80" / name; }
std::filesystem::path Ades(const char* name) { return testsupport::SharedDataDir() / "ades" / name; }

// ASSERT_TRUE compiles only in functions that return void, so a failed read is recorded as a
// failure here and the list is still returned to the caller.
ObsFileLineList ReadAll(const std::filesystem::path& path) {
  ObsFileLineList list;
  EXPECT_TRUE(ReadObservationFile(path.string(), list)) << path;
  return list;
}

// A terminator at the very end adds no empty last piece: "a\r\nb\r\n" split at "\r\n" gives "a"
// and "b". An unterminated last line is kept, and blank lines in the middle come out as empty
// strings.
std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find(end, start);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + end.size();
  }
  return lines;
}

struct MpcFile {
  const char* name;
  size_t observations;  // first lines, each with its second line where it has one
};

// The counts are of records, not lines: each of the 38 records of the radar file, for instance,
// has a second line as well.
const MpcFile kMpcFiles[] = {
    {"00085_J38_with_header.obs", 6},
    {"00433_Eros_2016-2017.obs", 223},
    {"12893_1998QS55_excerpt.obs", 272},
    {"D29_three_hr_tracklets_2025-11-13.obs", 64},
    {"K20Q04A_F51_H21.obs", 12},
    {"digest2_sample_K16S99K.obs", 3},
    {"a4179_radar.mpc", 38},
    {"ades_test_mixed_types.mpc", 47},
};

}  // namespace

// Every observation line (the 80-column lines; header lines are shorter) is read and written back
// byte for byte, second lines included.
TEST(ObservationFilesRealData, EveryMPCLineIsWrittenBackUnchanged) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::TempDir dir;
  for (const MpcFile& file : kMpcFiles) {
    SCOPED_TRACE(file.name);
    const std::filesystem::path path = Mpc80(file.name);
    EXPECT_TRUE(IsMPC80File(path.string()));
    EXPECT_FALSE(IsADESPSVFile(path.string()));
    const ObsFileLineList list = ReadAll(path);
    EXPECT_EQ(list.size(), file.observations);

    std::string input;
    ASSERT_TRUE(ReadTextFile(path.string(), input));
    std::vector<std::string> expected;
    for (const std::string& line : Lines(input, "\n")) {
      // The length test leaves out the header lines, which are read but are not expected in the
      // output.
      if (line.size() == 80) expected.push_back(line);
    }
    const std::string out = (dir / file.name).string();
    ASSERT_TRUE(WriteMPC1992File(out, list, false, true, false, nullptr));
    std::string written;
    ASSERT_TRUE(ReadTextFile(out, written));
    // The writer ends its lines with CRLF while the input was split at the bare line feed, so the
    // comparison is between lists of lines and not between whole texts.
    EXPECT_EQ(Lines(written, "\r\n"), expected);
  }
}

TEST(ObservationFilesRealData, MPCFieldsOfChosenLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  const ObsFileLineList eros = ReadAll(Mpc80("00433_Eros_2016-2017.obs"));
  ASSERT_FALSE(eros.empty());
  const OBS_FILE_LINE& e = *eros[0];  // 00433 C2016 03 12.09307 20 02 33.69 -25 45 26.1 15.2 R K95
  EXPECT_STREQ(e.permID, "00433");
  EXPECT_STREQ(e.note2, "C");
  // The fraction .09307 of a day is 8041.248 s; added to midnight of 2016-03-12, 1457740800, it
  // gives this value, with the part of a second left out.
  EXPECT_EQ(e.unixTime, 1457748841);
  // 20 02 33.69 in hours is 15 * (20 + 2/60 + 33.69/3600) = 300.640375 degrees. In the declination
  // the minus sign covers the minutes and seconds too: -(25 + 45/60 + 26.1/3600) = -25.75725.
  EXPECT_NEAR(e.ra, 300.64037500000006, 1e-10);
  EXPECT_NEAR(e.dec, -25.75725, 1e-10);
  EXPECT_DOUBLE_EQ(e.mag, 15.2);
  EXPECT_STREQ(e.band, "R");
  EXPECT_STREQ(e.stn, "K95");
  // Five decimals of the day, two of the RA seconds and one each of the declination seconds and
  // the magnitude are the plain forms. The F51 line below has one more decimal in each and sets
  // all three flags.
  EXPECT_FALSE(e.preciseTime || e.precisePosition || e.preciseMag);

  const ObsFileLineList f51 = ReadAll(Mpc80("K20Q04A_F51_H21.obs"));
  ASSERT_EQ(f51.size(), 12u);
  const OBS_FILE_LINE& p = *f51[0];  // K20Q04A* C2020 08 18.334890 21 33 58.060 +12 13 25.77 22.58w F51
  EXPECT_STREQ(p.provID, "2020 QA4");
  EXPECT_STREQ(p.discoveryMark, "*");
  EXPECT_TRUE(p.preciseTime && p.precisePosition && p.preciseMag);
  EXPECT_EQ(p.unixTime, 1597737734);
  EXPECT_NEAR(p.ra, 323.4919166666667, 1e-10);
  EXPECT_NEAR(p.dec, 12.223825, 1e-10);
  EXPECT_DOUBLE_EQ(p.mag, 22.58);
  EXPECT_STREQ(p.band, "w");
  EXPECT_STREQ(p.stn, "F51");
  const OBS_FILE_LINE& stacked = *f51[4];  // H21 with note 1 "K": a fine time, the rest plain
  EXPECT_STREQ(stacked.note1, "K");
  EXPECT_STREQ(stacked.stn, "H21");
  EXPECT_TRUE(stacked.preciseTime);
  EXPECT_FALSE(stacked.precisePosition || stacked.preciseMag);

  const ObsFileLineList wise = ReadAll(Mpc80("12893_1998QS55_excerpt.obs"));
  size_t satellites = 0;
  for (const auto& r : wise) satellites += r->satellite ? 1 : 0;
  EXPECT_EQ(satellites, 14u);
  const auto firstSatellite = std::find_if(wise.begin(), wise.end(), [](const auto& r) { return r->satellite; });
  ASSERT_NE(firstSatellite, wise.end());
  // The position stays as text with its inner blanks between sign and digits, so the comparison is
  // of the characters and not of numbers.
  EXPECT_STREQ((*firstSatellite)->satellitePosition, "1 - 6490.4555 + 2183.2275 +  914.7962");
  EXPECT_STREQ((*firstSatellite)->stn, "C51");
  EXPECT_EQ((*firstSatellite)->unixTime, 1275871602);
  EXPECT_STREQ(wise[0]->permID, "12893");

  const ObsFileLineList mixed = ReadAll(Mpc80("ades_test_mixed_types.mpc"));
  const auto roving = std::find_if(mixed.begin(), mixed.end(), [](const auto& r) { return r->roving; });
  ASSERT_NE(roving, mixed.end());
  EXPECT_DOUBLE_EQ((*roving)->longitude, 8.4545);
  EXPECT_DOUBLE_EQ((*roving)->latitude, 47.0285);
  EXPECT_DOUBLE_EQ((*roving)->altitude, 617.0);
  size_t radar = 0;
  for (const auto& r : ReadAll(Mpc80("a4179_radar.mpc"))) {
    // A record counts only when all three conditions hold, so a total of 38 means every record of
    // the file meets them. The permID is compared in its five-character form with the leading
    // zero, and index 14 is column 15 of the second line.
    radar += (r->radar && r->line2[14] == 'r' && std::string(r->permID) == "04179") ? 1 : 0;
  }
  EXPECT_EQ(radar, 38u);
}

// ADES records written as 80-column lines; the date and angle texts were made with astropy. The
// second record has no magnitude.
TEST(ObservationFilesRealData, AdesRecordsWrittenAsMPCLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::TempDir dir;
  const std::string out = (dir / "mq5.txt").string();
  ASSERT_TRUE(WriteMPC1992File(out, ReadAll(Ades("2023MQ5_v2017.psv")), false, true, false, nullptr));
  std::string written;
  ASSERT_TRUE(ReadTextFile(out, written));
  // RA 273.13141 / 15 = 18.2087607 hours, which is 18 12 31.538 to three decimals, and declination
  // 40.61177 becomes +40 36 42.37. Where the magnitude and band are absent their columns are
  // filled with blanks, so the station stays in the same columns on both lines.
  EXPECT_EQ(written,
            "     K23M05Q KC2023 07 06.01231118 12 31.538+40 36 42.37         20.2 G      J95\r\n"
            "     K23M05Q KC2023 07 06.02728018 12 37.073+40 35 55.43                     J95\r\n");
}

// Packed numbers of columns 1-5 unpack to the objects' numbers.
TEST(ObservationFilesRealData, PackedNumbersOfATrackletFile) {
  NORVEX_REQUIRE_SHARED_DATA();
  // A set, since an object appears on several lines of a tracklet; count is then 1 for a number
  // that occurs and 0 for one that does not.
  std::set<std::string> numbers;
  for (const auto& r : ReadAll(Mpc80("D29_three_hr_tracklets_2025-11-13.obs"))) {
    char number[50];
    // Numbers from 100000 on have a letter for their leading two digits: A0421 unpacks to 100421
    // and i9130 to 449130, while 23662 is plain digits.
    UnpackNumber(r->permID, number, sizeof number);
    numbers.insert(number);
  }
  for (const char* n : {"23662", "100421", "196666", "217488", "449130"}) {
    EXPECT_EQ(numbers.count(n), 1u) << n;
  }
}

TEST(ObservationFilesRealData, AdesFilesFieldByField) {
  NORVEX_REQUIRE_SHARED_DATA();
  struct AdesFile {
    const char* name;
    size_t records;
  };
  const AdesFile files[] = {
      {"2023MQ5_v2017.psv", 2},       {"319_occultation_v2022.psv", 4},
      {"G96_20131004_CSS_v2017.psv", 92}, {"a4179_radar_v2022.psv", 56},
      {"digest2_sample_minimal.psv", 3},  {"leapseconds_v2017.psv", 24},
  };
  for (const AdesFile& file : files) {
    // The PSV files must not pass as 80-column files, the reverse of the check made on the MPC
    // files above.
    EXPECT_FALSE(IsMPC80File(Ades(file.name).string())) << file.name;
    EXPECT_EQ(ReadAll(Ades(file.name)).size(), file.records) << file.name;
  }

  const ObsFileLineList mq5 = ReadAll(Ades("2023MQ5_v2017.psv"));
  ASSERT_EQ(mq5.size(), 2u);
  const OBS_FILE_LINE& r = *mq5[0];
  EXPECT_STREQ(r.provID, "2023 MQ5");
  // Five blanks stand where a permanent number would be, then the packed provisional designation,
  // 12 characters in all.
  EXPECT_STREQ(r.designationField, "     K23M05Q");
  EXPECT_STREQ(r.stn, "J95");
  // The whole seconds only: 00:17:43.7 is 1063.7 s after midnight and is stored as 1063, while the
  // second field keeps the 43.7.
  EXPECT_EQ(r.unixTime, 1688602663);
  EXPECT_DOUBLE_EQ(r.second, 43.7);
  EXPECT_TRUE(r.preciseTime);
  EXPECT_DOUBLE_EQ(r.ra, 273.13141);
  EXPECT_TRUE(r.precisePosition);
  EXPECT_DOUBLE_EQ(r.dec, 40.61177);
  EXPECT_DOUBLE_EQ(r.mag, 20.2);
  EXPECT_STREQ(r.band, "G");
  EXPECT_STREQ(r.note1, "K");
  EXPECT_STREQ(r.logSNR, "0.95");
  // An absent magnitude is stored as 0.0 with an empty band.
  EXPECT_EQ(mq5[1]->mag, 0.0);
  EXPECT_STREQ(mq5[1]->band, "");

  std::map<std::string, int> tracklets;
  for (const auto& g : ReadAll(Ades("G96_20131004_CSS_v2017.psv"))) ++tracklets[g->trkSub];
  // 23 tracklets of 4 observations each account for all 92 records of the file.
  EXPECT_EQ(tracklets.size(), 23u);
  for (const auto& [name, count] : tracklets) EXPECT_EQ(count, 4) << name;

  const ObsFileLineList occultations = ReadAll(Ades("319_occultation_v2022.psv"));
  ASSERT_FALSE(occultations.empty());
  EXPECT_STREQ(occultations[0]->designationField, "00319       ");
  EXPECT_STREQ(occultations[0]->stn, "275");
  EXPECT_NE(std::string(occultations[0]->remarks).find("StarUncert"), std::string::npos);

  // Every time of this file is a leap second, 23:59:60 at the end of a day.
  for (const auto& leap : ReadAll(Ades("leapseconds_v2017.psv"))) {
    // 23:59:60 counts as 23 * 3600 + 59 * 60 + 60 = 86400 s, the same UNIX time as the following
    // midnight, so nothing remains after division by the length of a day.
    EXPECT_EQ(leap->unixTime % 86400, 0) << leap->year << "-" << leap->month << "-" << leap->day;
  }
}

// The same three observations of 2016 SK99 as 80-column lines and as PSV; the two files' positions
// differ by up to 0.011 arcseconds.
TEST(ObservationFilesRealData, SameObservationsInBothForms) {
  NORVEX_REQUIRE_SHARED_DATA();
  const ObsFileLineList mpc = ReadAll(Mpc80("digest2_sample_K16S99K.obs"));
  const ObsFileLineList psv = ReadAll(Ades("digest2_sample_minimal.psv"));
  ASSERT_EQ(mpc.size(), 3u);
  ASSERT_EQ(psv.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(mpc[i]->provID, "2016 SK99");
    // The PSV file gives the packed designation as a tracklet name, so the two forms fill
    // different fields of the record, yet both must lead to the same designation field.
    EXPECT_STREQ(psv[i]->trkSub, "K16S99K");
    EXPECT_STREQ(psv[i]->designationField, mpc[i]->designationField);
    EXPECT_EQ(psv[i]->unixTime, mpc[i]->unixTime);
    // The tolerance is 0.02 arcseconds in degrees, just above the 0.011 by which the files differ.
    EXPECT_NEAR(psv[i]->ra, mpc[i]->ra, 0.02 / 3600);
    EXPECT_NEAR(psv[i]->dec, mpc[i]->dec, 0.02 / 3600);
    EXPECT_DOUBLE_EQ(psv[i]->mag, mpc[i]->mag);
    EXPECT_STREQ(psv[i]->band, mpc[i]->band);
    EXPECT_STREQ(psv[i]->stn, mpc[i]->stn);
  }
}

// Columns 1-12 of the MPC's comet element lines are the 80-column designation field: a numbered
// comet ("0073P      t" for 73P-T) or a packed provisional designation ("    CK19Y04b"). The
// readable designation stands in columns 103 on, before "/name" or " (name)".
TEST(ObservationFilesRealData, CometDesignationFields) {
  NORVEX_REQUIRE_SHARED_DATA();
  std::ifstream in(testsupport::SharedDataDir() / "elements" / "CometEls_excerpt_2021-10-16.txt");
  size_t numbered = 0, provisional = 0;
  for (std::string line; std::getline(in, line);) {
    // The cut at index 102 below needs a line longer than that, as substr throws when it starts
    // past the end.
    if (line.size() < 120) continue;
    const std::string readable = line.substr(102, 56);
    const std::string field = line.substr(0, 12);
    // A numbered comet has digits in the first four columns, so four blanks there mean a
    // provisional designation.
    if (field.compare(0, 4, "    ") == 0) {
      // Without " (" in the text find gives npos, and the whole text is taken.
      const std::string designation = readable.substr(0, readable.find(" ("));
      EXPECT_EQ(MakeDesignationField("", designation.c_str(), "", false), field) << designation;
      ++provisional;
    } else {
      const std::string number = readable.substr(0, readable.find('/'));
      EXPECT_EQ(MakeDesignationField(number.c_str(), "", "", false), field) << number;
      ++numbered;
    }
  }
  // If the file could not be opened the loop would run no checks at all and pass, so these lower
  // bounds make sure that both kinds were met.
  EXPECT_GT(numbered, 60u);
  EXPECT_GT(provisional, 100u);
}
