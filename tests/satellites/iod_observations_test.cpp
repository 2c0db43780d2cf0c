// Observation sets of IOD report texts, the report window's logic, its settings file and the
// observation set of the TLE fits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "core/time_utils.h"
#include "satellites/iod_line.h"
#include "satellites/iod_observations.h"
#include "satellites/observer_site.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/settings_report_iod.h"
#include "satellites/sites_list.h"
#include "satellites/tle_fit_obs_set.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// An observation line of a station at 2020-03-16 hh:mm:ss.mmm with the given angle columns.
std::string ObsLine(const char* station, const char* time, const char* angles = "1216076+260652") {
  // Laid out in the columns of an IOD line, so the station must have four characters and the time
  // nine digits, hhmmssmmm. A shorter text would shift all that follows it.
  return std::string("23908 96 029C   ") + station + " E 20200316" + time + " 17 25 " + angles + " 37 S";
}

void WriteSites(const std::string& text) {
  // Binary mode keeps the "\r\n" as given on every platform. The stream closes when the function
  // returns, so the file is complete before the caller looks up a site.
  std::ofstream out(GetSitesFilePath(), std::ios::binary);
  out << text;
}

// GoogleTest builds a new fixture for each test, so neither files nor recorded messages carry over
// from one test to the next.
class IODObservationsTest : public ::testing::Test {
 protected:
  // The folder in which the settings, the request file and the other data of a test are looked
  // for; a test that needs sites has to write them first.
  testsupport::ScopedAppData appData_;
  // Records the message boxes the dialog raises, so tests can check their number, text and
  // caption.
  testsupport::RecordingMessageBox messages_;
};

TEST_F(IODObservationsTest, RecordsAreInTimeOrderWithTheirLineIndexes) {
  const std::string text = "------ IOD Lines ------\r\n" + ObsLine("4171", "192214555") + "\r\n# note\r\n" +
                           ObsLine("4171", "192205771") + "\r\n" + ObsLine("4172", "192205771") + "\n" +
                           ObsLine("4171", "192224550");  // no line end
  IODLineRecords records;
  ParseIODObservations(text, records);
  ASSERT_EQ(records.size(), 4u);
  // lineIndex counts observations only, from 0 in text order: the heading and the note take no
  // number. The earliest time belongs to the second and third observations, hence 1 and 2 come
  // before 0.
  EXPECT_EQ(records[0].lineIndex, 1);  // equal times keep the text's order
  EXPECT_EQ(records[1].lineIndex, 2);
  EXPECT_EQ(records[1].station, "4172");
  EXPECT_EQ(records[2].lineIndex, 0);
  EXPECT_EQ(records[3].lineIndex, 3);
  // The stored line carries no line end, whether the text used "\r\n", "\n" or nothing at all.
  EXPECT_EQ(records[3].line, ObsLine("4171", "192224550"));
  EXPECT_FALSE(AllSameStation(records));
  // Removes the only record of 4172, which leaves three of 4171.
  records.erase(records.begin() + 1);
  EXPECT_TRUE(AllSameStation(records));
  // An empty set counts as one station, so a caller that needs observations must check their
  // number separately.
  EXPECT_TRUE(AllSameStation({}));
}

TEST_F(IODObservationsTest, SitesComeFromTheStationBlockBeforeTheSitesList) {
  WriteSites("4171 CB   52.8344    6.3785     10    Listed\r\n4172 LB   52.3713    5.2580     -3    Leo\r\n");
  const std::string block = "------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n"
                            "4171 XX   10.000000   20.000000   30  Block\r\n";
  // 4172 comes first in the text and has the earliest time, so neither text order nor time order
  // could produce the 4171-first result expected below.
  const std::string text = block + ObsLine("4172", "192205771") + "\r\n" + ObsLine("4171", "192224550") + "\r\n" +
                           ObsLine("4171", "192214555") + "\r\n";
  std::string siteLine;
  ASSERT_TRUE(FindSiteLine(text, "4171", &siteLine));
  // 4171 is also in the sites list, at latitude 52.8344; the block in the text must win.
  EXPECT_EQ(siteLine, "4171 XX   10.000000   20.000000   30  Block");
  ASSERT_TRUE(FindSiteLine(text, "4172", &siteLine));
  EXPECT_EQ(siteLine, "4172 LB   52.3713    5.2580     -3    Leo");
  EXPECT_FALSE(FindSiteLine(text, "9999", &siteLine));
  // siteLine still held the line of 4172 from the call before, so a failed search has to clear it.
  EXPECT_TRUE(siteLine.empty());

  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error = "x";
  ASSERT_TRUE(ObservationsWithSites(text, observations, sites, &error));
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].latitude, 10.0);  // 4171, from the block
  EXPECT_EQ(sites[1].height, -3.0);    // 4172, from the list
  ASSERT_EQ(observations.size(), 3u);
  // Station order, each station in time order.
  EXPECT_EQ(observations[0].siteIndex, 0);
  // observationNumber leads back to the place in the text. The 19:22:14 line of 4171 is third
  // there, so it has number 2 although it now stands first.
  EXPECT_EQ(observations[0].observationNumber, 2);
  EXPECT_EQ(observations[1].observationNumber, 1);
  EXPECT_EQ(observations[2].siteIndex, 1);
  EXPECT_EQ(observations[2].observationNumber, 0);
  EXPECT_EQ(observations[2].siteLongitude, 5.2580);
  EXPECT_EQ(observations[1].siteLatitude, 10.0);
}

TEST_F(IODObservationsTest, MissingSitesAndObservationsAreNamed) {
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  // No sites list is written in this test, so a site can be found only in the text itself.
  EXPECT_FALSE(ObservationsWithSites("no observations\r\n", observations, sites, &error));
  EXPECT_EQ(error, "At least one observation is required.");
  EXPECT_FALSE(ObservationsWithSites(ObsLine("4171", "192205771"), observations, sites, &error));
  EXPECT_EQ(error, "Could not identify site with designation [4171]\r\nVerify sites.txt file.");
  EXPECT_TRUE(observations.empty());
  // A station line whose height is missing: found, but without the three numbers.
  const std::string text = "4171 XX 10.0 20.0\r\n" + ObsLine("4171", "192205771");
  // The error text is optional: a null pointer is accepted and the call fails in the same way.
  EXPECT_FALSE(ObservationsWithSites(text, observations, sites, nullptr));
  EXPECT_FALSE(ObservationsWithSites(text, observations, sites, &error));
  EXPECT_EQ(error, "Could not extract lat/lon/alt information from site [4171]");
  // A failure leaves both lists empty, even though the observation line itself could be read.
  EXPECT_TRUE(observations.empty());
  EXPECT_TRUE(sites.empty());
}

// An observation whose angles cannot be true is not dropped from the set in silence: the set
// fails, naming the line; the lines that are no observations are still passed over.
TEST_F(IODObservationsTest, AnObservationWithImpossibleAnglesFailsTheSetNamingItsLine) {
  WriteSites("4171 CB   52.8344    6.3785     10    Cees Bassa\r\n");
  const std::string text = "# comment\r\n" + ObsLine("4171", "192205771") + "\r\n" +
                           ObsLine("4171", "192305771", "2506076+260652") + "\r\n" +
                           ObsLine("4171", "192405771", "1216076+990652") + "\r\n";
  IODLineRecords records;
  std::vector<std::string> problems;
  ParseIODObservations(text, records, &problems);
  // The parser keeps the good record and reports the others beside it; ObservationsWithSites then
  // turns such a report into a failure. These line numbers count every line of the text from 1,
  // comments included, unlike lineIndex. 2506076 is 25 h 06.076 min, which gives 25.1013 h.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(problems, (std::vector<std::string>{"line 3: the right ascension 25.1013 h lies outside 0 to 24 h",
                                                 "line 4: the declination +99.1087 deg lies outside -90 to +90 deg"}));
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  EXPECT_FALSE(ObservationsWithSites(text, observations, sites, &error));
  // Two lines are at fault, but the message names the first one only.
  EXPECT_EQ(error, "The IOD observation of line 3: the right ascension 25.1013 h lies outside 0 to 24 h.");
  EXPECT_TRUE(observations.empty());
  // Without the two lines the set is whole.
  EXPECT_TRUE(ObservationsWithSites("# comment\r\n" + ObsLine("4171", "192205771") + "\r\n", observations, sites,
                                    &error))
      << error;
  EXPECT_EQ(observations.size(), 1u);
}

TEST(RangeSearchPairTest, TargetIntervals) {
  // The target starts at 1800 s and halves at 400"/min and again at each doubling of the rate, the
  // limit itself belonging to the shorter interval. Halves are cut to whole seconds, 225 giving
  // 112, and the target stays at 14 s however fast the motion.
  const struct {
    double rate, interval;
  } cases[] = {{0, 1800},   {399.9, 1800}, {400, 900}, {799, 900},     {800, 450},   {1600, 225}, {3200, 112},
               {6400, 56},  {12800, 28},   {25599, 28}, {25600, 14},   {1e6, 14}};
  for (const auto& c : cases) EXPECT_EQ(RangeSearchTargetInterval(c.rate), c.interval) << c.rate;
}

TEST(RangeSearchPairTest, TheObservationNearestItsTargetIsChosen) {
  // Observations 10, 100 and 1000 s after the first, each moving 500"/min from it (target 900 s).
  IODLineRecords records(4);
  const double dts[] = {0, 10, 100, 1000};
  // Right ascension is held constant, so the whole motion is in declination and the rate needs no
  // cosine factor. Dividing by 60 turns seconds into minutes, and by 3600 arc seconds into
  // degrees.
  for (int i = 0; i < 4; ++i) {
    records[i].time = 1e9 + dts[i];
    records[i].ra = 30.0;
    records[i].dec = 500.0 * dts[i] / 60.0 / 3600.0;
  }
  // The distances from 900 s are 890, 800 and 100 s, so the last observation wins.
  EXPECT_EQ(PickRangeSearchSecond(records), 3u);
  // At 100"/min (target 1800 s) the 1000-s observation still lies nearest; at 20000"/min
  // (target 28 s) the 10-s one.
  for (int i = 0; i < 4; ++i) records[i].dec = 20000.0 * dts[i] / 60.0 / 3600.0;
  // The distances from 28 s are 18, 72 and 972 s.
  EXPECT_EQ(PickRangeSearchSecond(records), 1u);
  records.resize(2);
  // With two records there is only one candidate, whatever the target says.
  EXPECT_EQ(PickRangeSearchSecond(records), 1u);
}

TEST_F(IODObservationsTest, ReportDialogPairChecks) {
  WriteSites("4171 CB   52.8344    6.3785     10    Listed\r\n");
  CReportIODDlg dlg;
  std::string first, second, site;
  // Station 4172 is not in the sites list either, yet the second case expects the same-site
  // message: the stations are compared before any site is looked up.
  const struct {
    std::string text;
    const char* message;
  } refusals[] = {
      {ObsLine("4171", "192205771"), "Two observations are required."},
      {ObsLine("4171", "192205771") + "\n" + ObsLine("4172", "192214555"),
       "Initial TLE requires that the observations be from the same site."},
      {ObsLine("4173", "192205771") + "\n" + ObsLine("4173", "192214555"),
       "Could not identify site with designation [4173]\r\nVerify sites.txt file."},
  };
  for (const auto& r : refusals) {
    dlg.SetReportText(r.text);
    // The recorder keeps the messages of the earlier cases, so each refusal is measured by the
    // increase and must raise exactly one box.
    const size_t before = messages_.Count();
    EXPECT_FALSE(dlg.PickRangeSearchPair(&first, &second, &site)) << r.message;
    ASSERT_EQ(messages_.Count(), before + 1);
    EXPECT_EQ(messages_.Alerts().back().request.text, r.message);
    EXPECT_EQ(messages_.Alerts().back().request.caption, "Error");
  }
  // The later observation is given first; the pair must come back in time order.
  dlg.SetReportText(ObsLine("4171", "192214555") + "\n" + ObsLine("4171", "192205771"));
  ASSERT_TRUE(dlg.PickRangeSearchPair(&first, &second, &site));
  EXPECT_EQ(first, ObsLine("4171", "192205771"));
  EXPECT_EQ(second, ObsLine("4171", "192214555"));
  EXPECT_EQ(site, "4171 CB   52.8344    6.3785     10    Listed");
}

TEST_F(IODObservationsTest, RequestFileOfObservations) {
  WriteSites("4171 CB   52.8344    6.3785     10    Listed\r\n");
  CReportIODDlg dlg;
  double span = -1;
  int count = -1;
  // From the report file, which does not exist yet.
  EXPECT_FALSE(dlg.SaveObservationsForRequest(true, &span, &count));
  ASSERT_EQ(messages_.Count(), 2u);
  // Two boxes appear for one failure, the reader's own message first and then that of the caller.
  EXPECT_EQ(messages_.Alerts()[0].request.text, "GetBufferObservations: Unable to open report file.");
  EXPECT_EQ(messages_.Alerts()[1].request.text, "Unable to retrieve observations buffer.");

  dlg.SetReportText(ObsLine("4171", "192205500", "1234567-452530"));
  ASSERT_TRUE(dlg.SaveObservationsForRequest(false, &span, &count));
  // A single observation is enough here, unlike for the range search pair, and its span is 0.
  EXPECT_EQ(span, 0);
  EXPECT_EQ(count, 1);
  const std::string path = appData_.File("tle_propagator/000-request-tle-gen.txt");
  // The comparison is byte for byte, including the lone "\n" before the first "\r\n". The time has
  // nine decimals and the angles twelve; half a second was chosen since it prints exactly. -452530
  // in format 2 is -45 deg 25.30 min, or -45.421666666667.
  EXPECT_EQ(testsupport::ReadBinaryFile(path),
            "131071\n\r\n1\r\n###OBS###,0,0,0,1584386525.500000000,52.834400000,6.378500000,10.000000000,"
            "188.641750000000,-45.421666666667,0.000000000\r\n");

  dlg.SetReportText(ObsLine("4171", "192205771") + "\n" + ObsLine("4171", "210732169"));
  ASSERT_TRUE(dlg.SaveObservationsForRequest(false, &span, &count));
  // 21:07:32.169 less 19:22:05.771 is 6326.398 s. The tolerance allows for UNIX times held as
  // doubles.
  EXPECT_NEAR(span, (21 * 3600 + 7 * 60 + 32.169) - (19 * 3600 + 22 * 60 + 5.771), 1e-6);
  EXPECT_EQ(count, 2);
}

TEST_F(IODObservationsTest, ReportTextFromFileAndBack) {
  CReportIODDlg dlg;
  EXPECT_FALSE(dlg.ReadReportFile(appData_.File("missing.txt")));
  dlg.SetReportText("kept");
  dlg.LoadReportText(appData_.File("missing.txt"));
  // A file that cannot be read must not wipe what the user has in the window.
  EXPECT_EQ(dlg.GetReportText(), "kept");
  {
    // The inner block closes the stream, so the text is on disk before the dialog loads it.
    std::ofstream out(GetIODReportFilePath(), std::ios::binary);
    out << ObsLine("4171", "192205771") << "\r\n";
  }
  dlg.LoadReportText(GetIODReportFilePath());
  EXPECT_EQ(dlg.GetReportText(), ObsLine("4171", "192205771") + "\r\n");
  dlg.SetReportText("new text\r\n");
  ASSERT_TRUE(dlg.SaveReportText(appData_.File("saved.txt")));
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("saved.txt")), "new text\r\n");
  EXPECT_FALSE(dlg.SaveReportText(appData_.File("no/such/folder/saved.txt")));
  // One message in the whole test: the two attempts to read the missing file were silent, and only
  // the failed save speaks.
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.Alerts()[0].request.text, "Unable to open IOD observations file for writing.");
}

TEST_F(IODObservationsTest, SettingsFile) {
  SETTINGS_REPORT_IOD settings;
  // Filled with a pattern so that the defaults found below must have been written by the load.
  std::memset(&settings, 0x55, sizeof settings);
  LoadReportIODSettings(&settings);  // no file: the defaults
  EXPECT_STREQ(settings.station, "0001");
  EXPECT_STREQ(settings.objectNumber, "");
  EXPECT_EQ(settings.statusIndex, 1);
  EXPECT_EQ(settings.opticalIndex, 4);
  EXPECT_EQ(settings.timeUncIndex, 1);
  EXPECT_EQ(settings.posUncIndex, 2);
  EXPECT_EQ(settings.overrideStation, 0);

  std::strcpy(settings.station, "4171");
  settings.posUncIndex = 9;
  settings.overridePosUnc = 1;
  ASSERT_TRUE(SaveReportIODSettings(settings));
  const std::vector<uint8_t> bytes = testsupport::ReadBytes(appData_.File("settings_report_iod.dat"));
  // A four-byte version word and 384 bytes of settings. The offsets checked below are counted
  // after the word, so moving or resizing a field would make existing files unreadable.
  ASSERT_EQ(bytes.size(), 388u);
  EXPECT_EQ(ReadLE<uint32_t>(bytes.data()), 0x20001u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 4 + 200)), "4171");
  EXPECT_EQ(ReadLE<int32_t>(bytes.data() + 4 + 312), 9);
  EXPECT_EQ(bytes[4 + 322], 1);

  SETTINGS_REPORT_IOD loaded;
  LoadReportIODSettings(&loaded);
  EXPECT_STREQ(loaded.station, "4171");
  EXPECT_EQ(loaded.posUncIndex, 9);

  // Another version word leaves the defaults.
  std::vector<uint8_t> foreign = bytes;
  // The word is stored low byte first, so 0x20001 begins with 01 and clearing that byte alone
  // changes the version.
  foreign[0] = 0x00;  // 0x20000
  testsupport::WriteBytes(appData_.File("settings_report_iod.dat"), foreign);
  LoadReportIODSettings(&loaded);
  // loaded still held 4171 from the valid file, so a refused file has to reset the settings, not
  // merely leave them alone.
  EXPECT_STREQ(loaded.station, "0001");
  EXPECT_EQ(loaded.posUncIndex, 2);
}

TEST_F(IODObservationsTest, FitObservationSet) {
  WriteSites("4171 CB   52.8344    6.3785     10    Listed\r\n4172 LB   52.3713    5.2580     -3    Leo\r\n");
  std::vector<std::string> lines;
  // Captures the list by reference: each logged line lands in it, and it must be cleared between
  // cases.
  const FitLogSink sink = [&](const std::string& line) { lines.push_back(line); };
  TLE_FIT_OBS_SET set;
  EXPECT_FALSE(LoadFitObservations(nullptr, sink, 0, set));
  EXPECT_EQ(lines, std::vector<std::string>{"Error: IOD report window must be open."});

  CReportIODDlg dlg;
  // The unit changes only beyond its limit: 60 s is still given in seconds and 3600 s as 60.00
  // minutes, while 7200 s becomes hours. The indent applies to the arc line alone. In the two-site
  // case the arc is latest minus earliest, 20:00 less 18:00; last minus first in list order would
  // be -1 hour.
  const struct {
    std::string text;
    int indent;
    std::vector<std::string> log;
  } cases[] = {
      {ObsLine("4171", "192205771"), 0,
       {"Found [1] observations across [1] site(s).", "Observation arc=[0.00] seconds"}},
      {ObsLine("4171", "192205000") + "\n" + ObsLine("4171", "192305000"), 8,
       {"Found [2] observations across [1] site(s).", "        Observation arc=[60.00] seconds"}},
      {ObsLine("4171", "192205000") + "\n" + ObsLine("4171", "202205000"), 0,
       {"Found [2] observations across [1] site(s).", "Observation arc=[60.00] minutes"}},
      // Listed site by site: 4171's late observation comes before 4172's early one.
      {ObsLine("4172", "180000000") + "\n" + ObsLine("4171", "200000000") + "\n" + ObsLine("4171", "190000000"), 0,
       {"Found [3] observations across [2] site(s).", "Observation arc=[2.00] hours"}},
      {ObsLine("4173", "180000000"), 0, {"Could not identify site with designation [4173]\r\nVerify sites.txt file."}},
  };
  for (const auto& c : cases) {
    lines.clear();
    dlg.SetReportText(c.text);
    // A successful load logs two lines and a failed one a single message, so the length of the
    // expected log also tells which result is due.
    EXPECT_EQ(LoadFitObservations(&dlg, sink, c.indent, set), c.log.size() == 2) << c.text;
    EXPECT_EQ(lines, c.log) << c.text;
  }
  // The cases before it filled the same set, so this shows that a failed load empties it; the
  // failing case must therefore stay last.
  ASSERT_EQ(set.count, 0);  // the last case built nothing

  dlg.SetReportText(ObsLine("4172", "180000000") + "\n" + ObsLine("4171", "200000000"));
  ASSERT_TRUE(LoadFitObservations(&dlg, sink, 0, set));
  ASSERT_EQ(set.count, 2);
  ASSERT_EQ(set.records.size(), 2u);
  // List order: station 4171 first.
  EXPECT_STREQ(set.records[0].text, ObsLine("4171", "200000000").c_str());
  double jd = 0;
  UnixTimeToJD(&jd, 1584388800.0);  // 2020-03-16 20:00:00
  // One billionth of a day is about 0.09 ms, only some two steps of a double at the size of a
  // Julian date.
  EXPECT_NEAR(set.times[0], jd, 1e-9);
  EXPECT_EQ(set.records[0].julianDate, set.times[0]);
  EXPECT_NEAR(set.records[0].rightAscension, 184.019, 1e-9);
  EXPECT_EQ(set.latitudes[1], 52.3713);
  EXPECT_EQ(set.heights[1], -3.0);
  for (int i = 0; i < 2; ++i) {
    double position[3], dpt[2];
    // Same function and same inputs as the set is expected to use, so the results are compared
    // exactly. The vectors lie flat, three numbers per observation: the second one starts at index
    // 3.
    ComputeObserverPosition(position, dpt, set.latitudes[i], set.longitudes[i], set.heights[i], set.times[i]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(set.siteVectors[3 * i + k], position[k]);
    EXPECT_EQ(set.sitePairs[i].longitude, dpt[0]);
    EXPECT_EQ(set.sitePairs[i].latitude, dpt[1]);
    EXPECT_NEAR(std::hypot(position[0], position[1], position[2]), 6364.0, 10.0);  // near 52° N
  }
  // The set still holds two observations at this point, so building from an empty list must clear
  // it as well as fail.
  EXPECT_FALSE(BuildTLEFitObsSet({}, set));
  EXPECT_EQ(set.count, 0);
  EXPECT_TRUE(set.siteVectors.empty());
}

}  // namespace
