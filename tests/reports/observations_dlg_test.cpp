// The observations window's logic: its rows (numbers, motion from the previous row, the empty
// magnitude), deleting and resetting, the auto-reset switch in "obs_dlg.dat" against hand-written
// bytes, and adding the rows to the observation list under the confirmed designation.
#include "reports/observations_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "report_fixtures.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_host.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"

namespace {

using reporttest::Entry;
using reporttest::March5;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class ScriptedObservationsHost : public ObservationsHost {
 public:
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool) override {
    proposed = std::string(permID) + "/" + provID + "/" + trkSub;
    if (!confirm) return false;
    std::strcpy(trkSub, "MY00001");
    return true;
  }
  bool GetNavigatorKnownObject(std::string* number, std::string* name) override {
    if (!navigatorMatch) return false;
    *number = "  (433)";
    *name = "Eros  ";
    return true;
  }
  CObsListADESDlg* ShowObsListADES() override { return list; }

  bool confirm = true;
  bool navigatorMatch = false;
  CObsListADESDlg* list = nullptr;
  std::string proposed;
};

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
  void SetUp() override {
    host_.list = &list_;
    dlg_.SetHost(&host_);
    dlg_.AppendObservation(Measured(0, 150.0, 17.2));
    dlg_.AppendObservation(Measured(10, 150.0 + 1.0 / 360, 0));  // 10" in 10 min, due east
    dlg_.AppendObservation(Measured(20, 150.0 + 3.0 / 360, 17.4));
  }
  std::vector<std::string> Cells(int row) const { return ObservationsRowCells(dlg_.GetRows()[row]); }

  reporttest::ControllerEnvironment env_;
  testsupport::RecordingMessageBox boxes_;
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
  EXPECT_NEAR(dlg_.GetRows()[1].speed, 1.0, 1e-4);
  EXPECT_NEAR(dlg_.GetRows()[1].pa, 90.0, 1e-3);
  EXPECT_EQ(second[7].substr(0, 5), "1.000");
}

TEST_F(ObservationsDlgTest, DeletingTheSecondRowRenumbersAndRecomputesTheThird) {
  dlg_.DeleteSelected({1});
  ASSERT_EQ(dlg_.GetRows().size(), 2u);
  EXPECT_EQ(Cells(1)[0], "1");
  EXPECT_NEAR(dlg_.GetRows()[1].speed, 1.5, 1e-4) << "30\" over 20 minutes from the first row";
  dlg_.ResetList();
  EXPECT_TRUE(dlg_.GetRows().empty());
  EXPECT_TRUE(dlg_.GetObservations().empty());
}

TEST_F(ObservationsDlgTest, AutoResetSwitchLivesInItsFile) {
  const std::string path = BuildSettingsFilePath(kObsDlgSettingsFileName, false);
  EXPECT_TRUE(dlg_.GetAutoReset()) << "on without a file";
  dlg_.ToggleAutoReset();
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x00, 0x00}));
  dlg_.ToggleAutoReset();
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x00, 0x01}));

  WriteBytes(path, {0xFF, 0xFF, 0x01, 0x00, 0x00});
  EXPECT_FALSE(CObservationsDlg().GetAutoReset());
  WriteBytes(path, {0xFE, 0xFF, 0x01, 0x00, 0x00});
  EXPECT_TRUE(CObservationsDlg().GetAutoReset()) << "another version word leaves the default";
}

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
}

TEST_F(ObservationsDlgTest, AddToListWithoutAutoResetKeepsRowsWithTheNewName) {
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
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "No observations to be added");
}

}  // namespace
