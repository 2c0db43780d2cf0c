// Loading the element store: text files, caches, the owner's messages, aborts and the automatic
// update.
#include "orbits/mpcorb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "element_fixtures.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

using orbitstest::AsteroidLine;
using orbitstest::CometLine;
using orbitstest::WriteText;

namespace {

// The 19 columns from 176 are blanked before the name goes in. Otherwise a short name such as
// "Mine" would be followed by the rest of the name that was there before.
std::string Asteroid(const char* designation, const char* name) {
  return AsteroidLine().Put(1, designation).Put(176, std::string(19, ' ')).Put(176, name).line;
}

class MpcorbLoadTest : public ::testing::Test {
 protected:
  // The loop is shared by all tests of the process, so messages left by an earlier one are worked
  // off before this store gets its owner. The owner is set before any load, so that no message is
  // missed.
  MpcorbLoadTest() {
    platform::MarkMainThread();
    loop().ProcessPending();
    store_.SetOwnerWnd(&owner_);
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }

  // MPCORB.DAT with a header, two asteroids and a line with M = 0; ELEMENTS.COMET with two comets
  // and a short line; MPCORB.CUSTOM with one object.
  void WriteElementFiles() {
    WriteText(appData_.File("MPCORB.DAT"),
              "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n" + std::string(202, '-') + "\n" +
                  Asteroid("00001  ", "Ceres") + "\n" +
                  AsteroidLine().Put(27, "  0.00000").line + "\n" + Asteroid("00002  ", "Pallas") + "\n");
    WriteText(appData_.File("ELEMENTS.COMET"),
              CometLine().Read() + CometLine().Name("C/2020 F3 (NEOWISE)").Read() + "short line\n");
    WriteText(appData_.File("MPCORB.CUSTOM"), Asteroid("Custom1", "Mine") + "\r\n");
  }

  // Starts a load and runs the main loop until it has ended and its messages have arrived.
  void Load(bool force) {
    // Loading runs beside the main loop and needs it for its progress, so a test that only waited
    // would never see the end. The last ProcessPending is needed because the loading flag can drop
    // before the owner's message is delivered.
    ASSERT_TRUE(store_.BeginLoad(force));
    ASSERT_TRUE(loop().RunUntil([&] { return !store_.IsLoading(); }, 60));
    loop().ProcessPending();
  }

  // The result codes in order of arrival: 2 for a load that went through, 1 for an abort, 0 when
  // the file it needs is missing. They add up over a test unless it clears the messages.
  std::vector<int64_t> Codes() const {
    std::vector<int64_t> codes;
    for (const auto& m : owner_.messages) codes.push_back(m.lParam);
    return codes;
  }

  // Cut to six characters, blanks included: "Ceres " shows that the stored names keep their
  // padding.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const OBJ_KNOWN& r : store_.GetElements()) names.push_back(std::string(r.name).substr(0, 6));
    return names;
  }

  // Members are destroyed in reverse order, so the store goes first, while its owner, the
  // recorders and the data folder still exist.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messageBox_;
  testsupport::RecordingStatusSink status_;
  orbitstest::RecordingProgress progress_;
  orbitstest::RecordingOwner owner_;
  MPCORB store_;
};

TEST_F(MpcorbLoadTest, ParsesTheTextsWritesTheCachesAndReadsThemNextTime) {
  WriteElementFiles();
  Load(false);
  EXPECT_EQ(Codes(), std::vector<int64_t>{2});
  EXPECT_EQ(owner_.messages[0].wParam, 0);
  int asteroids = 0, comets = 0, custom = 0;
  store_.CountBySource(&asteroids, &comets, &custom);
  EXPECT_EQ(asteroids, 2);
  EXPECT_EQ(comets, 2);
  EXPECT_EQ(custom, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ceres ", "Pallas", "Halley", "C/2020", "Mine  "}));
  // A cache is a version word and a count, 8 bytes together, followed by 264 bytes for each
  // record: 536 bytes for two. The asteroid line with M = 0 is not among them.
  EXPECT_EQ(std::filesystem::file_size(appData_.File("MPCORB.DAT.bin")), 8u + 2 * 264);
  EXPECT_EQ(std::filesystem::file_size(appData_.File("ELEMENTS.COMET.bin")), 8u + 2 * 264);
  EXPECT_FALSE(progress_.Visible());
  EXPECT_EQ(progress_.Events().front(), "show");

  // Without the text files a normal load reads the caches; the custom file has none.
  std::filesystem::remove(appData_.File("MPCORB.DAT"));
  std::filesystem::remove(appData_.File("ELEMENTS.COMET"));
  std::filesystem::remove(appData_.File("MPCORB.CUSTOM"));
  Load(false);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{2, 2}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ceres ", "Pallas", "Halley", "C/2020"}));
  // Positions do not outlive the cache: a record read from it has to be marked as having none.
  for (const OBJ_KNOWN& r : store_.GetElements()) EXPECT_EQ(r.position_valid, 0);

  // A forced load parses the missing text: code 0 and an empty store.
  Load(true);
  // Both caches are still in the folder, so the empty store shows that a forced load does not fall
  // back on them.
  EXPECT_EQ(Codes(), (std::vector<int64_t>{2, 2, 0}));
  EXPECT_EQ(store_.CountElements(-1), 0);
  EXPECT_FALSE(progress_.Visible());
}

TEST_F(MpcorbLoadTest, CachesThatAreNotValidAreParsedAgainAndRewritten) {
  WriteElementFiles();
  ByteWriter oneRecord;
  // The body is one whole record, which makes the file 272 bytes long. A count of 1 fits it, so
  // the first case fails on the version alone; a count of 5 would need 1328 bytes.
  oneRecord.WriteRecord(MakeZeroObjKnown());
  struct Case {
    const char* what;
    uint32_t version;
    int32_t count;
  };
  const Case cases[] = {
      {"another version word", 0x20007, 1},
      {"a negative count", 0x20008, -1},
      {"a count larger than the file", 0x20008, 5},
  };
  for (const Case& c : cases) {
    ByteWriter cache;
    cache.Write<uint32_t>(c.version);
    cache.Write<int32_t>(c.count);
    cache.WriteBytes(oneRecord.Bytes().data(), oneRecord.Bytes().size());
    WriteText(appData_.File("MPCORB.DAT.bin"),
              std::string(cache.Bytes().begin(), cache.Bytes().end()));
    Load(false);
    // The cached record would give a count of 1, so 2 proves that the text was parsed. The size
    // below then shows that the bad cache was replaced.
    EXPECT_EQ(store_.CountElements(kElementsSourceAsteroid), 2) << c.what;
    EXPECT_EQ(std::filesystem::file_size(appData_.File("MPCORB.DAT.bin")), 8u + 2 * 264) << c.what;
  }
  EXPECT_EQ(Codes(), (std::vector<int64_t>{2, 2, 2}));
}

TEST_F(MpcorbLoadTest, ACacheOfNoRecordsLeavesTheTextUnread) {
  WriteElementFiles();
  ByteWriter cache;
  // The version is the accepted one and a count of 0 fits the length, so this cache is valid. The
  // two asteroids in the text stay out, the comets load as usual and the load still reports 2.
  cache.Write<uint32_t>(0x20008);
  cache.Write<int32_t>(0);
  WriteText(appData_.File("MPCORB.DAT.bin"), std::string(cache.Bytes().begin(), cache.Bytes().end()));
  Load(false);
  EXPECT_EQ(Codes(), std::vector<int64_t>{2});
  EXPECT_EQ(store_.CountElements(kElementsSourceAsteroid), 0);
  EXPECT_EQ(store_.CountElements(kElementsSourceComet), 2);
}

TEST_F(MpcorbLoadTest, ALoadThatEndsCountsAsLoadedEvenWithoutRecords) {
  EXPECT_FALSE(store_.HasLoaded());
  Load(false);  // no MPCORB.DAT
  EXPECT_EQ(Codes(), std::vector<int64_t>{0});
  // A missing file does not count as loaded, but a file without a single usable line does, as the
  // next load shows.
  EXPECT_FALSE(store_.HasLoaded());
  WriteText(appData_.File("MPCORB.DAT"), "no element line here\n");
  Load(false);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{0, 2}));
  EXPECT_EQ(store_.CountElements(-1), 0);
  EXPECT_TRUE(store_.HasLoaded());
  orbitstest::RecordingProgress progress;
  progress.AbortAtCall(2);
  WriteElementFiles();
  // Forced, so that the new text is read whatever cache the load before it left. The abort also
  // takes back the loaded state that load had set.
  Load(true);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{0, 2, 1}));
  EXPECT_FALSE(store_.HasLoaded());
}

TEST_F(MpcorbLoadTest, AnAbortEmptiesTheStoreWithOneMessage) {
  WriteElementFiles();
  Load(false);  // writes the caches
  struct Case {
    const char* what;
    bool force;
  };
  for (const Case& c : {Case{"reading the cache", false}, Case{"parsing the text", true}}) {
    // Cleared for each case, so that the single code expected below belongs to this load.
    owner_.messages.clear();
    orbitstest::RecordingProgress progress;
    progress.AbortAtCall(2);
    Load(c.force);
    EXPECT_EQ(Codes(), std::vector<int64_t>{1}) << c.what;
    // The records of the first, complete load must be gone too: an abort does not bring back what
    // the store held before.
    EXPECT_EQ(store_.CountElements(-1), 0) << c.what;
    EXPECT_FALSE(progress.Visible()) << c.what;
  }
}

TEST_F(MpcorbLoadTest, ASecondLoadIsRefusedWhileOneRuns) {
  WriteElementFiles();
  // The first load cannot end before the main loop runs: it shows its progress there.
  ASSERT_TRUE(store_.BeginLoad(false));
  EXPECT_FALSE(store_.BeginLoad(true));
  EXPECT_TRUE(store_.GetForceReparse());  // stored even though refused
  ASSERT_EQ(messageBox_.Count(), 1u);
  EXPECT_EQ(messageBox_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(messageBox_.Alerts()[0].request.text, "Loading in progress -- please wait");
  EXPECT_EQ(messageBox_.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  ASSERT_TRUE(loop().RunUntil([&] { return !store_.IsLoading(); }, 60));
  loop().ProcessPending();
  // One code for two calls: the refused load sends the owner nothing.
  EXPECT_EQ(Codes(), std::vector<int64_t>{2});
}

TEST_F(MpcorbLoadTest, UnwritableCachesKeepTheParsedRecords) {
  WriteElementFiles();
  // A folder under the cache's name can be neither read nor written as a file, so the text is
  // parsed and then saving fails.
  std::filesystem::create_directory(appData_.File("MPCORB.DAT.bin"));
  std::filesystem::create_directory(appData_.File("ELEMENTS.COMET.bin"));
  Load(false);
  EXPECT_EQ(Codes(), std::vector<int64_t>{2});
  EXPECT_EQ(store_.CountElements(kElementsSourceAsteroid), 2);
  EXPECT_EQ(store_.CountElements(kElementsSourceComet), 2);
  std::vector<std::string> lines;
  for (const auto& line : status_.Lines()) lines.push_back(line.text);
  // One line for each cache, asteroids first. The custom file has no cache and so adds no line.
  EXPECT_EQ(lines, (std::vector<std::string>{"MPCORB::LoadFile: Unable to save binary variant to file",
                                             "ElementsComet::LoadFile: Unable to save binary variant to file"}));
  EXPECT_TRUE(status_.Lines()[0].wantTimestamp);
}

TEST_F(MpcorbLoadTest, UncertaintyOrbitsAreReplacedAndNotCountedBySource) {
  WriteElementFiles();
  Load(false);
  WriteText(appData_.File("MPCORB.UNCERTAINTY"), Asteroid("Var0001", "Var1") + "\n" + Asteroid("Var0002", "Var2") + "\n");
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(store_.LoadUncertaintyOrbits());
    // Still 2 after the second round and not 4: each load first drops the earlier uncertainty
    // orbits.
    EXPECT_EQ(store_.CountElements(kElementsSourceUncertainty), 2);
  }
  EXPECT_EQ(Codes(), (std::vector<int64_t>{2, 2, 2}));
  int asteroids = 0, comets = 0, custom = 0;
  store_.CountBySource(&asteroids, &comets, &custom);
  // 2 + 2 + 1 = 5. The two uncertainty orbits appear only in the total of 7 below.
  EXPECT_EQ(asteroids + comets + custom, 5);
  EXPECT_EQ(store_.CountElements(-1), 7);
  store_.RemoveElements(kElementsSourceComet);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ceres ", "Pallas", "Mine  ", "Var1  ", "Var2  "}));
  std::filesystem::remove(appData_.File("MPCORB.UNCERTAINTY"));
  EXPECT_FALSE(store_.LoadUncertaintyOrbits());
  // A missing file removes the old orbits as well as returning false, and the owner gets code 0.
  EXPECT_EQ(store_.CountElements(kElementsSourceUncertainty), 0);
  EXPECT_EQ(Codes().back(), 0);
}

TEST(MpcorbAutoUpdate, DueWhenTheOlderDownloadIsAsOldAsTheInterval) {
  const int64_t now = 1700000000, hour = 3600;
  struct Case {
    int index;
    int64_t asteroidAge, cometAge;  // hours; -1 never downloaded
    bool due;
  };
  // The older of the two ages decides: at index 3, 11 and 12 hours are due while 10 and 11 are
  // not. The steps checked are 4 hours at index 1, 12 at index 3 and 72 at index 6. Indexes 0, 7
  // and -1 are not due even without any download.
  const Case cases[] = {
      {3, 12, 30, true},  {3, 30, 12, true}, {3, 10, 11, false}, {3, 11, 12, true},
      {1, 4, 1, true},    {1, 3, 3, false},  {6, 71, 71, false}, {6, 72, 1, true},
      {2, -1, -1, true},  {5, -1, 1, true},  {0, -1, -1, false}, {7, -1, -1, false},
      {-1, 100, 100, false},
  };
  for (const Case& c : cases) {
    // Never downloaded is passed as time 0, which makes the age as large as now itself and so
    // longer than any interval.
    const int64_t asteroid = c.asteroidAge < 0 ? 0 : now - c.asteroidAge * hour;
    const int64_t comet = c.cometAge < 0 ? 0 : now - c.cometAge * hour;
    EXPECT_EQ(IsAutoUpdateDue(c.index, asteroid, comet, now), c.due)
        << c.index << " " << c.asteroidAge << " " << c.cometAge;
  }
}

TEST_F(MpcorbLoadTest, TheAutomaticUpdateRunsBeforeANormalLoadOnly) {
  WriteElementFiles();
  int performed = 0;
  bool readable = true;
  // The three callbacks read the settings, perform the update and give the time. The downloads are
  // 48 and 24 hours old against an interval of 24, so an update is due. Performing it changes no
  // time here, so it stays due for the later loads.
  store_.SetAutoUpdate({[&](int* index, int64_t* a, int64_t* c) {
                          *index = 4;  // 24 hours
                          *a = 1000;
                          *c = 1000 + 86400;
                          return readable;
                        },
                        [&] { ++performed; }, [] { return int64_t{1000 + 2 * 86400}; }});
  Load(false);
  EXPECT_EQ(performed, 1);
  Load(true);  // a forced load never updates
  EXPECT_EQ(performed, 1);
  // When the settings cannot be read the update is skipped, but the load itself still runs and
  // reports 2.
  readable = false;
  Load(false);
  EXPECT_EQ(performed, 1);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{2, 2, 2}));
}

}  // namespace
