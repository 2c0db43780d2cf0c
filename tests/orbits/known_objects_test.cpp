// Known objects in the field: the filter record and rule, the window's settings record, the table
// texts and position-angle order, the export and listing files, and the placing of computed
// results in the first image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/elements_entry.h"
#include "core/message_codes.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "core/app_data_paths.h"
#include "image/horizons_target_name.h"
#include "orbits/filter_known_obj_dlg.h"
#include "orbits/findorb_client.h"
#include "orbits/known_objects_csv.h"
#include "orbits/known_objects_dlg.h"
#include "orbits/settings_filter_known_obj.h"
#include "orbits/settings_known_objects.h"
#include "support/fits_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// The values the filter looks at, on an otherwise zero record. The source is an asteroid unless
// given, since comets can be exempt from the filter.
OBJ_KNOWN KnownObject(double mag, double distance, double speed, double pa, int key = kElementsSourceAsteroid) {
  OBJ_KNOWN object = MakeZeroObjKnown();
  object.mag = mag;
  object.distance = distance;
  object.speed = speed;
  object.pa = pa;
  object.source_key = key;
  return object;
}

// ---- filter ----------------------------------------------------------------------------------

struct FilterCase {
  const char* what;
  SETTINGS_FILTER_KNOWN_OBJ filter;
  OBJ_KNOWN object;
  // The expected return value and also the expected state of the kObjKnownFilteredOut flag.
  bool hidden;
};

// Starts from the defaults, in which the switches are off and the bounds are 0, so a case names
// just what it changes. Setting magnitudeTo to 20 alone, for instance, gives the range 0 to 20.
SETTINGS_FILTER_KNOWN_OBJ Filter(void (*set)(SETTINGS_FILTER_KNOWN_OBJ&)) {
  SETTINGS_FILTER_KNOWN_OBJ f = MakeDefaultFilterKnownObj();
  set(f);
  return f;
}

TEST(KnownObjectFilter, HidingRuleTable) {
  // Bounds that would hide anything if they were used, 50 to 1 for the magnitude; with the
  // switches off they must have no effect.
  const auto allOffOddValues = Filter([](auto& f) {
    f.magnitudeFrom = 50;
    f.magnitudeTo = 1;
    f.paFrom = 10;
    f.paTo = 20;
  });
  const auto mag0to20 = Filter([](auto& f) {
    f.magnitudeOn = true;
    f.magnitudeTo = 20;
  });
  // Excluding comets takes them out of the filter's reach, so they stay visible. It does not hide
  // them, and asteroids are filtered as before.
  const auto mag0to20NoComets = Filter([](auto& f) {
    f.magnitudeOn = true;
    f.magnitudeTo = 20;
    f.excludeComets = true;
  });
  // A lower bound above the upper one means the range runs through north: 300 to 360 and 0 to 60
  // are kept, so 310 and 10 stay and 180 is hidden.
  const auto pa300to60 = Filter([](auto& f) {
    f.paOn = true;
    f.paFrom = 300;
    f.paTo = 60;
  });
  // The full circle still hides an object whose angle is undefined.
  const auto pa0to360 = Filter([](auto& f) {
    f.paOn = true;
    f.paTo = 360;
  });
  const auto distance = Filter([](auto& f) {
    f.distanceOn = true;
    f.distanceFrom = 0.5;
    f.distanceTo = 2.0;
  });
  const auto speed = Filter([](auto& f) {
    f.speedOn = true;
    f.speedFrom = 1.0;
    f.speedTo = 5.0;
  });
  const FilterCase cases[] = {
      {"all off hides nothing", allOffOddValues, KnownObject(99, 0, 100, 999), false},
      {"magnitude inside", mag0to20, KnownObject(18.5, 1, 1, 90), false},
      {"comet magnitude 99 hidden", mag0to20, KnownObject(99, 1, 1, 90, kElementsSourceComet), true},
      {"comet kept when comets excluded", mag0to20NoComets, KnownObject(99, 1, 1, 90, kElementsSourceComet), false},
      {"exclude comets keeps asteroids hidden", mag0to20NoComets, KnownObject(21, 1, 1, 90), true},
      {"pa across north keeps 310", pa300to60, KnownObject(15, 1, 1, 310), false},
      {"pa across north keeps 10", pa300to60, KnownObject(15, 1, 1, 10), false},
      {"pa across north hides 180", pa300to60, KnownObject(15, 1, 1, 180), true},
      {"pa across north keeps its ends", pa300to60, KnownObject(15, 1, 1, 60), false},
      {"undefined pa hidden by 0-360", pa0to360, KnownObject(15, 1, 1, kObjKnownNoPositionAngle), true},
      {"distance below", distance, KnownObject(15, 0.4, 1, 0), true},
      {"distance at bound", distance, KnownObject(15, 2.0, 1, 0), false},
      {"speed above", speed, KnownObject(15, 1, 5.5, 0), true},
      {"speed inside", speed, KnownObject(15, 1, 3, 0), false},
  };
  for (const FilterCase& c : cases) {
    OBJ_KNOWN object = c.object;
    // Starts from the opposite of the expected flag, so a rule that returned the right answer but
    // left the flag alone would fail. The toggle bit is set in the shown cases alone, which is why
    // it is checked only there.
    object.flags = c.hidden ? 0 : kObjKnownFilteredOut | kObjKnownUserToggled;  // the flag must be rewritten
    EXPECT_EQ(ApplyKnownObjectFilter(c.filter, object), c.hidden) << c.what;
    EXPECT_EQ((object.flags & kObjKnownFilteredOut) != 0, c.hidden) << c.what;
    if (!c.hidden) {
      EXPECT_NE(object.flags & kObjKnownUserToggled, 0u) << c.what << ": other bits stay";
    }
  }
}

// Version 0x20000; magnitude and PA on, exclude comets on; magnitude 12.5 .. 19.0, distance
// 0 .. 3.0, speed 0.5 .. 4.0, PA 300 .. 60.
std::string FilterFileBytes() {
  // Four bytes of version, then a record of 128 bytes that is zero wherever nothing is put.
  std::string file(4 + 128, '\0');
  file.replace(0, 4, std::string("\x00\x00\x02\x00", 4));
  // The switches are single bytes: 0 is the magnitude, 3 the position angle and 4 the exclusion of
  // comets. Bytes 1 and 2, distance and speed, stay off.
  file[4 + 0] = 1;
  file[4 + 3] = 1;
  file[4 + 4] = 1;
  // Offsets count from the start of the record, behind the version. As many bytes are replaced as
  // are put in, so the file keeps its length. The views carry an explicit length because the
  // numbers contain zero bytes.
  auto put = [&](size_t offset, std::string_view raw) { file.replace(4 + offset, raw.size(), raw); };
  put(8, std::string_view("\x00\x00\x00\x00\x00\x00\x29\x40", 8));   // 12.5
  put(16, std::string_view("\x00\x00\x00\x00\x00\x00\x33\x40", 8));  // 19.0
  put(32, std::string_view("\x00\x00\x00\x00\x00\x00\x08\x40", 8));  // 3.0
  put(40, std::string_view("\x00\x00\x00\x00\x00\x00\xe0\x3f", 8));  // 0.5
  put(48, std::string_view("\x00\x00\x00\x00\x00\x00\x10\x40", 8));  // 4.0
  put(56, std::string_view("\x00\x00\x00\x00\x00\xc0\x72\x40", 8));  // 300.0
  put(64, std::string_view("\x00\x00\x00\x00\x00\x00\x4e\x40", 8));  // 60.0
  return file;
}

// Reading pins the place of each value checked, and writing back pins the whole file, version and
// unused bytes included.
TEST(KnownObjectFilter, FileReadFromHandWrittenBytesAndWrittenBackTheSame) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File(kSettingsFilterKnownObjFileName);
  WriteBinaryFile(path, FilterFileBytes());
  SETTINGS_FILTER_KNOWN_OBJ f;
  ASSERT_TRUE(LoadFilterKnownObj(f));
  EXPECT_TRUE(f.magnitudeOn);
  EXPECT_FALSE(f.distanceOn);
  EXPECT_FALSE(f.speedOn);
  EXPECT_TRUE(f.paOn);
  EXPECT_TRUE(f.excludeComets);
  EXPECT_EQ(f.magnitudeFrom, 12.5);
  EXPECT_EQ(f.magnitudeTo, 19.0);
  EXPECT_EQ(f.distanceTo, 3.0);
  EXPECT_EQ(f.speedFrom, 0.5);
  EXPECT_EQ(f.speedTo, 4.0);
  EXPECT_EQ(f.paFrom, 300.0);
  EXPECT_EQ(f.paTo, 60.0);

  // Removed first, so that the bytes compared below can come from the save alone.
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveFilterKnownObj(f));
  EXPECT_EQ(ReadBinaryFile(path), FilterFileBytes());
}

TEST(KnownObjectFilter, ForeignVersionOrShortFileGivesEveryRangeOff) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File(kSettingsFilterKnownObjFileName);
  // Changes the version from 0x20000 to 0x20001 and leaves the record intact, so the version alone
  // causes the refusal.
  std::string foreign = FilterFileBytes();
  foreign[0] = 1;
  // The second file has the right version but ends after 60 of its 132 bytes, in the middle of the
  // bounds.
  const std::string files[] = {foreign, FilterFileBytes().substr(0, 60)};
  for (const std::string& bytes : files) {
    WriteBinaryFile(path, bytes);
    SETTINGS_FILTER_KNOWN_OBJ f;
    // Set beforehand, so that the comparison shows a failed load resets the record instead of
    // leaving it as it was.
    f.magnitudeOn = true;
    EXPECT_FALSE(LoadFilterKnownObj(f));
    const SETTINGS_FILTER_KNOWN_OBJ zero = MakeDefaultFilterKnownObj();
    // Compares the raw bytes, any padding included, so a failed load must leave the same bytes as
    // the defaults and not just equal fields.
    EXPECT_EQ(std::memcmp(&f, &zero, sizeof f), 0);
  }
}

// The settings are read back from the file after each step, so the test sees what was saved and
// not what the window holds in memory.
TEST(KnownObjectFilter, WindowLogicSavesSwitchesAndUpdateKeepsUntypedBounds) {
  testsupport::ScopedAppData appData;
  SETTINGS_FILTER_KNOWN_OBJ stored = MakeDefaultFilterKnownObj();
  stored.paFrom = 300;
  stored.paTo = 60;
  stored.speedTo = 12.25;
  ASSERT_TRUE(SaveFilterKnownObj(stored));
  int refilters = 0;
  // The callback stands for the owner that filters its list again; counting the calls shows which
  // actions trigger it.
  CFilterKnownObjDlg dlg([&refilters] { ++refilters; });
  dlg.Init();
  const FILTER_KNOWN_OBJ_TEXTS texts = dlg.GetTexts();
  // The texts come in pairs of from and to: 0 and 1 magnitude, 2 and 3 distance, 4 and 5 speed, 6
  // and 7 position angle. Index 3 is thus the upper distance and 5 the upper speed.
  EXPECT_EQ(texts.values[6], "300.0");
  EXPECT_EQ(texts.values[7], "60.0");
  EXPECT_EQ(texts.values[3], "0.0000");
  EXPECT_EQ(texts.values[5], "12.25");

  // Index 3 is the position angle. The switch goes to the file at once, but the callback waits for
  // the update, so the counter is still 0.
  dlg.OnSwitch(3);  // saved at once
  ASSERT_TRUE(LoadFilterKnownObj(stored));
  EXPECT_TRUE(stored.paOn);
  EXPECT_EQ(refilters, 0);
  // Hands back the texts just as they were given out: the stored bounds must not change, yet the
  // callback runs once.
  dlg.OnUpdate(texts);  // nothing typed
  ASSERT_TRUE(LoadFilterKnownObj(stored));
  EXPECT_EQ(stored.paFrom, 300.0);
  EXPECT_EQ(stored.paTo, 60.0);
  EXPECT_EQ(stored.speedTo, 12.25);
  EXPECT_EQ(refilters, 1);
  FILTER_KNOWN_OBJ_TEXTS typed = texts;
  typed.values[0] = "abc";  // no number reads as 0
  // Reading skips the leading blank and stops at the first character that does not belong to the
  // number, so this gives 18.5.
  typed.values[1] = " 18.5x";
  dlg.OnUpdate(typed);
  ASSERT_TRUE(LoadFilterKnownObj(stored));
  EXPECT_EQ(stored.magnitudeFrom, 0.0);
  EXPECT_EQ(stored.magnitudeTo, 18.5);

  EXPECT_FALSE(dlg.IsUnique());
  // Making the settings unique sets the per-observatory flag of this settings file to 1, which is
  // read back here through the flag's own function.
  dlg.OnMakeUnique();
  EXPECT_EQ(ReadPerObservatoryFlag(kSettingsFilterKnownObjFileName), 1);
}

// ---- window settings ---------------------------------------------------------------------------

TEST(KnownObjectsSettings, DefaultsAndHandWrittenFile) {
  testsupport::ScopedAppData appData;
  SETTINGS_KNOWN_OBJECTS s;
  // With no file the load reports failure but still fills the record, so a caller can go on with
  // the defaults.
  EXPECT_FALSE(LoadKnownObjectsSettings(s));
  EXPECT_TRUE(s.overlay && s.labelDesignation && s.drawEndpoints && s.drawCurrentPos && s.drawLines && s.applyFilter);
  EXPECT_FALSE(s.labelMagnitude || s.labelDistance || s.labelSpeed || s.labelPA || s.autoStackOnHighlight);
  EXPECT_EQ(s.labelOffset, 5);
  EXPECT_EQ(s.stackSelected, 0);

  // Version 0x1FFFF; overlay off, PA label on, filter off, offset 60, auto stack on, PA sort by
  // value, stack the selection.
  std::string file(4 + 48, '\0');
  file.replace(0, 4, std::string("\xff\xff\x01\x00", 4));
  // Offsets count from behind the version. Overlay and filter are on by default and stay zero
  // here, so finding them off after the load shows that the values come from the file.
  file[4 + 1] = 1;
  file[4 + 5] = 1;
  file[4 + 12] = 60;
  file[4 + 32] = 1;
  file[4 + 33] = 1;
  file[4 + 36] = 1;
  WriteBinaryFile(appData.File(kSettingsKnownObjectsFileName), file);
  ASSERT_TRUE(LoadKnownObjectsSettings(s));
  EXPECT_FALSE(s.overlay);
  EXPECT_TRUE(s.labelDesignation && s.labelPA);
  EXPECT_FALSE(s.applyFilter);
  EXPECT_EQ(s.labelOffset, 60);
  EXPECT_TRUE(s.autoStackOnHighlight && s.paSortByValue);
  EXPECT_EQ(s.stackSelected, 1);
  ASSERT_TRUE(SaveKnownObjectsSettings(s));
  // The save writes the same version 0x1FFFF that was read, so the whole file comes back byte for
  // byte.
  EXPECT_EQ(ReadBinaryFile(appData.File(kSettingsKnownObjectsFileName)), file);
}

// ---- texts and order ---------------------------------------------------------------------------

TEST(KnownObjectsTexts, PositionAngleOrderClosestToNorth) {
  std::vector<double> angles = {20, 180, 350, 10, 90};
  // Ordered by the distance from north in either direction: 350 and 10 are both 10 degrees away
  // and compare equal. The stable sort keeps them in input order; with a plain sort the expected
  // list would not be certain.
  std::stable_sort(angles.begin(), angles.end(), [](double a, double b) { return CompareKnownObjectPA(a, b, false) < 0; });
  EXPECT_EQ(angles, (std::vector<double>{350, 10, 20, 90, 180}));
  EXPECT_EQ(CompareKnownObjectPA(350, 10, false), 0);
  // With the last argument true the plain numbers are compared, so 350 comes after 10 and after
  // 20.
  EXPECT_LT(CompareKnownObjectPA(10, 350, true), 0);
  EXPECT_GT(CompareKnownObjectPA(350, 20, true), 0);
}

// Sets place and motion to fixed values whose texts are known: 150 degrees are 10 hours, and
// 12.508333 degrees are 12 degrees, 30 minutes and 30 seconds. The strncpy calls rely on the
// zeroed record for the final zero.
OBJ_KNOWN NamedObject(const char* number, const char* name, double mag, double distance) {
  OBJ_KNOWN object = KnownObject(mag, distance, 1.234567, 271.456);
  std::strncpy(object.number, number, sizeof object.number - 1);
  std::strncpy(object.name, name, sizeof object.name - 1);
  object.x = 412;
  object.y = 37;
  object.ra = 150.0;        // 10 00 00.00
  object.dec = -12.508333;  // -12 30 30.0
  return object;
}

TEST(KnownObjectsTexts, TableCells) {
  const OBJ_KNOWN comet = NamedObject("1P", "Halley", 99, 0);
  const OBJ_KNOWN faint = NamedObject("     (433)", "Eros", 101, 1.23456);
  // The row is counted from 0 and shown from 1.
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kItem, 4, comet), "5");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kSpeed, 0, comet), "1.2346");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kPA, 0, comet), "271.46");
  // A magnitude of 99 is still printed, while 101 below gives dashes, as does a distance of 0.
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kMag, 0, comet), "99.0");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kDist, 0, comet), "---");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kMag, 0, faint), "---");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kDist, 0, faint), "1.235");
  // The blanks in front of the number are kept.
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kNumber, 0, faint), "     (433)");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kX, 0, faint), "412");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kRA, 0, faint), "10 00 00.00");
  EXPECT_EQ(KnownObjectCellText(KnownObjectColumn::kDec, 0, faint), "-12 30 30.0");
}

TEST(KnownObjectsTexts, ListingFileHeaderAndLines) {
  // The placing test further down cuts the header off by this length, so a change of the header
  // has to be made there too.
  EXPECT_EQ(std::string_view(kImgKnownObjCsvHeader).size(), 50u);
  // The files give the speed with six decimals where the table shows four. 14.25 lies exactly
  // halfway in binary and is rounded to the even digit, hence 14.2.
  EXPECT_EQ(ImgKnownObjCsvLine(1, NamedObject("     (433)", "Eros", 14.25, 0.5)),
            "1,1.234567,271.46,14.2,0.500,     (433),Eros,412,37,10 00 00.00,-12 30 30.0\r\n");
  // Missing magnitude and distance are written as dashes, but an empty number leaves its field
  // empty.
  EXPECT_EQ(ImgKnownObjCsvLine(7, NamedObject("", "2024 AB1", 101, 0)),
            "7,1.234567,271.46,---,---,,2024 AB1,412,37,10 00 00.00,-12 30 30.0\r\n");
}

// Unlike the listing, the export leaves missing values empty and puts number and name in quotes.
// The comma and the quotes in the third name show why: the comma stays inside its field and each
// inner quote is doubled.
TEST(KnownObjectsTexts, ExportLeavesOutHiddenKeepsToggledAndDoublesQuotes) {
  testsupport::ScopedAppData appData;
  OBJ_KNOWN shown = NamedObject("     (433)", "Eros", 14.25, 0.5);
  OBJ_KNOWN hidden = NamedObject("(1)", "Ceres", 8.0, 2.0);
  hidden.flags = kObjKnownFilteredOut;
  OBJ_KNOWN toggled = NamedObject("", "Say \"hi\", 2024", 101, 0);
  // Toggled but not filtered out, so the row must still be exported.
  toggled.flags = kObjKnownUserToggled;
  const std::string path = appData.File("known_objects.csv");
  ASSERT_TRUE(WriteKnownObjectsExport(path, {&shown, &hidden, &toggled}));
  EXPECT_EQ(ReadBinaryFile(path),
            "Speed,PA,Mag,Dist(AU),Number,Name,X,Y,RA,DEC\r\n"
            "1.234567,271.46,14.2,0.500,\"     (433)\",\"Eros\",412,37,10 00 00.00,-12 30 30.0\r\n"
            "1.234567,271.46,,,\"\",\"Say \"\"hi\"\", 2024\",412,37,10 00 00.00,-12 30 30.0\r\n");
}

// ---- placing results -----------------------------------------------------------------------------

class RecordingKnownHost : public KnownObjectsHost {
 public:
  // A plate of 1000 by 800 pixels at one arcsecond per pixel, with RA growing to the left. Pixel
  // (500, 400) of the solution, counted from 1, lies at RA 150, declination +10.
  RecordingKnownHost() {
    image.SetSize(1000, 800);
    WCS_SOLUTION w;
    WcsClear(&w);
    w.kind = WCS_KIND_LINEAR;
    w.CRPIX1 = 500;
    w.CRPIX2 = 400;
    w.CRVAL1 = 150;
    w.CRVAL2 = 10;
    w.CD1_1 = -1.0 / 3600;
    w.CD2_2 = 1.0 / 3600;
    // Done before the solution is copied to the image, so that the copy carries the inverse needed
    // to go from the sky back to pixels.
    WcsInvertCD(&w);
    image.SetWCSValid(true);
    image.CopyWCS(w);
  }
  // Clearing hasImage plays the case of no loaded image.
  const CImgData* GetFirstImage() override { return hasImage ? &image : nullptr; }
  const CImgData* GetLastImage() override { return hasImage ? &image : nullptr; }
  MID_EXPOSURE_RULE GetTimeRule() override { return {}; }
  // Counts the request and computes nothing; the tests hand over the results themselves.
  bool BeginFieldPositions(CWnd*) override {
    ++computations;
    return startOk;
  }
  bool IsImgKnownObjListingActive() override { return listing; }
  std::string GetImgKnownObjOutputPath() override { return outputPath; }
  // Keeps the flag of each end, so a test can tell a listing that failed from one that never
  // ended.
  void EndImgKnownObjListing(bool written) override { ends.push_back(written); }
  bool HasViewer() override { return true; }
  void RedrawViewer() override { ++redraws; }
  int ShowPlainFrame() override { return 0; }
  void CenterViewerOn(int x, int y) override { centres.push_back({x, y}); }
  // Notes whether all images were asked for and reports success, so the window goes on to centre
  // the viewer.
  bool StackAlongMotion(bool allImages, double, double) override {
    stacks.push_back(allImages);
    return true;
  }
  bool GetImageMidTime(int, double* t) override {
    *t = 0;
    return true;
  }
  bool GetSelectionMidTime(double* t) override {
    *t = 0;
    return true;
  }
  bool AddTrackForObject(const OBJ_KNOWN&, double, double, double, double) override { return true; }
  void ShowFilterWindow() override {}
  // Joins name and kind of download into one text and keeps the receiver, so a test can check who
  // is to get the end message.
  void BeginObservationDownload(const OBJ_KNOWN& object, bool neocp, CWnd* receiver) override {
    downloads.push_back(std::string(object.name) + (neocp ? " neocp" : " regular"));
    downloadReceiver = receiver;
  }
  void ShowDownloadedObservations(int64_t tag) override { shownDownloads.push_back(tag); }
  // Takes over the job and keeps it, so that it can be inspected after the call.
  bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) override {
    jobs.push_back(std::move(job));
    return true;
  }
  void AddStatusLine(const std::string& text) override { lines.push_back(text); }

  CImgData image;
  std::vector<std::unique_ptr<EPHEMERIS_JOB>> jobs;
  bool hasImage = true;
  bool startOk = true;
  bool listing = false;
  std::string outputPath;
  int computations = 0;
  int redraws = 0;
  std::vector<bool> ends;
  std::vector<std::pair<int, int>> centres;
  std::vector<bool> stacks;
  std::vector<std::string> lines;
  std::vector<std::string> downloads;
  CWnd* downloadReceiver = nullptr;
  std::vector<int64_t> shownDownloads;
};

// A result at the array pixel (x, y) of the host's plate (pixel i centred on i; the plate
// solution's coordinates count the first pixel's centre as 1).
std::unique_ptr<OBJ_KNOWN_RESULT> ResultAt(const CImgData& image, double x, double y, const char* name,
                                           int key = kElementsSourceAsteroid) {
  auto result = std::make_unique<OBJ_KNOWN_RESULT>();
  // The name below is copied without its terminator when it fills the field, so it relies on these
  // zeros.
  std::memset(result.get(), 0, sizeof *result);
  // Works backwards from the wanted pixel to the sky, so the window's own conversion should lead
  // back to (x, y).
  const auto sky = WcsPixelToSky(*image.GetWCS(), x + 1, y + 1);
  result->ra = sky[0];
  result->dec = sky[1];
  result->mag = 17.5;
  result->speed = 0.75;
  result->pa = 45;
  result->distance = 1.5;
  result->source_key = key;
  result->position_valid = 1;
  std::strncpy(result->name, name, sizeof result->name - 1);
  return result;
}

// Follows a listing from start to end: Init starts the computation and enters the listing mode,
// the message brings the results, and placing them writes the file, reports the end and leaves the
// mode.
TEST(KnownObjectsPlacing, KeepsObjectsInsideTheImageAndWritesTheListing) {
  testsupport::ScopedAppData appData;
  RecordingKnownHost host;
  host.listing = true;
  host.outputPath = appData.File("out.csv");
  CKnownObjectsDlg dlg(&host, nullptr);
  ASSERT_TRUE(dlg.Init());
  EXPECT_EQ(host.computations, 1);
  EXPECT_TRUE(dlg.IsCsvMode());

  ObjKnownResults results;
  results.push_back(ResultAt(host.image, 120.4, 300.7, "2015 XY1 (test)"));
  // Beyond the width of 1000 pixels.
  results.push_back(ResultAt(host.image, 2400, 300, "outside"));
  // Lies well inside the image, so it is missing from the list because of its source alone.
  results.push_back(ResultAt(host.image, 500, 500, "uncertain", kElementsSourceUncertainty));
  auto nan = ResultAt(host.image, 10, 10, "nan");
  // A place that is not a number cannot be tested against the borders by comparison and has to be
  // dropped as well.
  nan->ra = std::nan("");
  results.push_back(std::move(nan));
  results.push_back(ResultAt(host.image, 990.2, 10.9, "Eros"));
  OBJ_KNOWN_JOB job;
  job.results = std::move(results);
  // The address of the job travels as an integer. The job is a local of this test, so it is valid
  // for this direct call and must not be kept.
  dlg.HandleMessage(MSG_MPCORB_LOADED, reinterpret_cast<int64_t>(&job), kMpcorbPositionsComputed);

  ASSERT_EQ(dlg.GetObjects().size(), 2u);
  // The name is cut before the blank and the bracket.
  EXPECT_STREQ(dlg.GetObjects()[0]->name, "2015 XY1");
  EXPECT_EQ(dlg.GetObjects()[0]->x, 120);
  // The place is rounded to the nearest pixel: 120.4 gives 120 and 300.7 gives 301.
  EXPECT_EQ(dlg.GetObjects()[0]->y, 301);
  EXPECT_EQ(dlg.GetShownObjects().size(), 2u);
  const std::string text = ReadBinaryFile(host.outputPath);
  ASSERT_EQ(text.rfind(kImgKnownObjCsvHeader, 0), 0u);
  // Behind the 50 characters of the header come the kept objects alone, numbered from 1 without
  // gaps.
  EXPECT_EQ(text.substr(50), ImgKnownObjCsvLine(1, *dlg.GetObjects()[0]) + ImgKnownObjCsvLine(2, *dlg.GetObjects()[1]));
  EXPECT_EQ(host.ends, std::vector<bool>{true});
  EXPECT_FALSE(dlg.IsCsvMode());
}

// Pixel i reaches from i - 0.5 to i + 0.5, so the image spans -0.5 to 999.5 and -0.5 to 799.5.
// -0.4 still belongs to pixel 0 and -0.6 is outside; 999.45 is pixel 999 and 999.6 is outside.
// Truncation would wrongly turn -0.6 into 0.
TEST(KnownObjectsPlacing, PixelIsTheArrayPixelHoldingThePlace) {
  struct Case {
    double x, y;
    bool inside;
    int px, py;
  };
  const Case cases[] = {
      {0.0, 0.0, true, 0, 0},         {-0.4, 5.0, true, 0, 5},       {-0.6, 5.0, false, 0, 0},
      {999.45, 799.4, true, 999, 799}, {999.6, 10.0, false, 0, 0},    {10.0, 799.6, false, 0, 0},
      {412.49, 37.51, true, 412, 38},
  };
  testsupport::ScopedAppData appData;
  for (const Case& c : cases) {
    RecordingKnownHost host;
    CKnownObjectsDlg dlg(&host, nullptr);
    ObjKnownResults results;
    results.push_back(ResultAt(host.image, c.x, c.y, "A"));
    dlg.PlaceResults(results);
    ASSERT_EQ(dlg.GetObjects().size(), c.inside ? 1u : 0u) << c.x << " " << c.y;
    // Objects outside leave the list empty, so there is nothing to read a pixel from.
    if (!c.inside) continue;
    EXPECT_EQ(dlg.GetObjects()[0]->x, c.px) << c.x;
    EXPECT_EQ(dlg.GetObjects()[0]->y, c.py) << c.y;
  }
}

// An empty field is a success: the file is written with its header and the end is reported as
// true.
TEST(KnownObjectsPlacing, EmptyFieldGivesTheHeaderAlone) {
  testsupport::ScopedAppData appData;
  RecordingKnownHost host;
  host.listing = true;
  host.outputPath = appData.File("out.csv");
  CKnownObjectsDlg dlg(&host, nullptr);
  dlg.Init();
  dlg.PlaceResults({});
  EXPECT_EQ(ReadBinaryFile(host.outputPath), kImgKnownObjCsvHeader);
  EXPECT_EQ(host.ends, std::vector<bool>{true});
}

TEST(KnownObjectsPlacing, UnwritableOutputStillEndsTheListingAsFailed) {
  testsupport::ScopedAppData appData;
  RecordingKnownHost host;
  host.listing = true;
  // The folder does not exist, so the file cannot be opened.
  host.outputPath = appData.File("missing-folder/out.csv");
  CKnownObjectsDlg dlg(&host, nullptr);
  dlg.Init();
  ObjKnownResults results;
  results.push_back(ResultAt(host.image, 100, 100, "A"));
  dlg.PlaceResults(results);
  // The failed file does not touch the placing itself: the object is in the list, the end is still
  // reported, as false, and the last status line names the path.
  EXPECT_EQ(dlg.GetObjects().size(), 1u);
  EXPECT_EQ(host.ends, std::vector<bool>{false});
  // Asserted because back() on an empty list is undefined.
  ASSERT_FALSE(host.lines.empty());
  EXPECT_NE(host.lines.back().find("missing-folder/out.csv"), std::string::npos);
}

TEST(KnownObjectsPlacing, ApplyObjectInformationStoresTheCometAndQueuesTheViewerJob) {
  testsupport::ScopedAppData appData;
  RecordingKnownHost host;
  CKnownObjectsDlg dlg(&host, nullptr);
  dlg.Init();
  ObjKnownResults results;
  auto comet = ResultAt(host.image, 100, 100, "P/2010 A2 (LINEAR)", kElementsSourceComet);
  results.push_back(std::move(comet));
  dlg.PlaceResults(results);
  ASSERT_EQ(dlg.GetShownObjects().size(), 1u);
  // One row is shown, so row 5 must be ignored without queuing a job.
  dlg.ApplyObjectInformation(5);  // no such row
  EXPECT_TRUE(host.jobs.empty());
  dlg.ApplyObjectInformation(0);
  ASSERT_EQ(host.jobs.size(), 1u);
  EXPECT_EQ(host.jobs[0]->kind, kEphemerisViewer);
  // Searched for and not compared, so the orbit's name may hold more than the designation.
  EXPECT_NE(std::string(host.jobs[0]->orbit.name).find("P/2010 A2"), std::string::npos);
  bool found = false;
  std::string designation, name;
  // Reads back what the call above stored for the comet; the designation comes without the
  // bracketed name.
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_TRUE(found);
  EXPECT_EQ(designation, "P/2010 A2");
}

// Without an image there is no plate to place anything on, so the empty results are ignored and
// the one object of the first call stays. No listing is active in this test and no end is
// reported.
TEST(KnownObjectsPlacing, WithoutFirstImageThePreviousListStays) {
  testsupport::ScopedAppData appData;
  RecordingKnownHost host;
  CKnownObjectsDlg dlg(&host, nullptr);
  dlg.Init();
  ObjKnownResults results;
  results.push_back(ResultAt(host.image, 100, 100, "A"));
  dlg.PlaceResults(results);
  host.hasImage = false;
  dlg.PlaceResults({});
  EXPECT_EQ(dlg.GetObjects().size(), 1u);
  EXPECT_TRUE(host.ends.empty());
}

TEST(KnownObjectsPlacing, FilterHidesAndTogglesSurviveRefiltering) {
  testsupport::ScopedAppData appData;
  SETTINGS_FILTER_KNOWN_OBJ filter = MakeDefaultFilterKnownObj();
  filter.magnitudeOn = true;
  filter.magnitudeTo = 17;
  // Saved before the window is created, so that it is on file by the time the window looks for it.
  ASSERT_TRUE(SaveFilterKnownObj(filter));
  RecordingKnownHost host;
  CKnownObjectsDlg dlg(&host, nullptr);
  dlg.Init();
  ObjKnownResults results;
  results.push_back(ResultAt(host.image, 100, 100, "bright"));
  // ResultAt gives magnitude 17.5, which is above the limit of 17. This one is lowered to 15 to
  // pass, and the faint one keeps the 17.5 and is hidden.
  results.back()->mag = 15;
  results.push_back(ResultAt(host.image, 200, 100, "faint"));
  dlg.PlaceResults(results);
  ASSERT_EQ(dlg.GetShownObjects().size(), 1u);
  EXPECT_STREQ(dlg.GetShownObjects()[0]->name, "bright");

  // Row 0 of the shown list, which is also the first object of the full list, as the faint one
  // comes after it.
  dlg.ToggleRows({0});
  EXPECT_NE(dlg.GetObjects()[0]->flags & kObjKnownUserToggled, 0u);
  dlg.GetSettings().applyFilter = false;
  // The changed setting takes effect with this call. Both objects are shown again, and the mark
  // set by the user survives, since filtering rewrites its own flag alone.
  dlg.ApplyFilterAndRefresh();
  EXPECT_EQ(dlg.GetShownObjects().size(), 2u);
  EXPECT_NE(dlg.GetObjects()[0]->flags & kObjKnownUserToggled, 0u);
  dlg.ResetToggle();
  EXPECT_EQ(dlg.GetObjects()[0]->flags & kObjKnownUserToggled, 0u);
}

TEST(KnownObjectsPlacing, ViewStackedImageCentresOnTheObjectInTheFirstImage) {
  testsupport::ScopedAppData appData;
  RecordingKnownHost host;
  CKnownObjectsDlg dlg(&host, nullptr);
  dlg.Init();
  ObjKnownResults results;
  results.push_back(ResultAt(host.image, 321.3, 222.8, "A"));
  dlg.PlaceResults(results);
  dlg.ViewStackedImage(0);
  // The settings are at their defaults, with stackSelected 0, so all images are asked for and not
  // just a selection.
  EXPECT_EQ(host.stacks, std::vector<bool>{true});
  ASSERT_EQ(host.centres.size(), 1u);
  // The rounded pixel of the object: 321.3 gives 321 and 222.8 gives 223.
  EXPECT_EQ(host.centres[0], std::make_pair(321, 223));
  dlg.ViewStackedImage(5);  // no such row: nothing
  EXPECT_EQ(host.stacks.size(), 1u);
}

TEST(KnownObjectsPlacing, ExportFailureShowsTheMessage) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox boxes;
  RecordingKnownHost host;
  CKnownObjectsDlg dlg(&host, nullptr);
  // Called without Init and without objects: the file is opened anyway, and the failure is both
  // returned and shown in one message.
  EXPECT_FALSE(dlg.ExportCsv(appData.File("no/such/folder/k.csv")));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "Unable to open file for writing");
}

TEST(KnownObjectsPlacing, DownloadObservationsOfARowAndItsEnd) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox boxes;
  RecordingKnownHost host;
  CKnownObjectsDlg dlg(&host, nullptr);
  dlg.Init();
  ObjKnownResults results;
  results.push_back(ResultAt(host.image, 321.3, 222.8, "A"));
  dlg.PlaceResults(results);
  // The second argument picks the kind of download, and the host notes it in the text behind the
  // name.
  dlg.DownloadObservations(0, true);
  dlg.DownloadObservations(0, false);
  dlg.DownloadObservations(3, false);  // no such row: nothing
  EXPECT_EQ(host.downloads, (std::vector<std::string>{"A neocp", "A regular"}));
  EXPECT_EQ(host.downloadReceiver, &dlg);
  // The window was named as receiver and gets the end message here. A first argument of 0 means
  // failure and shows the alert; with 1 the second argument is passed on to the host as the tag of
  // the observations to show.
  dlg.HandleMessage(MSG_OBS_DOWNLOADED, 0, 0);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "Download failed");
  dlg.HandleMessage(MSG_OBS_DOWNLOADED, 1, 0);
  EXPECT_EQ(host.shownDownloads, std::vector<int64_t>{0});
}

}  // namespace
