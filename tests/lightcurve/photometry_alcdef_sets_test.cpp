// Photometry sets and ALCDEF files: points made from data lines under the metadata switches, the
// position question of a metadata change, the refusals of an import, and the data lines written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lightcurve/alcdef_reader.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/photometry_dlg_test_host.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// The file's lines without their CR LF ends.
std::vector<std::string> AlcdefTestLines(const std::filesystem::path& path) {
  std::vector<std::string> lines = testsupport::ReadFileLines(path);
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

// Four blocks, each with one metadata switch the conversion of its data lines depends on.
constexpr const char* kAlcdefSwitchesFile =
    "STARTMETADATA\n"
    "OBJECTNUMBER=433\n"
    "OBJECTNAME=Eros\n"
    "OBJECTRA=12 3\n"
    "OBJECTDEC=+05 30\n"
    "EXPJD=START\n"
    "EXPOSURE=120\n"
    "MAGBAND=V\n"
    "ENDMETADATA\n"
    "DATA=2458495.500000|-0.500|0.004\n"
    "DATA=2458495.510000|0.000|0.005\n"
    "ENDDATA\n"
    "STARTMETADATA\n"
    "MPCCODE=V38\n"
    "EXPJD=END\n"
    "EXPOSURE=120\n"
    "LTCAPP=AVERAGE\n"
    "LTCDAYS=-0.0042\n"
    "ENDMETADATA\n"
    "DATA=2458495.600000|12.100|0.010\n"
    "ENDDATA\n"
    "STARTMETADATA\n"
    "MPCCODE=G96\n"
    "EXPJD=MID\n"
    "EXPOSURE=120\n"
    "DIFFERMAGS=TRUE\n"
    "DIFFZEROMAG=-99\n"
    "REDUCEDMAGS=POINT\n"
    "UCORMAG=-5.2\n"
    "ENDMETADATA\n"
    "DATA=2458495.700000|12.000|0.020\n"
    "ENDDATA\n"
    "STARTMETADATA\n"
    "DIFFERMAGS=TRUE\n"
    "DIFFZEROMAG=2.5\n"
    "ENDMETADATA\n"
    "DATA=2458495.800000|10.000|0.030\n"
    "ENDDATA\n";

struct AlcdefSetsHarness {
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox box;
  lctest::PhoDlgTestHost host;
  lctest::PhoDlgTestView view;
  std::unique_ptr<CPhotometryDlg> dlg;

  AlcdefSetsHarness() : dlg(std::make_unique<CPhotometryDlg>(host, (dir / "auto.pho").string())) {
    dlg->SetView(&view);
  }
  PHOTOMETRY_SET& Set(size_t i) { return *dlg->Sets().Sets().at(i); }
  PHOTOMETRY_ENTRY& Point(size_t set, size_t i) { return *Set(set).entries.at(i); }
  std::string Write(const std::string& name, const std::string& text) {
    testsupport::WriteBinaryFile(dir / name, text);
    return (dir / name).string();
  }
};

constexpr double kSecondsPerDay = 86400.0;

TEST(PhotometryAlcdefSets, DataLinesBecomePointsUnderTheBlockSwitches) {
  AlcdefSetsHarness h;
  ASSERT_TRUE(h.dlg->ImportAlcdef(h.Write("switches.txt", kAlcdefSwitchesFile), false));
  EXPECT_EQ(h.box.Count(), 0u);  // new sets have no positions yet: no question
  ASSERT_EQ(h.dlg->GetSetCount(), 4);
  EXPECT_EQ(h.dlg->GetCurrentSet(), &h.Set(0));
  EXPECT_EQ(h.view.rows.size(), 4u);

  // EXPJD START with 120 s: the point is the middle, 60 s after the line's date.
  const PHOTOMETRY_ENTRY& start = h.Point(0, 0);
  EXPECT_NEAR(start.jd, 2458495.5 + 60 / kSecondsPerDay, 1e-9);
  EXPECT_EQ(start.ltcValid, 0);
  EXPECT_DOUBLE_EQ(start.magMeasured, -0.5);
  EXPECT_DOUBLE_EQ(start.magUncertainty, 0.004);
  EXPECT_EQ(start.magAbsoluteValid, 0);
  EXPECT_STREQ(start.band, "V");
  // (2458495.5 - 2440587.5) days = 17908 days after 1970-01-01.
  EXPECT_NEAR(start.unixTime, 17908 * kSecondsPerDay + 60, 1e-4);
  EXPECT_STREQ(start.dateText, "2019-01-12 00:01:00.0Z");
  EXPECT_EQ(start.raDeg, 0);  // "12 3" is too short to be read
  EXPECT_DOUBLE_EQ(start.decDeg, 5.5);
  EXPECT_STREQ(start.raText, "12 3");
  EXPECT_STREQ(start.decText, "+05 30");
  EXPECT_EQ(start.observation, nullptr);
  EXPECT_STREQ(h.Set(0).metadata->mpcCode, "247");  // no MPCCODE key

  // EXPJD END and the light-time correction: jd is the uncorrected time.
  const PHOTOMETRY_ENTRY& end = h.Point(1, 0);
  EXPECT_EQ(end.ltcValid, 1);
  EXPECT_NEAR(end.jdLtc, 2458495.6 - 60 / kSecondsPerDay, 1e-9);
  EXPECT_NEAR(end.jd, end.jdLtc + 0.0042, 1e-9);
  EXPECT_STREQ(h.Set(1).metadata->mpcCode, "V38");

  // MID, a DIFFZEROMAG of -99 that counts as none, and reduced magnitudes.
  const PHOTOMETRY_ENTRY& reduced = h.Point(2, 0);
  EXPECT_NEAR(reduced.jd, 2458495.7, 1e-9);
  EXPECT_EQ(reduced.magAbsoluteValid, 1);
  EXPECT_NEAR(reduced.magAbsolute, 12.0, 1e-12);
  EXPECT_NEAR(reduced.magMeasured, 17.2, 1e-12);

  // A real zero point of differential magnitudes is added.
  EXPECT_NEAR(h.Point(3, 0).magMeasured, 12.5, 1e-12);
  EXPECT_STREQ(h.Set(3).metadata->mpcCode, "247");
}

TEST(PhotometryAlcdefSets, ExportWritesSignedDataLinesInListOrder) {
  AlcdefSetsHarness h;
  ASSERT_TRUE(h.dlg->ImportAlcdef(h.Write("switches.txt", kAlcdefSwitchesFile), false));
  h.Set(3).magOffset = 0.25;
  h.Point(3, 0).magOffset = -0.05;
  h.Point(3, 0).timeOffset = 0.5;
  h.view.panelPaths = {(h.dir / "out.txt").string()};
  ASSERT_TRUE(h.dlg->ExportAlcdef());
  EXPECT_EQ(h.view.panels, (std::vector<std::string>{"save txt Text files"}));

  AlcdefBlockList blocks;
  ASSERT_TRUE(ReadAlcdefFile((h.dir / "out.txt").string(), &blocks));
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_STREQ(blocks[3]->meta.mpcCode, "247");
  std::vector<std::string> data;
  for (const std::string& line : AlcdefTestLines(h.dir / "out.txt")) {
    if (line.rfind("DATA=", 0) == 0 || line == "ENDDATA") data.push_back(line);
  }
  // The exported date is the point's jd + time offset; the magnitude carries both offsets.
  EXPECT_EQ(data, (std::vector<std::string>{"DATA=2458495.500694|-0.500|+0.004", "DATA=2458495.510694|+0.000|+0.005",
                                            "ENDDATA", "DATA=2458495.603506|+12.100|+0.010", "ENDDATA",
                                            "DATA=2458495.700000|+17.200|+0.020", "ENDDATA",
                                            "DATA=2458496.300000|+12.700|+0.030", "ENDDATA"}));
  const std::string bytes = testsupport::ReadBinaryFile(h.dir / "out.txt");
  EXPECT_NE(bytes.find("DATA=2458495.500694|-0.500|+0.004\r\n"), std::string::npos);
}

TEST(PhotometryAlcdefSets, ImportRefusalsLeaveTheSetsAndAppendAddsAfterThem) {
  AlcdefSetsHarness h;
  const std::string good = h.Write("switches.txt", kAlcdefSwitchesFile);
  ASSERT_TRUE(h.dlg->ImportAlcdef(good, false));
  PHOTOMETRY_SET* first = &h.Set(0);

  EXPECT_FALSE(h.dlg->ImportAlcdef((h.dir / "missing.txt").string(), false));
  EXPECT_EQ(h.box.LastAlert(), "Error: Unable to open file for reading.");
  EXPECT_FALSE(h.dlg->ImportAlcdef(h.Write("empty.txt", "COMMENT=nothing here\n"), false));
  EXPECT_EQ(h.box.LastAlert(), "Error: No lightcurve blocks identified in the specified file.");
  ASSERT_EQ(h.dlg->GetSetCount(), 4);
  EXPECT_EQ(&h.Set(0), first);

  // The menu's import appends.
  h.view.panelPaths = {good};
  h.dlg->ImportAlcdefFromMenu();
  EXPECT_EQ(h.view.panels, (std::vector<std::string>{"open txt Text files"}));
  EXPECT_EQ(h.dlg->GetSetCount(), 8);
  EXPECT_EQ(&h.Set(0), first);
  // Without append the file's sets replace the others.
  ASSERT_TRUE(h.dlg->ImportAlcdef(good, false));
  EXPECT_EQ(h.dlg->GetSetCount(), 4);
}

// A set whose points have the position of OBJECTRA "10 00.0" and OBJECTDEC "+20 00".
struct PositionedSet {
  ALCDEF_METADATA moved{};
  PHOTOMETRY_SET* set = nullptr;
};

PositionedSet MakePositionedSet(AlcdefSetsHarness& h) {
  ALCDEF_METADATA old{};
  std::strcpy(old.objectRa, "10 00.0");
  std::strcpy(old.objectDec, "+20 00");
  std::strcpy(old.objectName, "Old");
  ALCDEF_BLOCK block;
  block.meta = old;
  block.points = {{2458495.5, 12.0, 0.01}, {2458495.6, 12.1, 0.01}};
  h.dlg->AddSetFromAlcdefBlock(block);
  PositionedSet out;
  out.set = h.dlg->Sets().Sets().back().get();
  out.moved = old;
  std::strcpy(out.moved.objectRa, "12 30.0");
  std::strcpy(out.moved.objectDec, "-05 30.0");
  std::strcpy(out.moved.objectName, "New");
  return out;
}

TEST(PhotometryAlcdefSets, AMovedObjectAsksBeforeItRewritesThePointPositions) {
  AlcdefSetsHarness h;
  PositionedSet p = MakePositionedSet(h);
  // (10 + 0/60) / 24 x 360 = 150; 20.
  EXPECT_DOUBLE_EQ(p.set->entries[0]->raDeg, 150.0);
  EXPECT_DOUBLE_EQ(p.set->entries[0]->decDeg, 20.0);
  ASSERT_EQ(h.box.Count(), 0u);

  h.box.QueueAnswers({1});  // "No"
  h.dlg->ApplyMetadata(*p.set, p.moved, false);
  ASSERT_EQ(h.box.Count(), 1u);
  const MessageBoxRequest question = h.box.Alerts()[0].request;
  EXPECT_EQ(question.caption, "Warning");
  EXPECT_EQ(question.text,
            "ObjectRA and/or ObjectDec have been changed.\r\nThis will modify the RA/Dec of every observation in the "
            "selected photometry set(s).\r\nAre you sure?");
  EXPECT_EQ(question.style, MessageBoxStyle::kYesNo);
  EXPECT_STREQ(p.set->metadata->objectName, "New");  // the metadata is replaced all the same
  EXPECT_STREQ(p.set->metadata->objectRa, "12 30.0");
  EXPECT_DOUBLE_EQ(p.set->entries[1]->raDeg, 150.0);
  EXPECT_STREQ(p.set->entries[1]->raText, "10 00.0");

  // Restoring the old position and answering "Yes" to the move again rewrites the points.
  std::strcpy(p.moved.objectRa, "12 31.5");
  h.box.QueueAnswers({0});
  h.dlg->ApplyMetadata(*p.set, p.moved, false);
  ASSERT_EQ(h.box.Count(), 2u);
  // (12 + 31.5/60) / 24 x 360 = 187.875; -(5 + 30/60) = -5.5.
  for (const PhotometryEntryPtr& e : p.set->entries) {
    EXPECT_DOUBLE_EQ(e->raDeg, 187.875);
    EXPECT_DOUBLE_EQ(e->decDeg, -5.5);
    EXPECT_STREQ(e->raText, "12 31.5");
    EXPECT_STREQ(e->decText, "-05 30.0");
  }
  // The same position again asks nothing.
  h.dlg->ApplyMetadata(*p.set, p.moved, false);
  EXPECT_EQ(h.box.Count(), 2u);
}

TEST(PhotometryAlcdefSets, PartialMetadataTakesOnlyTheObserverAndSiteFields) {
  AlcdefSetsHarness h;
  PositionedSet p = MakePositionedSet(h);
  ALCDEF_METADATA site{};
  std::strcpy(site.contactName, "J. Doe");
  std::strcpy(site.contactInfo, "[jd@example.org]");
  std::strcpy(site.mpcCode, "H06");
  std::strcpy(site.facility, "Home");
  std::strcpy(site.observers, "OBSERVERS=J. Doe");
  std::strcpy(site.comment, "COMMENT=clear");
  std::strcpy(site.objectName, "Ignored");
  std::strcpy(site.objectRa, "01 00.0");
  site.obsLatitude = 32.9;
  site.obsLongitude = -105.5;
  site.allowSharing = 1;
  site.submitPds = 1;
  site.revisedData = 1;
  site.exposure = 99;
  h.dlg->ApplyMetadataToAll(site, true);
  const ALCDEF_METADATA& m = *p.set->metadata;
  EXPECT_STREQ(m.contactName, "J. Doe");
  EXPECT_STREQ(m.contactInfo, "[jd@example.org]");
  EXPECT_STREQ(m.mpcCode, "H06");
  EXPECT_STREQ(m.facility, "Home");
  EXPECT_STREQ(m.observers, "OBSERVERS=J. Doe");
  EXPECT_STREQ(m.comment, "COMMENT=clear");
  EXPECT_EQ(m.obsLatitude, 32.9);
  EXPECT_EQ(m.obsLongitude, -105.5);
  EXPECT_EQ(m.allowSharing, 1);
  EXPECT_EQ(m.submitPds, 1);
  EXPECT_EQ(m.revisedData, 1);
  EXPECT_STREQ(m.objectName, "Old");
  EXPECT_STREQ(m.objectRa, "10 00.0");
  EXPECT_EQ(m.exposure, 0);
  EXPECT_EQ(h.box.Count(), 0u);
}

TEST(PhotometryAlcdefSets, PositionTextsAreReadByCharacterPlaces) {
  // RA: hours in characters 1-2, minutes from character 4, (h + m/60) x 15; at least 5 characters.
  // Dec: sign in character 1, degrees in 2-3, minutes from 5; at least 6 characters.
  struct Case {
    const char* text;
    double ra;
    double dec;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"12 3", 0, 0},
      {"06 00", 90, 0},
      {"18 30.0", 277.5, 8},  // as a Dec: "8 " degrees, "0.0" minutes
      {"+00 30.0", 7.5, 0.5},   // as an RA: "+0" hours, " 30.0" minutes
      {"-00 30.0", 7.5, -0.5},  // the sign alone makes a Dec below one degree negative
      {"-12 30", 337.5, -12.5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ParseObjectRA(c.text), c.ra) << c.text;
    EXPECT_DOUBLE_EQ(ParseObjectDec(c.text), c.dec) << c.text;
  }
}

TEST(PhotometryAlcdefSets, TheExportFormWantsAFirstSetWithMetadata) {
  AlcdefSetsHarness h;
  h.dlg->OpenAlcdefExport();
  EXPECT_EQ(h.box.LastAlert(), "Error: No sets to be exported.");
  h.dlg->AddNewSet();
  h.Set(0).hasMetadata = 0;
  h.dlg->OpenAlcdefExport();
  EXPECT_EQ(h.box.LastAlert(), "Error: First set is invalid.");
  EXPECT_TRUE(h.host.shownWindows.empty());
  h.Set(0).hasMetadata = 1;
  h.dlg->OpenAlcdefExport();
  EXPECT_EQ(h.host.shownWindows, (std::vector<std::string>{"WndALCDEFExport"}));

  // An export file that cannot be written.
  h.view.panelPaths = {(h.dir / "no_such_folder" / "out.txt").string()};
  EXPECT_FALSE(h.dlg->ExportAlcdef());
  EXPECT_EQ(h.box.LastAlert(),
            "Error: Unable to open file for writing.\r\nMake sure that it is not open in another program.");
  EXPECT_TRUE(h.dlg->ExportAlcdef());  // cancelled: nothing written, true
}

}  // namespace

namespace {

TEST(PhotometryAlcdefSets, CompStarsOfABlockComeFromItsFirstPointsObservation) {
  AlcdefSetsHarness h;
  CatalogStarList stars(1);
  stars[0].ra = 150;
  stars[0].dec = 20;
  stars[0].magnitude = 12.5;
  h.dlg->AddNewSet();
  PHOTOMETRY_SET& measured = h.Set(0);
  PhotometryEntryPtr point = NewPhotometryEntry();
  point->observation = new OBSERVATION_ENTRY{};
  point->observation->refStars = new CatalogStarList(stars);
  measured.entries.push_back(std::move(point));
  EXPECT_EQ(CPhotometryDlg::GetSetCompStars(measured), measured.entries[0]->observation->refStars);
  h.dlg->AddNewSet();
  h.Set(1).entries.push_back(NewPhotometryEntry());  // a point without observation
  EXPECT_EQ(CPhotometryDlg::GetSetCompStars(h.Set(1)), nullptr);

  ASSERT_TRUE(h.dlg->ExportAlcdefToPath((h.dir / "comp.txt").string()));
  std::vector<size_t> compMagLines;  // COMPMAG lines per block
  for (const std::string& line : AlcdefTestLines(h.dir / "comp.txt")) {
    if (line == "STARTMETADATA") compMagLines.push_back(0);
    if (line.rfind("COMPMAG1=", 0) == 0) {
      ++compMagLines.back();
      EXPECT_EQ(line, "COMPMAG1=+12.500");
    }
  }
  EXPECT_EQ(compMagLines, (std::vector<size_t>{1, 0}));
}

}  // namespace
