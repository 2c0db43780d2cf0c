// Satellite queries through the loopback computation service: the request files each kind sends,
// the heat-map answer, the refused requests, the image times the callers ask for, and copies and
// releases of results.
#include "satellites/artsat_computation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "orbits/findorb_client.h"
#include "satellites/artsat_paths.h"
#include "satellites/settings_artsat_match.h"
#include "support/artsat_query_harness.h"
#include "support/file_bytes.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// A store of two TLEs of which the second (id 5) is marked for matching; without it no list file.
void PutMarkedTleStore(const testsupport::ScopedAppData& appData, bool present) {
  std::filesystem::create_directories(appData.File("tle_propagator"));
  if (!present) {
    // The cases of a test share one data folder, so a list left by an earlier case has to be
    // removed.
    std::filesystem::remove(appData.File("tle_propagator/list-tles.dat"));
    return;
  }
  // An 8-byte header, with the version at 0 and the count at 4, followed by two records of 1464
  // bytes: 2936 bytes in all.
  std::vector<uint8_t> list(8 + 2 * 1464, 0);
  testsupport::PutBytesAt<uint32_t>(list, 0, 0x1FFFF);
  testsupport::PutBytesAt<uint32_t>(list, 4, 2);
  testsupport::PutBytesAt<int32_t>(list, 8 + 376, 4);
  // The id sits 376 bytes into a record, so the second one is at 8 + 1464 + 376 = 1848. The ids 4
  // and 5 reappear, padded to seven digits, in the names of the text files below.
  testsupport::PutBytesAt<int32_t>(list, 8 + 1464 + 376, 5);
  // The mark is one byte, 1441 bytes into the record. It is set in the second record only; the
  // first keeps the zero from the fill.
  list[8 + 1464 + 1441] = 1;
  testsupport::WriteBytes(appData.File("tle_propagator/list-tles.dat"), list);
  WriteBinaryFile(appData.File("tle_propagator/tle-0000004.txt"), "NOT MARKED\r\n");
  WriteBinaryFile(appData.File("tle_propagator/tle-0000005.txt"), "MARKED\r\n1 25544U\r\n2 25544 \r\n");
}

// One code per line, each ended by CR LF: {101, 100} becomes "101\r\n100\r\n". The last line has
// its ending too.
std::string Lines(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += std::to_string(code) + "\r\n";
  return text;
}

TEST(ArtSatRequestFiles, RequestedObjectsByKindAndMatchSettings) {
  testsupport::ScopedAppData appData;
  WriteBinaryFile(GetTLEPropagatorFilePath(), "PROPAGATOR TLE\r\n");
  const std::string path = appData.File("objects.dat");
  // Starts from the defaults and changes two switches: custom on, classified off. Known keeps its
  // default of on, which gives 101, 101, 100.
  SETTINGS_ARTSAT_MATCH custom;
  SetArtSatMatchDefaults(&custom);
  custom.matchCustom = 1;
  custom.matchClassified = 0;
  struct Case {
    int32_t kind;
    bool customOn;
    bool store;
    std::string expected;
  };
  // The three lines switch custom, known and classified, with 101 for on and 100 for off. Kinds
  // 100 and 102 ask for custom alone and append the propagator's TLE; 103, 105 and 107 ask for
  // known alone, whatever the settings say. Kinds 101 and 108 follow the settings and append the
  // marked TLE of the store, then an empty line.
  const Case cases[] = {
      {100, false, false, Lines({101, 100, 100}) + "PROPAGATOR TLE\r\n"},
      {102, true, true, Lines({101, 100, 100}) + "PROPAGATOR TLE\r\n"},
      {103, true, true, Lines({100, 101, 100})},
      {105, false, false, Lines({100, 101, 100})},
      {107, true, true, Lines({100, 101, 100})},
      // Matching: custom, known, classified from the settings (defaults: known and classified).
      {101, false, false, Lines({100, 101, 101})},
      {101, true, false, Lines({101, 101, 100})},  // no store: the switch lines only
      {101, true, true, Lines({101, 101, 100}) + "MARKED\r\n1 25544U\r\n2 25544 \r\n\r\n"},
      {108, true, true, Lines({101, 101, 100}) + "MARKED\r\n1 25544U\r\n2 25544 \r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.customOn ? " custom" : ""));
    // Without the file the defaults apply. It is removed for each case, so settings saved by an
    // earlier one do not carry over.
    std::remove(appData.File("settings_artsat_match.dat").c_str());
    if (c.customOn) ASSERT_TRUE(SaveArtSatMatchSettings(custom));
    PutMarkedTleStore(appData, c.store);
    ASSERT_TRUE(WriteRequestedObjectsFile(path, c.kind));
    EXPECT_EQ(ReadBinaryFile(path), c.expected);
  }
}

TEST(ArtSatRequestFiles, RefreshAndFilterFiles) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("out.dat");
  // Kinds 105 and 106 pass on a file from the store, so without that file there is nothing to send
  // and the function reports failure.
  EXPECT_FALSE(WriteRequestedTLERefreshFile(path, 105)) << "no refresh request in the store";
  EXPECT_FALSE(WriteRequestedTLERefreshFile(path, 106));
  std::filesystem::create_directories(appData.File("tle_propagator"));
  WriteBinaryFile(appData.File("tle_propagator/000-request-refresh.txt"), "131071\r\n3,25544,98067A  \r\n");
  WriteBinaryFile(appData.File("tle_propagator/000-request-tle-gen.txt"), "GEN\r\n");
  const std::pair<int32_t, std::string> refresh[] = {
      {105, "131071\r\n3,25544,98067A  \r\n"}, {106, "GEN\r\n"}, {107, "GEN\r\n"}, {101, "718\r\n"}, {103, "718\r\n"}};
  for (const auto& [kind, expected] : refresh) {
    ASSERT_TRUE(WriteRequestedTLERefreshFile(path, kind)) << kind;
    EXPECT_EQ(ReadBinaryFile(path), expected) << kind;
  }

  ASSERT_TRUE(WriteRequestedFiltersFile(path, 2));
  // 718 is 0x02CE, so its bytes in little-endian order are CE 02 00 00. The length is given
  // because the text holds zero bytes, at which a plain literal would end.
  EXPECT_EQ(ReadBinaryFile(path), std::string("\xCE\x02\x00\x00", 4)) << "the u32 718 without a slot file";
  // The literal has twelve characters, so a length of 13 takes in its closing zero as well. Zero
  // bytes in the middle and at the end show that the file is copied byte for byte and not as text.
  const std::string slot(std::string("\x01\x00\xFF slot two", 13));
  WriteBinaryFile(appData.File("settings_plot_sat_lookup_filters_2.dat"), slot);
  ASSERT_TRUE(WriteRequestedFiltersFile(path, 2));
  EXPECT_EQ(ReadBinaryFile(path), slot);
}

// Heat-map answer: one block whose cells all hold 2.
std::string HeatMapAnswer(uint32_t version) {
  // Four bytes of version, then a 16-bit count for each cell.
  std::string block(4 + 2 * kHeatMapCells, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(block.data());
  WriteLE<uint32_t>(bytes, version);
  for (size_t k = 0; k < kHeatMapCells; ++k) WriteLE<int16_t>(bytes + 4 + 2 * k, 2);
  return testsupport::ComputeResultFile(700, {block});
}

TEST(ArtSatQuery, HeatMapAddsCountsAndKeepsMaskedCells) {
  testsupport::ArtSatQueryHarness harness;
  ARTSAT_QUERY query;
  query.kind = kArtSatHeatMap;
  query.filterSlot = 1;
  query.timePoints = {1.6e9};
  // Each cell starts at 5 and the answer adds 2, so an open cell must end at 7. Cell 7 is masked
  // and has to keep its marker, not the marker plus 2.
  query.heatMap.assign(kHeatMapCells, 5);
  query.heatMap[7] = kHeatMapMasked;
  harness.service.SetResult(HeatMapAnswer(0x1FFFF));
  ASSERT_TRUE(harness.Run(query));
  EXPECT_EQ(query.heatMap[0], 7);
  EXPECT_EQ(query.heatMap[7], kHeatMapMasked);
  EXPECT_EQ(query.heatMap[kHeatMapCells - 1], 7);
  EXPECT_TRUE(query.results.empty());
  EXPECT_TRUE(harness.Logged("ComputeArtSatPositions OK."));

  // What the service received: five files in a kind-700 container, the known catalogue only.
  const auto unpacked = harness.Unpacked();
  EXPECT_EQ(unpacked.version, 0x1FFFFu);
  EXPECT_EQ(unpacked.kind, 700u);
  ASSERT_EQ(unpacked.files.size(), 5u);
  // The objects file names the known catalogue only. The two after it are the short forms: no
  // refresh request, and no stored file for filter slot 1.
  EXPECT_EQ(unpacked.files[2], Lines({100, 101, 100}));
  EXPECT_EQ(unpacked.files[3], "718\r\n");
  EXPECT_EQ(unpacked.files[4], std::string("\xCE\x02\x00\x00", 4));

  // A block of another version: the grid is kept and the failure told.
  harness.service.SetResult(HeatMapAnswer(0x20000));
  EXPECT_FALSE(harness.Run(query));
  // Had the refused block been added, the cell would now hold 9.
  EXPECT_EQ(query.heatMap[0], 7);
  EXPECT_TRUE(harness.Logged("Failed to load artsat heatmap file."));
}

TEST(ArtSatQuery, FollowsTheApplicationDataFolderInUse) {
  testsupport::ArtSatQueryHarness harness;
  FindOrbServiceEnv env;
  // The callbacks do nothing, since this test is concerned only with which folder is used.
  env.status = [](const std::string&) {};
  env.errorBox = [](const std::string&) {};
  env.sleep = [](double) {};
  env.host = harness.service.Host();
  env.username = "observer";
  env.password = "pw_test";
  // Declared outside the block, so the client lives on after the folder it was made under has
  // gone.
  std::unique_ptr<FindOrbClient> client;
  {
    // A client made while another application-data folder was in use, which is gone since.
    testsupport::ScopedAppData gone;
    client = std::make_unique<FindOrbClient>(harness, env);
  }
  ARTSAT_QUERY query;
  query.kind = kArtSatLookup;
  query.timePoints = {1.6e9};
  // The length is written out because the answer holds zero bytes, at which a plain literal would
  // be cut off.
  const std::string noSatellites("\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12);
  harness.service.SetResult(testsupport::ComputeResultFile(700, {noSatellites}));
  // Called directly and not through the harness's Run, so that the query goes through the client
  // made above. It can succeed only if the paths are taken from the folder in use now.
  EXPECT_TRUE(ComputeArtSatPositions(query, harness.host, *client));
  EXPECT_FALSE(harness.service.UploadedContainer().empty());
  EXPECT_TRUE(query.results.empty());
}

TEST(ArtSatQuery, RefusedRequestsSendNothing) {
  testsupport::ArtSatQueryHarness harness;
  ARTSAT_QUERY refresh;
  refresh.kind = kArtSatRefresh;
  refresh.timePoints = {1.6e9};
  // The data folder holds no refresh request, so the query ends while its files are being put
  // together.
  EXPECT_FALSE(harness.Run(refresh));
  EXPECT_TRUE(harness.Logged("Unable to create file of requested TLE refresh"));

  ARTSAT_QUERY noTimes;
  noTimes.kind = kArtSatMatch;
  EXPECT_FALSE(harness.Run(noTimes));
  EXPECT_TRUE(harness.Logged("Unable to create file of requested JD"));
  // Checked before the next query, which does reach the service. Up to here both failures came
  // before anything was sent.
  EXPECT_TRUE(harness.service.Requests().empty());

  // A positions answer that is not a result file.
  ARTSAT_QUERY match;
  match.kind = kArtSatMatch;
  match.timePoints = {1.6e9};
  harness.service.SetResult("not a result file");
  EXPECT_FALSE(harness.Run(match));
  EXPECT_TRUE(harness.Logged("Failed to load artsat positions file."));
  EXPECT_TRUE(match.results.empty());
}

TEST(ArtSatTimes, SampleAndMidTimesOfTheLoadedImages) {
  testsupport::ScopedAppData appData;
  testsupport::FakeArtSatHost host;
  for (int i = 0; i < 10; ++i) host.times.push_back(1000.0 + i);
  // Of ten images the samples are numbers 0, 3 and 7, so the last image is not among them. The
  // middle time below is that of image 5, the later of the two in the middle.
  EXPECT_EQ(GetArtSatSampleTimes(host, 3), (std::vector<double>{1000, 1003, 1007}));
  EXPECT_EQ(GetArtSatMidTime(host), std::vector<double>{1005});
  host.times.resize(5);
  // More samples than images: the five times come first, then the last one is repeated for the
  // other fifteen, so the caller still gets the number it asked for.
  const std::vector<double> twenty = GetArtSatSampleTimes(host, 20);
  ASSERT_EQ(twenty.size(), 20u);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(twenty[i], 1000.0 + std::min<size_t>(i, 4)) << i;

  // Made before the calls that fail, so that it catches the line they report.
  testsupport::RecordingStatusSink status;
  host.observatory = false;
  EXPECT_TRUE(GetArtSatSampleTimes(host, 3).empty());
  EXPECT_TRUE(GetArtSatMidTime(host).empty());
  ASSERT_GE(status.Lines().size(), 1u);
  EXPECT_EQ(status.Lines()[0].text, "Please specify observatory settings.");
  // The observatory is put back, so that the empty answer below is due to the missing image times
  // alone.
  host.observatory = true;
  host.times.clear();
  EXPECT_TRUE(GetArtSatMidTime(host).empty());
}

TEST(ArtSatPos, CopiesAreWholeAndReleasesEmpty) {
  ARTSAT_POS source;
  std::snprintf(source.objectNumber, sizeof source.objectNumber, "25544");
  source.ephPoints.resize(3);
  source.ephPoints[2].ra = 12.5;
  source.viewPoints.resize(2);
  source.times = {1, 2, 3};
  // The two TLE parts are optional. Both are filled here so that copying and releasing are tested
  // with them present.
  source.tleInfo = ARTSAT_TLE_INFO{};
  source.tleInfo->storeId = 9;
  source.tle = TLE_RECORD{};
  source.pointCount = 3;
  ARTSAT_POS copy;
  CopyArtSatPos(&copy, source);
  // The source is released before the copy is looked at. If the two shared storage, the checks on
  // the copy would fail.
  FreeArtSatEntry(&source);
  EXPECT_TRUE(source.ephPoints.empty() && source.viewPoints.empty() && source.times.empty());
  EXPECT_FALSE(source.tleInfo || source.tle);
  EXPECT_STREQ(copy.objectNumber, "25544");
  ASSERT_EQ(copy.ephPoints.size(), 3u);
  EXPECT_EQ(copy.ephPoints[2].ra, 12.5);
  EXPECT_EQ(copy.viewPoints.size(), 2u);
  EXPECT_EQ(copy.times.size(), 3u);
  ASSERT_TRUE(copy.tleInfo && copy.tle);
  EXPECT_EQ(copy.tleInfo->storeId, 9);

  ArtSatPosList list(2, copy);
  // Takes the list by pointer because it empties the list itself, not only the entries in it.
  FreeArtSatList(&list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
