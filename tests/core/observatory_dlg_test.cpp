#include "core/observatory_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/file_utils.h"
#include "core/observatory_profiles.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

class ObservatoryDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetObservatoryChangedHook([this] { ++changes_; });
  }
  void TearDown() override { SetObservatoryChangedHook(nullptr); }

  // A saved list of profiles with these identities, labelled "P<id>", loaded into dlg_.
  void LoadListOf(std::initializer_list<int> ids, int active) {
    SETTINGS_OBSERVATORY list;
    for (int id : ids) {
      OBSERVATORY_INFO info;
      InitObservatoryInfo(info);
      const std::string label = "P" + std::to_string(id);
      CopyTextBounded(info.label, label.c_str(), sizeof info.label);
      AddObservatoryToList(list, info);
    }
    list.active_observatory = active;
    ASSERT_TRUE(SaveObservatoryList(list));
    ASSERT_TRUE(dlg_.Load());
  }
  std::vector<int> IdsIn(const SETTINGS_OBSERVATORY& list) {
    std::vector<int> ids;
    for (const auto& p : list.profiles) ids.push_back(p->unique_id);
    return ids;
  }
  static SETTINGS_OBSERVATORY Stored() {
    SETTINGS_OBSERVATORY list;
    LoadObservatoryList(list);
    return list;
  }
  static bool FileExists() { return std::filesystem::exists(ObservatoryListPath()); }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  CObservatoryDlg dlg_;
  int changes_ = 0;
};

TEST_F(ObservatoryDlgTest, RemoveChoosesTheNextActiveProfile) {
  struct Case {
    const char* what;
    std::initializer_list<int> ids;
    int active;
    std::vector<int> rows;
    std::vector<int> left;
    int activeAfter;
    const char* activeLabel;
  };
  const Case cases[] = {
      {"active second of four", {1000, 1001, 1002, 1003}, 1001, {1}, {1000, 1002, 1003}, 1000, "P1000"},
      {"active first of three", {1000, 1001, 1002}, 1000, {0}, {1001, 1002}, 1001, "P1001"},
      {"an inactive one", {1000, 1001, 1002}, 1002, {0}, {1001, 1002}, 1002, "P1002"},
      {"active among two, nearest before the last", {1000, 1001, 1002, 1003}, 1003, {1, 3}, {1000, 1002}, 1002,
       "P1002"},
      {"all", {1000, 1001, 1002}, 1001, {0, 1, 2}, {}, -1, "none"},
      {"nothing selected", {1000, 1001}, 1001, {}, {1000, 1001}, 1001, "P1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadListOf(c.ids, c.active);
    std::filesystem::remove(ObservatoryListPath());
    const int changesBefore = changes_;
    dlg_.Remove(c.rows);
    EXPECT_EQ(IdsIn(dlg_.GetSettings()), c.left);
    EXPECT_EQ(dlg_.GetSettings().active_observatory, c.activeAfter);
    EXPECT_EQ(dlg_.ActiveLabel(), c.activeLabel);
    const SETTINGS_OBSERVATORY stored = Stored();
    EXPECT_EQ(IdsIn(stored), c.left) << "saved at once";
    EXPECT_EQ(stored.active_observatory, c.activeAfter);
    EXPECT_EQ(changes_, changesBefore + 1) << "the change is announced";
  }
  EXPECT_EQ(alerts_.Count(), 0u) << "removing asks nothing";
}

TEST_F(ObservatoryDlgTest, MakeActiveNeedsASelection) {
  LoadListOf({1000, 1001, 1002}, 1000);
  EXPECT_FALSE(dlg_.MakeActive({}));
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "No items selected.");
  EXPECT_EQ(changes_, 0);

  EXPECT_TRUE(dlg_.MakeActive({2, 1}));
  EXPECT_EQ(dlg_.GetSettings().active_observatory, 1002) << "the first selected row";
  EXPECT_EQ(Stored().active_observatory, 1002);
  EXPECT_EQ(changes_, 1);
  const auto rows = dlg_.BuildRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(dlg_.IsActiveRow(rows[0]));
  EXPECT_TRUE(dlg_.IsActiveRow(rows[2]));
}

TEST_F(ObservatoryDlgTest, TableRowsShowTheProfiles) {
  LoadListOf({1000, 1001}, 1000);
  OBSERVATORY_INFO& second = *dlg_.GetSettings().profiles[1];
  CopyTextBounded(second.mpc_code, "Z99", sizeof second.mpc_code);
  CopyTextBounded(second.telescope_focal_ratio, "f/4", sizeof second.telescope_focal_ratio);
  second.telescope_aperture = 0.25;
  second.date_obs_reference = 2;
  second.enable_date_obs_offset = true;
  second.date_obs_offset = -1.257;
  const auto rows = dlg_.BuildRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].profile, &second);
  EXPECT_EQ(second.row_index, 1);
  EXPECT_EQ(rows[1].id, 1001);
  EXPECT_EQ(rows[1].code, "Z99");
  EXPECT_EQ(rows[1].label, "P1001");
  EXPECT_EQ(rows[1].telescope, "0.25-m f/4 reflector");
  EXPECT_EQ(rows[1].timeReference, "End of Exposure");
  EXPECT_EQ(rows[1].timeOffset, "-1.26");
  EXPECT_EQ(rows[0].timeOffset, "none");
}

TEST_F(ObservatoryDlgTest, MovesWrapAtTheEndsAndKeepTheSelection) {
  struct Case {
    const char* what;
    std::vector<int> rows;
    bool up;
    std::vector<int> order;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {"top row up", {0}, true, {1001, 1002, 1003, 1000}, {3}},
      {"bottom row down", {3}, false, {1003, 1000, 1001, 1002}, {0}},
      {"two rows up", {1, 2}, true, {1001, 1002, 1000, 1003}, {0, 1}},
      {"two rows down", {1, 2}, false, {1000, 1003, 1001, 1002}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadListOf({1000, 1001, 1002, 1003}, 1000);
    EXPECT_EQ(dlg_.MoveSelected(c.rows, c.up), c.selected);
    EXPECT_EQ(IdsIn(dlg_.GetSettings()), c.order);
  }
  EXPECT_TRUE(dlg_.MoveSelected({}, true).empty());
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "No items selected.");
  EXPECT_EQ(changes_, 0) << "reordering is not announced";
}

TEST_F(ObservatoryDlgTest, ARunOfMovesIsSavedOnceShortlyAfter) {
  LoadListOf({1000, 1001, 1002}, 1000);
  std::filesystem::remove(ObservatoryListPath());
  std::vector<int> selected = {0};
  for (int i = 0; i < 3; ++i) selected = dlg_.MoveSelected(selected, true);
  EXPECT_EQ(selected, std::vector<int>{0}) << "three moves up bring the row round";
  EXPECT_FALSE(FileExists()) << "no save while moves are coming";
  EXPECT_TRUE(dlg_.IsSavePending());
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([] { return FileExists(); }, 5));
  EXPECT_EQ(IdsIn(Stored()), (std::vector<int>{1000, 1001, 1002}));
  std::filesystem::remove(ObservatoryListPath());
  platform::DefaultPlainLoop().RunFor(0.3);
  EXPECT_FALSE(FileExists()) << "the run was saved once";
}

TEST_F(ObservatoryDlgTest, ClosingWithASavePendingSavesTheOrder) {
  LoadListOf({1000, 1001}, 1000);
  {
    CObservatoryDlg dlg;
    ASSERT_TRUE(dlg.Load());
    dlg.MoveSelected({1}, true);
  }
  EXPECT_EQ(IdsIn(Stored()), (std::vector<int>{1001, 1000}));
}

// Sheets that record what they were shown and answer as scripted.
class ScriptedObservatorySheets : public ObservatorySheetRunner {
 public:
  int RunSiteSheet(OBSERVATORY_INFO& record) override {
    siteShown.push_back(record);
    if (site) site(record);
    return siteCode;
  }
  int RunDetailsSheet(OBSERVATORY_INFO& record) override {
    detailsShown.push_back(record);
    if (details) details(record);
    return detailsCode;
  }
  std::function<void(OBSERVATORY_INFO&)> site;
  std::function<void(OBSERVATORY_INFO&)> details;
  int siteCode = 1;
  int detailsCode = 1;
  std::vector<OBSERVATORY_INFO> siteShown;
  std::vector<OBSERVATORY_INFO> detailsShown;
};

void FillSite(OBSERVATORY_INFO& r, const char* code, const char* label) {
  CopyTextBounded(r.mpc_code, code, sizeof r.mpc_code);
  CopyTextBounded(r.name, "Hill Top", sizeof r.name);
  CopyTextBounded(r.label, label, sizeof r.label);
  CopyTextBounded(r.telescope_design, "refractor", sizeof r.telescope_design);
  CopyTextBounded(r.telescope_focal_ratio, "f/5", sizeof r.telescope_focal_ratio);
  r.telescope_aperture = 0.2;
  r.longitude = 70.75;
  r.latitude = 30.5;
  r.height_in_meters = 2400;
  r.state_lon_east = 1;
  r.state_lat_north = 1;
}

TEST_F(ObservatoryDlgTest, AnAddWritesTheProfileBlock) {
  ScriptedObservatorySheets sheets;
  sheets.site = [](OBSERVATORY_INFO& r) { FillSite(r, "W12", "Remote"); };
  sheets.details = [](OBSERVATORY_INFO& r) {
    r.date_obs_reference = 1;
    r.camera_type = OBS_CAMERA_CMOS;
    r.camera_gain = 0.5;
  };
  ASSERT_TRUE(dlg_.RunProfilePass(sheets, nullptr));
  ASSERT_EQ(sheets.detailsShown.size(), 1u);
  EXPECT_STREQ(sheets.detailsShown[0].mpc_code, "W12") << "the details sheet starts from the site sheet";
  EXPECT_EQ(changes_, 1);
  std::string text;
  ASSERT_TRUE(ReadTextFile(ObservatoryListPath(), text));
  EXPECT_EQ(text,
            "<version>131071</version>\r\n"
            "<active_observatory>1000</active_observatory>\r\n"  // the only profile is active
            "<next_unique_id>1001</next_unique_id>\r\n"
            "<observatory>\r\n"
            "<unique_id>1000</unique_id>\r\n"
            "<label>Remote</label>\r\n"
            "<name>Hill Top</name>\r\n"
            "<observatory_status>0</observatory_status>\r\n"
            "<mpc_code>W12</mpc_code>\r\n"
            "<telescope_design>refractor</telescope_design>\r\n"
            "<telescope_focal_ratio>f/5</telescope_focal_ratio>\r\n"
            "<telescope_aperture>0.200000</telescope_aperture>\r\n"
            "<camera_readout_noise>13.000000</camera_readout_noise>\r\n"
            "<camera_thermal_noise>0.000000</camera_thermal_noise>\r\n"
            "<camera_gain>0.500000</camera_gain>\r\n"
            "<camera_type>CMOS</camera_type>\r\n"
            "<date_obs_reference>1</date_obs_reference>\r\n"
            "<date_obs_precision>0</date_obs_precision>\r\n"
            "<enable_date_obs_offset>0</enable_date_obs_offset>\r\n"
            "<date_obs_offset>0.000000</date_obs_offset>\r\n"
            "<enable_rms_time>0</enable_rms_time>\r\n"
            "<rms_time>0.000000</rms_time>\r\n"
            "<enable_unc_time>0</enable_unc_time>\r\n"
            "<unc_time>0.000000</unc_time>\r\n"
            "<apply_qfactor>0</apply_qfactor>\r\n"
            "<value_qfactor>1.000000</value_qfactor>\r\n"
            "<override_bscale>0</override_bscale>\r\n"
            "<value_bscale>1.000000</value_bscale>\r\n"
            "<override_bzero>0</override_bzero>\r\n"
            "<value_bzero>32768.000000</value_bzero>\r\n"
            "<position_precision>0</position_precision>\r\n"
            "<magnitude_precision>0</magnitude_precision>\r\n"
            "<state_lat_north>1</state_lat_north>\r\n"
            "<state_lon_east>1</state_lon_east>\r\n"
            "<latitude>30.500000</latitude>\r\n"
            "<longitude>70.750000</longitude>\r\n"
            "<height_in_meters>2400.000000</height_in_meters>\r\n"
            "</observatory>\r\n");
}

TEST_F(ObservatoryDlgTest, ASecondAddStartsFromTheFirstOnesValues) {
  ScriptedObservatorySheets sheets;
  sheets.site = [](OBSERVATORY_INFO& r) { FillSite(r, "W12", "First"); };
  sheets.details = [](OBSERVATORY_INFO& r) { r.camera_gain = 2.5; };
  ASSERT_TRUE(dlg_.RunProfilePass(sheets, nullptr));
  sheets.site = [](OBSERVATORY_INFO& r) { CopyTextBounded(r.label, "Second", sizeof r.label); };
  sheets.details = nullptr;
  ASSERT_TRUE(dlg_.RunProfilePass(sheets, nullptr));

  ASSERT_EQ(sheets.siteShown.size(), 2u);
  EXPECT_STREQ(sheets.siteShown[0].label, "") << "the first add starts from the defaults";
  EXPECT_STREQ(sheets.siteShown[1].label, "First");
  EXPECT_EQ(sheets.siteShown[1].camera_gain, 2.5) << "details of the first pass too";
  const SETTINGS_OBSERVATORY stored = Stored();
  EXPECT_EQ(IdsIn(stored), (std::vector<int>{1000, 1001}));
  EXPECT_STREQ(stored.profiles[1]->label, "Second");
  EXPECT_STREQ(stored.profiles[1]->mpc_code, "W12");
  // The first profile of a list without an active one becomes active; the second leaves it so.
  EXPECT_EQ(stored.active_observatory, 1000);
}

TEST_F(ObservatoryDlgTest, AnAddAfterAnEditLeavesTheEditedProfileAlone) {
  LoadListOf({1000, 1001}, 1001);
  ScriptedObservatorySheets sheets;
  sheets.site = [](OBSERVATORY_INFO& r) { CopyTextBounded(r.label, "Edited", sizeof r.label); };
  OBSERVATORY_INFO* edited = dlg_.ProfileOfRow(0);
  ASSERT_TRUE(dlg_.RunProfilePass(sheets, edited));
  EXPECT_STREQ(sheets.siteShown[0].label, "P1000") << "an edit starts from the profile";
  EXPECT_EQ(edited->unique_id, 1000);
  EXPECT_STREQ(edited->label, "Edited");

  sheets.site = [](OBSERVATORY_INFO& r) { CopyTextBounded(r.label, "Added", sizeof r.label); };
  ASSERT_TRUE(dlg_.RunProfilePass(sheets, nullptr));
  const SETTINGS_OBSERVATORY stored = Stored();
  ASSERT_EQ(IdsIn(stored), (std::vector<int>{1000, 1001, 1002}));
  EXPECT_STREQ(stored.profiles[0]->label, "Edited");
  EXPECT_STREQ(stored.profiles[2]->label, "Added");
  EXPECT_EQ(stored.active_observatory, 1001);
  EXPECT_EQ(changes_, 2);
}

TEST_F(ObservatoryDlgTest, ACancelledSheetChangesNothing) {
  LoadListOf({1000}, 1000);
  std::filesystem::remove(ObservatoryListPath());
  ScriptedObservatorySheets sheets;
  sheets.site = [](OBSERVATORY_INFO& r) { CopyTextBounded(r.label, "Changed", sizeof r.label); };
  for (int cancelAt = 0; cancelAt < 2; ++cancelAt) {
    sheets.siteCode = cancelAt == 0 ? 0 : 1;
    sheets.detailsCode = cancelAt == 1 ? 0 : 1;
    EXPECT_FALSE(dlg_.RunProfilePass(sheets, dlg_.ProfileOfRow(0)));
    EXPECT_FALSE(dlg_.RunProfilePass(sheets, nullptr));
  }
  EXPECT_EQ(dlg_.GetSettings().profiles.size(), 1u);
  EXPECT_STREQ(dlg_.GetSettings().profiles[0]->label, "P1000");
  EXPECT_FALSE(FileExists());
  EXPECT_EQ(changes_, 0);
}

}  // namespace
