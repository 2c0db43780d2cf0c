// The observations window's logic: its rows (numbers, motion from the previous row, the empty
// magnitude), deleting and resetting, the auto-reset switch in "obs_dlg.dat" against hand-written
// bytes, and adding the rows to the observation list under the confirmed designation.
#include "reports/observations_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "core/app_data_paths.h"
#include "image/img_data.h"
#include "report_fixtures.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_host.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"

namespace {

using reporttest::Entry;
using reporttest::March5;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Stands in for the application around the window: each override answers from the public fields,
// which a test sets before it acts, and the calls of interest are recorded for checking
// afterwards.
class ScriptedObservationsHost : public ObservationsHost {
 public:
  // Records the proposal before looking at confirm, so a cancelled dialog leaves its trace too. On
  // confirmation only trkSub is changed; the caller's buffer has to hold the 8 bytes of "MY00001"
  // with its terminator.
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool) override {
    proposed = std::string(permID) + "/" + provID + "/" + trkSub;
    if (!confirm) return false;
    std::strcpy(trkSub, "MY00001");
    return true;
  }
  // The number comes in parentheses and both texts carry blanks. Since the label dialog is
  // expected to be offered "433/Eros/", the window has to strip them in between.
  bool GetNavigatorKnownObject(std::string* number, std::string* name) override {
    if (!navigatorMatch) return false;
    *number = "  (433)";
    *name = "Eros  ";
    return true;
  }
  CObsListADESDlg* ShowObsListADES() override { return list; }
  void ShowObservationInViewer(const OBSERVATION_ENTRY& observation) override { shown.push_back(observation.frameFirst); }
  // The call is recorded even with viewerOpen false, in the form "3:433/Eros/MY00001": the count
  // of observations, then the three designations.
  bool ListInViewerOverlay(const std::vector<const OBSERVATION_ENTRY*>& observations, const char* permID,
                           const char* provID, const char* trkSub) override {
    overlaid.push_back(std::to_string(observations.size()) + ":" + permID + "/" + provID + "/" + trkSub);
    return viewerOpen;
  }
  std::vector<std::string> overlaid;
  bool viewerOpen = true;
  // An index outside the list gives null, so clearing images is enough to make both ends of a
  // measurement unavailable.
  const CImgData* GetImage(int index) override {
    return index >= 0 && index < static_cast<int>(images.size()) ? images[index] : nullptr;
  }
  const StarCatalog* GetStarCatalog() override { return catalog; }
  double GetApertureRadius() override { return 4.0; }
  std::vector<const CImgData*> images;
  const StarCatalog* catalog = nullptr;

  std::vector<int> shown;  // first frames of the observations shown in the viewer
  bool confirm = true;
  bool navigatorMatch = false;
  // Borrowed from the fixture, which sets it in SetUp; null until then.
  CObsListADESDlg* list = nullptr;
  std::string proposed;
};

// The minutes serve as frame number as well: 10 gives frames 10 to 12. With Dec 0 a difference in
// RA is the true angle on the sky, without a cosine factor.
OBSERVATION_ENTRY Measured(double minutes, double raDeg, double mag) {
  OBSERVATION_ENTRY e = Entry("", March5(1, 0, 0) + minutes * 60, mag);
  e.ra = raDeg;
  e.dec = 0;
  e.frameFirst = static_cast<int>(minutes);
  e.frameLast = static_cast<int>(minutes) + 2;
  return e;
}

class ObservationsDlgTest : public ::testing::Test {
 protected:
  // The host is attached before the rows go in. Row 1 moves 10" in 10 minutes (1"/min) and row 2
  // another 20" in 10 minutes (2"/min); the different speeds show which row a motion was computed
  // from.
  void SetUp() override {
    host_.list = &list_;
    dlg_.SetHost(&host_);
    dlg_.AppendObservation(Measured(0, 150.0, 17.2));
    dlg_.AppendObservation(Measured(10, 150.0 + 1.0 / 360, 0));  // 10" in 10 min, due east
    dlg_.AppendObservation(Measured(20, 150.0 + 3.0 / 360, 17.4));
  }
  // Columns used by the tests: 0 is the row number, 1 and 2 the first and last frame, 6 the
  // magnitude, 7 the speed; 7 and 8 are dashes without a previous row.
  std::vector<std::string> Cells(int row) const { return ObservationsRowCells(dlg_.GetRows()[row]); }

  reporttest::ControllerEnvironment env_;
  testsupport::RecordingMessageBox boxes_;
  // Declared before dlg_, as is list_, so both are destroyed after the dialog that was given a
  // pointer to the host.
  ScriptedObservationsHost host_;
  CObsListADESDlg list_;
  CObservationsDlg dlg_;
};

TEST_F(ObservationsDlgTest, RowsShowNumbersMotionAndTheEmptyMagnitude) {
  ASSERT_EQ(dlg_.GetRows().size(), 3u);
  const std::vector<std::string> first = Cells(0);
  EXPECT_EQ(first[0], "0");
  EXPECT_EQ(first[1], "0");
  EXPECT_EQ(first[2], "2");
  EXPECT_EQ(first[6], "17.20");
  EXPECT_EQ(first[7], "---");
  EXPECT_EQ(first[8], "---");
  const std::vector<std::string> second = Cells(1);
  EXPECT_EQ(second[6], "---") << "a magnitude of exactly 0";
  // 10" over 10 minutes is 1"/min, and motion due east is position angle 90.
  EXPECT_NEAR(dlg_.GetRows()[1].speed, 1.0, 1e-4);
  EXPECT_NEAR(dlg_.GetRows()[1].pa, 90.0, 1e-3);
  EXPECT_EQ(second[7].substr(0, 5), "1.000");
}

TEST_F(ObservationsDlgTest, TheCurrentObservationGoesToTheViewer) {
  // Index 3 equals the row count and is the first one past the end. The good indexes 2 and 0 show
  // frames 20 and 0; the two bad ones must add nothing after them.
  for (const int index : {2, 0, 3, -1}) {
    dlg_.SetCurrentIndex(index);
    dlg_.ShowObservation();
  }
  EXPECT_EQ(host_.shown, (std::vector<int>{20, 0})) << "indexes outside the list show nothing";
}

TEST_F(ObservationsDlgTest, DeletingTheSecondRowRenumbersAndRecomputesTheThird) {
  dlg_.DeleteSelected({1});
  ASSERT_EQ(dlg_.GetRows().size(), 2u);
  EXPECT_EQ(Cells(1)[0], "1");
  // Before the deletion this row had 2"/min, 20" in 10 minutes from the removed row, so a motion
  // that was not recomputed would show here.
  EXPECT_NEAR(dlg_.GetRows()[1].speed, 1.5, 1e-4) << "30\" over 20 minutes from the first row";
  dlg_.ResetList();
  EXPECT_TRUE(dlg_.GetRows().empty());
  EXPECT_TRUE(dlg_.GetObservations().empty());
}

TEST_F(ObservationsDlgTest, AutoResetSwitchLivesInItsFile) {
  const std::string path = BuildSettingsFilePath(kObsDlgSettingsFileName, false);
  EXPECT_TRUE(dlg_.GetAutoReset()) << "on without a file";
  dlg_.ToggleAutoReset();
  // Each toggle writes the file at once: a little-endian 32-bit version word, 0x0001FFFF, then one
  // byte for the switch.
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x00, 0x00}));
  dlg_.ToggleAutoReset();
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x00, 0x01}));

  WriteBytes(path, {0xFF, 0xFF, 0x01, 0x00, 0x00});
  // A new dialog is built for each check, because dlg_ holds the value of its own toggles and
  // would not show what the file says.
  EXPECT_FALSE(CObservationsDlg().GetAutoReset());
  WriteBytes(path, {0xFE, 0xFF, 0x01, 0x00, 0x00});
  EXPECT_TRUE(CObservationsDlg().GetAutoReset()) << "another version word leaves the default";
}

// Auto-reset is on because no settings file exists yet. The match goes to the label dialog as a
// proposal, its answer is set on the entries, and known becomes 1; the list's entries must outlive
// the emptied window.
TEST_F(ObservationsDlgTest, AddToListWithAutoResetEmptiesTheWindow) {
  host_.navigatorMatch = true;
  ASSERT_TRUE(dlg_.AddToADESList());
  EXPECT_EQ(host_.proposed, "433/Eros/");
  ASSERT_EQ(list_.GetEntries().size(), 3u);
  for (const auto& e : list_.GetEntries()) {
    EXPECT_STREQ(e->permID, "433");
    EXPECT_STREQ(e->trkSub, "MY00001");
    EXPECT_EQ(e->known, 1);
  }
  EXPECT_TRUE(dlg_.GetObservations().empty());
  EXPECT_EQ(host_.overlaid, (std::vector<std::string>{"3:433/Eros/MY00001"})) << "the viewer's overlay lists them";
}

// The label dialog is confirmed here, so a new trkSub is already known when the viewer refuses. A
// failed add must not leave that name on the window's records.
TEST_F(ObservationsDlgTest, WithoutTheViewerNothingIsAdded) {
  host_.viewerOpen = false;
  EXPECT_FALSE(dlg_.AddToADESList());
  EXPECT_TRUE(list_.GetEntries().empty());
  ASSERT_EQ(dlg_.GetObservations().size(), 3u);
  EXPECT_STREQ(dlg_.GetObservations()[0]->trkSub, "") << "the records keep their texts";
}

TEST_F(ObservationsDlgTest, AddToListWithoutAutoResetKeepsRowsWithTheNewName) {
  // Turns the switch off, as it starts on. Without a navigator match all three proposed texts are
  // empty, which gives "//", and known stays 0.
  dlg_.ToggleAutoReset();
  ASSERT_TRUE(dlg_.AddToADESList());
  EXPECT_EQ(host_.proposed, "//");
  ASSERT_EQ(dlg_.GetObservations().size(), 3u);
  for (const auto& e : dlg_.GetObservations()) EXPECT_STREQ(e->trkSub, "MY00001");
  EXPECT_EQ(list_.GetEntries()[0]->known, 0);
}

TEST_F(ObservationsDlgTest, CancelOrAnEmptyWindowAddsNothing) {
  host_.confirm = false;
  EXPECT_FALSE(dlg_.AddToADESList());
  EXPECT_TRUE(list_.GetEntries().empty());
  EXPECT_EQ(dlg_.GetObservations().size(), 3u);
  dlg_.ResetList();
  EXPECT_FALSE(dlg_.AddToADESList());
  // One alert after both attempts: cancelling is silent and only the empty window is reported.
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "No observations to be added");
}

// Two frames 60 s apart with 30 s and 40 s exposures and a Gaia DR2 catalogue; a measurement
// over both.
class AddObservationTest : public ObservationsDlgTest {
 protected:
  // The base SetUp attaches the host; its three rows are then dropped so that each test starts
  // with an empty window. The image order in host_.images has to agree with firstIndex 0 and
  // lastIndex 1.
  void SetUp() override {
    ObservationsDlgTest::SetUp();
    dlg_.ResetList();
    first_.SetTimeStamp(1000, 30);
    last_.SetTimeStamp(1060, 40);
    catalog_.SetSettings(testsupport::CatalogTestSettings(kCatalogKindGaiaDR2, false));
    host_.images = {&first_, &last_};
    host_.catalog = &catalog_;
    stars_.resize(2);
    stars_[1].ra = 150.25;
    m_.firstImage = &first_;
    m_.lastImage = &last_;
    m_.stars = &stars_;
    m_.firstIndex = 0;
    m_.lastIndex = 1;
    m_.motionX0 = 30;
    m_.motionY0 = -40;
    m_.motionX1 = 31;
    m_.motionY1 = -41;
    m_.x = 100.25;
    m_.y = 200.5;
    m_.ra = 150.5;  // 10h 02m
    m_.dec = -5.25;
    m_.rmsRA = 0.2;
    m_.astrometryCount = 17;
    m_.mag = 18.4;
    m_.flux = 2500;
  }
  CImgData first_, last_;
  StarCatalog catalog_{nullptr};
  CatalogStarList stars_;
  MEASURED_OBSERVATION m_;
};

TEST_F(AddObservationTest, AMeasurementBecomesTheLastRow) {
  m_.alongObject = true;
  ASSERT_TRUE(dlg_.AddObservation(m_, nullptr));
  // Added twice so that the numbering shows: the second row must carry obs 1.
  ASSERT_TRUE(dlg_.AddObservation(m_, nullptr));
  ASSERT_EQ(dlg_.GetRows().size(), 2u);
  const OBSERVATION_ENTRY& e = *dlg_.GetObservations().back();
  EXPECT_STREQ(e.raText, "10 02 00.00");
  EXPECT_STREQ(e.decText, "-05 15 00.0");
  EXPECT_EQ(e.motionY1, -41);
  EXPECT_EQ(e.x, 100.25);
  EXPECT_EQ(e.exposureFirst, 30);
  EXPECT_EQ(e.exposureLast, 40);
  EXPECT_EQ(e.timeFirst, 1000);
  EXPECT_EQ(e.timeLast, 1060);
  EXPECT_EQ(e.astrometryCount, 17);
  EXPECT_EQ(e.flux, 2500);
  EXPECT_EQ(e.flags, OBS_FLAG_POSITION_FROM_EPHEMERIS);
  EXPECT_EQ(e.known, 0);
  EXPECT_EQ(e.catalogCode, 100 + kCatalogKindGaiaDR2);
  ASSERT_NE(e.refStars, nullptr);
  ASSERT_EQ(e.refStars->size(), 2u);
  EXPECT_EQ((*e.refStars)[1].ra, 150.25);
  // The measurement points at the fixture's own vector, so an entry sharing it would depend on a
  // list it does not own.
  EXPECT_NE(e.refStars, &stars_) << "a copy";
  EXPECT_EQ(dlg_.GetRows()[1].obs, 1);
  EXPECT_EQ(ObservationsRowCells(dlg_.GetRows()[1])[6], "18.40");
}

TEST_F(AddObservationTest, TimeKindsTakeTheTimesFromOneImage) {
  struct Case {
    // Kind 0 keeps both stamps. Kind 1 uses the first image's 1000 less half of each exposure, 985
    // and 980; kind 2 the last image's 1060 plus half of each, 1075 and 1080. Each end keeps its
    // own exposure, 30 s or 40 s.
    int kind;
    double timeFirst, timeLast;
  } cases[] = {{0, 1000, 1060}, {1, 1000 - 15, 1000 - 20}, {2, 1060 + 15, 1060 + 20}};
  for (const Case& c : cases) {
    m_.timeKind = c.kind;
    OBSERVATION_ENTRY slot{};
    ASSERT_TRUE(dlg_.AddObservation(m_, &slot));
    EXPECT_EQ(slot.timeFirst, c.timeFirst) << c.kind;
    EXPECT_EQ(slot.timeLast, c.timeLast) << c.kind;
    EXPECT_EQ(slot.timeKind, c.kind);
    // The result slot owns the copied stars, and the caller has to release them; this runs once
    // per kind.
    delete slot.refStars;
  }
  EXPECT_TRUE(dlg_.GetObservations().empty()) << "a result slot keeps the window as it was";
}

TEST_F(AddObservationTest, WithoutImagesOrCatalogueSettingsTheMeasurementIsDropped) {
  host_.images.clear();
  EXPECT_FALSE(dlg_.AddObservation(m_, nullptr));
  // The images are put back first, so the second refusal can only come from the default catalogue
  // settings.
  host_.images = {&first_, &last_};
  catalog_.SetSettings(SETTINGS_STARCATALOG{});
  EXPECT_FALSE(dlg_.AddObservation(m_, nullptr));
  EXPECT_TRUE(dlg_.GetObservations().empty());
}

}  // namespace
