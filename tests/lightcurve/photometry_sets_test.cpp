// The photometry file: files of every version made by a struct.pack script load to its values and
// save to its 0x20002 file byte for byte; refused and truncated files change nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_file_writer.h"
#include "lightcurve/photometry_sets.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::TempDir;
using testsupport::WriteBinaryFile;

// The tests drive the photometry file code through PhotometrySets and compare the loaded values,
// the alerts and the written bytes with files that a Python script puts into a temporary folder. A
// typical test runs MakeFiles, builds a PhoSetsHarness and then loads, saves or breaks one of
// those files. ParsePhoFile is also called directly, to test far more cut-off inputs than would be
// practical through files. These three codes are the defaults for observations whose layout has no
// codes of its own; their distinct values show which field received which default.
constexpr OBS_DEFAULT_CODES kCatalogCodes = {101, 102, 103};

// Runs the script once per test into the folder.
void MakeFiles(const TempDir& dir) {
  // The results come back as files in the folder because a function that uses ASSERT_TRUE has to
  // return void.
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "lightcurve" / "pho_files.py", {dir.str()});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
}

// Members are constructed in this order and destroyed in reverse. The scoped app data folder and
// the message box are thus in place before PhotometrySets exists and outlast it, so its automatic
// save lands in the test folder and its alerts are counted.
struct PhoSetsHarness {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox box;
  PhotometrySets sets;
  PhoSetsHarness() { sets.SetDefaultCodes(kCatalogCodes); }
};

// One input version: the base name of its files, the G slope expected after loading, and whether
// its entries use a layout older than 0x20002.
struct VersionCase {
  const char* file;
  double gSlope;
  bool oldEntries;
};

constexpr VersionCase kVersions[] = {
    {"v1ffff", 0.15, true}, {"v20000", 0.15, true}, {"v20001", 0.25, true}, {"v20002", 0.3, false}};

TEST(PhoFile, EveryVersionLoadsToTheScriptsValuesAndSavesAsItsCurrentFile) {
  TempDir dir;
  MakeFiles(dir);
  for (const VersionCase& c : kVersions) {
    SCOPED_TRACE(c.file);
    PhoSetsHarness h;
    // 0.9 occurs in none of the cases, so a load that left the setting alone would fail the
    // comparison below.
    h.sets.GetSettings().gSlope = 0.9;
    // With true as third argument the file does not become the current one, which is why isSet is
    // still 0 below. The last argument is true when sets are to be appended.
    ASSERT_TRUE(h.sets.LoadPhotometryFile((dir / (std::string(c.file) + ".pho")).string(), 7, true, false));
    EXPECT_EQ(h.box.Count(), 0u) << h.box.LastAlert();
    EXPECT_EQ(h.sets.GetSettings().gSlope, c.gSlope);
    ASSERT_EQ(h.sets.GetSetCount(), 2);
    EXPECT_EQ(h.sets.CurrentSet(), h.sets.Sets()[0].get());
    EXPECT_EQ(h.sets.CurrentFile().isSet, 0);

    const PHOTOMETRY_SET& first = *h.sets.Sets()[0];
    EXPECT_STREQ(first.metadata->objectName, "Ganymed");
    EXPECT_EQ(first.metadata->obsLongitude, -8.5);
    EXPECT_STREQ(first.chartId, "X12345ABC");
    EXPECT_EQ(first.number, 1);
    ASSERT_EQ(first.entries.size(), 3u);
    const PHOTOMETRY_ENTRY& e1 = *first.entries[0];
    EXPECT_EQ(e1.observation, nullptr);
    EXPECT_STREQ(e1.dateText, "2024-03-01 01:02:03.4Z");
    EXPECT_EQ(e1.jd, 2460001.5);
    EXPECT_EQ(e1.magMeasured, 10.0 + 12);  // the script numbers the doubles after jdLtc 1, 2, ...
    EXPECT_EQ(e1.observationVersion, 0x20006);
    // Fields the old layouts lack are zero; the others are carried.
    EXPECT_EQ(e1.timeOffset, c.oldEntries ? 0.0 : 10.0 + 23);
    // The expected values follow the position of the double: modelMag1 is the 21st, so the current
    // layout gives 10 + 21 = 31 and timeOffset, the 23rd, gives 33.
    EXPECT_EQ(e1.modelMag1, c.oldEntries ? 0.0 : 10.0 + 21);
    // The oldest layout lacks more than the other two old ones: distSun, hjd and the validity flag
    // are zero for it alone. v20000 and v20001 carry these but still have no timeOffset or
    // modelMag1.
    const bool v1ffff = std::strcmp(c.file, "v1ffff") == 0;
    EXPECT_EQ(e1.distSun, v1ffff ? 0.0 : 10.0 + 6);
    EXPECT_EQ(e1.hjd, v1ffff ? 0.0 : 10.0 + 20);
    EXPECT_EQ(e1.numCombined, 5);
    EXPECT_EQ(e1.magAbsoluteValid, v1ffff ? 0 : 1);

    const OBSERVATION_ENTRY* o2 = first.entries[1]->observation;
    ASSERT_NE(o2, nullptr);
    EXPECT_EQ(o2->pixelScale, 1.5);
    EXPECT_EQ(o2->bandCode, 5);  // its own codes: read in the current layout
    // Even when it is read in the current layout, an observation from an old file has no reference
    // star list. The pointer is then null, not an empty list, so code using refStars has to test
    // it first.
    EXPECT_EQ(o2->refStars == nullptr, c.oldEntries);
    if (c.oldEntries) {
      EXPECT_EQ(o2->photAp, 0.0);
      const OBSERVATION_ENTRY* o3 = first.entries[2]->observation;
      ASSERT_NE(o3, nullptr);  // refused as 480 bytes, read as 464
      EXPECT_STREQ(o3->trkSub, "trk2");
      EXPECT_EQ(o3->pixelScale, 1.5);
      // The shorter layout has no codes, so they are filled from kCatalogCodes: 101 for the band,
      // 102 for the filter band and 103 for the catalogue.
      EXPECT_EQ(o3->bandCode, 101);
      EXPECT_EQ(o3->filterBandCode, 102);
      EXPECT_EQ(o3->catalogCode, 103);
    } else {
      ASSERT_EQ(o2->refStars->size(), 1u);
      EXPECT_EQ(o2->photAp, 6.0);
    }

    const PHOTOMETRY_SET& second = *h.sets.Sets()[1];
    EXPECT_EQ(second.hasMetadata, 1);
    EXPECT_TRUE(second.entries.empty());
    EXPECT_EQ(second.number, 2);

    const auto saved = dir / (std::string(c.file) + "_out.pho");
    // Adding 1 to the pointer skips the "v", so "v20001" becomes "set20001". The name is part of
    // the saved bytes and must match the script's exactly.
    const std::string name = std::string("set") + (c.file + 1);  // the script names the dataset so
    ASSERT_TRUE(h.sets.SavePhotometryFile(saved.string(), name.c_str(), 0, false));
    // Each input has its own reference file, since fields missing in an old layout are written as
    // zeros and the G slope differs too.
    EXPECT_EQ(ReadBinaryFile(saved), ReadBinaryFile(dir / (std::string(c.file) + "_saved.pho")));
  }
}

TEST(PhoFile, AnOldFileLoadedWithRecordingIsRewrittenButNotFromTheAutoSave) {
  TempDir dir;
  MakeFiles(dir);
  const std::string expected = ReadBinaryFile(dir / "v20001_saved.pho");
  {
    PhoSetsHarness h;
    const auto path = (dir / "v20001.pho").string();
    // False as third argument records the file as the current one. For an old version this also
    // converts the file on disk, so the path now holds the 0x20002 bytes.
    ASSERT_TRUE(h.sets.LoadPhotometryFile(path, 300, false, false));
    EXPECT_EQ(ReadBinaryFile(path), expected);
    EXPECT_EQ(h.sets.CurrentFile().isSet, 1);
    EXPECT_STREQ(h.sets.CurrentFile().path, path.c_str());
    EXPECT_STREQ(h.sets.CurrentFile().name, "set20001");
    EXPECT_EQ(h.sets.CurrentFile().number, 300);
  }
  {
    PhoSetsHarness h;
    // The bytes are kept in memory because the same path is read again after the load, to show
    // that loading the automatic save does not convert it.
    const std::string original = ReadBinaryFile(dir / "v20000.pho");
    WriteBinaryFile(h.sets.AutoSavePath(), original);
    EXPECT_EQ(h.sets.AutoSavePath(), h.appData.File("photometry_auto_save.pho"));
    ASSERT_TRUE(h.sets.LoadAutoSave());
    EXPECT_EQ(h.box.Count(), 0u);  // no sets yet: nothing to ask
    EXPECT_EQ(h.sets.GetSetCount(), 2);
    EXPECT_EQ(ReadBinaryFile(h.sets.AutoSavePath()), original);
    EXPECT_EQ(h.sets.CurrentFile().isSet, 0);

    // With sets open the user is asked; "No" keeps them.
    h.box.QueueAnswers({1});
    // The two sets loaded above are what triggers the question. A declined question returns false,
    // just as a refused file does.
    EXPECT_FALSE(h.sets.LoadAutoSave());
    EXPECT_EQ(h.box.Count(), 1u);
    EXPECT_EQ(h.box.Alerts()[0].request.caption, "Photometry Sets");
  }
}

// Loads the valid file, then the broken bytes, and checks that the refusal changed nothing.
void ExpectRefused(const TempDir& dir, const std::string& bytes, const std::string& message) {
  // A new harness for each call starts with no alerts, so the count of exactly 1 below belongs to
  // the broken file.
  PhoSetsHarness h;
  ASSERT_TRUE(h.sets.LoadPhotometryFile((dir / "v20002.pho").string(), 300, false, false));
  const std::string saved = ReadBinaryFile(dir / "v20002.pho");
  const auto path = dir / "broken.pho";
  WriteBinaryFile(path, bytes);
  // The address is kept, so the later comparison also fails if the sets were replaced by equal
  // copies.
  PHOTOMETRY_SET* current = h.sets.CurrentSet();
  // The number 5 differs from the 300 of the valid file; finding 300 afterwards shows that the
  // refused file was not recorded.
  ASSERT_FALSE(h.sets.LoadPhotometryFile(path.string(), 5, false, false));
  EXPECT_EQ(h.sets.GetSetCount(), 2);
  EXPECT_EQ(h.sets.CurrentSet(), current);
  EXPECT_EQ(h.sets.Sets()[0]->entries.size(), 3u);
  EXPECT_EQ(h.sets.GetSettings().gSlope, 0.3);
  EXPECT_EQ(h.sets.CurrentFile().number, 300);
  EXPECT_EQ(ReadBinaryFile(path), bytes);  // never rewritten
  ASSERT_EQ(h.box.Count(), 1u);
  EXPECT_EQ(h.box.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(h.box.Alerts()[0].request.text, message);
}

// The string is taken by value, so the caller's valid bytes can be reused for the next case. The
// offset plus four must lie within the string; the word is written in the machine's own byte
// order.
std::string WithWord(std::string bytes, size_t offset, uint32_t value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
  return bytes;
}

TEST(PhoFile, HeaderRefusalsChangeNothing) {
  TempDir dir;
  MakeFiles(dir);
  const std::string valid = ReadBinaryFile(dir / "v20002.pho");
  // The first word is the version. 0x1FFFE is 131070, one below the lowest accepted, and 0x20003
  // is 131075, one above the highest; the message prints both in decimal.
  ExpectRefused(dir, WithWord(valid, 0, 0x1FFFE), "Unsupported version '131070'\r\n131070 < 131071");
  ExpectRefused(dir, WithWord(valid, 0, 0x20003), "Unsupported version '131075'\r\n131075 > 131074");
  ExpectRefused(dir, WithWord(valid, 4, 1000000), "Invalid number of sets: '1000000'");
  // The count is read as a signed number, so 0xFFFFFFFF is reported as -1. An upper limit check
  // alone would let it through.
  ExpectRefused(dir, WithWord(valid, 4, 0xFFFFFFFF), "Invalid number of sets: '-1'");
  ExpectRefused(dir, WithWord(valid, 264, 0x20000), "Unable to load photometry header.");
  // 999,999 sets pass the header check; the file then is too short for them.
  const std::string tooMany = WithWord(valid, 4, 999999);
  ExpectRefused(dir, tooMany, "'" + (dir / "broken.pho").string() +
                                  "' is truncated or is not a photometry file; nothing was loaded.");
}

TEST(PhoFile, EveryPrefixOfAValidFileIsRefused) {
  TempDir dir;
  MakeFiles(dir);
  for (const char* name : {"v20002.pho", "v1ffff.pho"}) {
    const std::string valid = ReadBinaryFile(dir / name);
    const auto* bytes = reinterpret_cast<const uint8_t*>(valid.data());
    PHO_FILE_CONTENT whole;
    // An empty string means success. The whole file has to parse first, otherwise the failures of
    // its prefixes would prove nothing.
    ASSERT_EQ(ParsePhoFile(std::span(bytes, valid.size()), kCatalogCodes, whole), "");
    for (size_t n = 0; n < valid.size(); ++n) {
      // A new content object for each length keeps the result of one parse from reaching the next.
      PHO_FILE_CONTENT content;
      ASSERT_NE(ParsePhoFile(std::span(bytes, n), kCatalogCodes, content), "") << name << " prefix " << n;
    }
    // Through the sets, a sample of the prefixes: each is refused and changes nothing.
    for (size_t n = 0; n < valid.size(); n += 211) {
      SCOPED_TRACE(std::string(name) + " prefix " + std::to_string(n));
      testsupport::RecordingMessageBox box;
      // The recording box is declared first so that it takes the alerts of these loads. The sets
      // get an explicit automatic save path in the temporary folder, as there is no scoped app
      // data here.
      PhotometrySets sets(dir.str() + "/auto.pho");
      sets.GetSettings().gSlope = 0.7;
      WriteBinaryFile(dir / "prefix.pho", valid.substr(0, n));
      ASSERT_FALSE(sets.LoadPhotometryFile((dir / "prefix.pho").string(), 300, false, false));
      ASSERT_EQ(sets.GetSetCount(), 0);
      ASSERT_EQ(sets.GetSettings().gSlope, 0.7);
      ASSERT_EQ(sets.CurrentFile().isSet, 0);
      ASSERT_EQ(ReadBinaryFile(dir / "prefix.pho").size(), n);
    }
  }
}

TEST(PhoFile, SizesOfAnEmptySaveAndOfAnEntryWithoutObservation) {
  PhoSetsHarness h;
  const std::string path = h.appData.File("empty.pho");
  // True as last argument makes this the current file, even with no sets. The later saves pass
  // false, yet the automatic save at the end still finds the name CustomSave recorded here.
  ASSERT_TRUE(h.sets.SavePhotometryFile(path, "CustomSave", 300, true));
  EXPECT_EQ(std::filesystem::file_size(path), 844u);
  EXPECT_EQ(h.sets.CurrentFile().number, 300);
  // With no sets the automatic save reports success but creates no file.
  EXPECT_TRUE(h.sets.AutoSave());
  EXPECT_FALSE(std::filesystem::exists(h.sets.AutoSavePath()));

  auto set = std::make_unique<PHOTOMETRY_SET>();
  h.sets.Sets().push_back(std::move(set));
  ASSERT_TRUE(h.sets.SavePhotometryFile(path, "CustomSave", 300, false));
  const auto oneSet = std::filesystem::file_size(path);
  // One empty set adds 816 + 5032 = 5848 bytes, 6692 in total; the entry without an observation
  // then brings the file to 7205.
  EXPECT_EQ(oneSet, 844u + 816u + 5032u);
  h.sets.Sets()[0]->entries.push_back(NewPhotometryEntry());
  ASSERT_TRUE(h.sets.SavePhotometryFile(path, "CustomSave", 300, false));
  EXPECT_EQ(std::filesystem::file_size(path), oneSet + 513u);

  // The automatic save names the current file's dataset.
  ASSERT_TRUE(h.sets.AutoSave());
  // The name starts at offset 8, behind the version and the set count. Eleven bytes are the ten
  // letters and the terminating zero, which the explicit length keeps in the expected string.
  EXPECT_EQ(ReadBinaryFile(h.sets.AutoSavePath()).substr(8, 11), std::string("CustomSave\0", 11));
}

TEST(PhoFile, AFailedSaveKeepsThePreviousFileAndSaysSo) {
  TempDir dir;
  MakeFiles(dir);
  PhoSetsHarness h;
  const auto path = (dir / "v20002.pho").string();
  ASSERT_TRUE(h.sets.LoadPhotometryFile(path, 300, false, false));
  const std::string before = ReadBinaryFile(path);
  // Removing the entries makes the sets differ from the file, so a save that got through would
  // show in its bytes.
  h.sets.Sets()[0]->entries.clear();
  SetWriteFaultForTesting([](const std::string&) { return ENOSPC; });
  h.sets.SaveCurrentFile();
  // The fault applies to every path until it is reset, so it has to go before the second save
  // below.
  SetWriteFaultForTesting(nullptr);
  EXPECT_EQ(ReadBinaryFile(path), before);
  EXPECT_FALSE(std::filesystem::exists(h.sets.AutoSavePath()));
  EXPECT_EQ(h.box.Count(), 2u);  // the current file and the automatic save
  EXPECT_NE(h.box.LastAlert().find("Could not write"), std::string::npos);
  // Without the fault both are written.
  h.sets.SaveCurrentFile();
  EXPECT_NE(ReadBinaryFile(path), before);
  EXPECT_TRUE(std::filesystem::exists(h.sets.AutoSavePath()));
}

TEST(PhoFile, AppendingAddsTheFilesSetsAfterTheOpenOnes) {
  TempDir dir;
  MakeFiles(dir);
  PhoSetsHarness h;
  ASSERT_TRUE(h.sets.LoadPhotometryFile((dir / "v20002.pho").string(), 300, true, false));
  // The set is identified by address: appending must leave the open sets where they are and keep
  // the current one selected.
  PHOTOMETRY_SET* firstOpen = h.sets.Sets()[0].get();
  ASSERT_TRUE(h.sets.LoadPhotometryFile((dir / "v1ffff.pho").string(), 300, true, true));
  ASSERT_EQ(h.sets.GetSetCount(), 4);
  // Both files number their sets 1 and 2, so the appended ones have to be renumbered to 3 and 4.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.sets.Sets()[i]->number, i + 1);
  EXPECT_EQ(h.sets.CurrentSet(), firstOpen);
  // Settings are not merged: the appended file's 0.15 replaces the 0.3 of the first file.
  EXPECT_EQ(h.sets.GetSettings().gSlope, 0.15);
}

}  // namespace
