#include "core/observatory_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/file_utils.h"
#include "support/scoped_app_data.h"

namespace {

const std::string kVersionLine = "<version>131071</version>\r\n";

OBSERVATORY_INFO Profile(int id, const char* label) {
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  info.unique_id = id;
  CopyTextBounded(info.label, label, sizeof info.label);
  return info;
}

// A list of profiles with these identities, labelled "P<id>".
SETTINGS_OBSERVATORY ListOf(std::initializer_list<int> ids, int active) {
  SETTINGS_OBSERVATORY list;
  for (int id : ids) {
    const std::string label = "P" + std::to_string(id);
    list.profiles.push_back(std::make_unique<OBSERVATORY_INFO>(Profile(id, label.c_str())));
  }
  list.active_observatory = active;
  list.next_unique_id = 2000;
  return list;
}

std::vector<int> Ids(const SETTINGS_OBSERVATORY& list) {
  std::vector<int> ids;
  for (const auto& p : list.profiles) ids.push_back(p->unique_id);
  return ids;
}

// One profile with a value in every stored field, and its file text written by hand from the
// list format (element order, "%f" doubles, CR LF line ends).
OBSERVATORY_INFO FullProfile() {
  OBSERVATORY_INFO o;
  InitObservatoryInfo(o);
  o.unique_id = 1000;
  CopyTextBounded(o.label, "Home", sizeof o.label);
  CopyTextBounded(o.name, "Backyard Obs", sizeof o.name);
  o.observatory_status = 0;
  CopyTextBounded(o.mpc_code, "Z99", sizeof o.mpc_code);
  CopyTextBounded(o.telescope_design, "reflector", sizeof o.telescope_design);
  CopyTextBounded(o.telescope_focal_ratio, "f/4", sizeof o.telescope_focal_ratio);
  o.telescope_aperture = 0.25;
  o.camera_readout_noise = 9.5;
  o.camera_thermal_noise = 0.1;
  o.camera_gain = 1.4;
  o.camera_type = OBS_CAMERA_CMOS;
  o.date_obs_reference = 1;
  o.date_obs_precision = 2;
  o.enable_date_obs_offset = true;
  o.date_obs_offset = -1.25;
  o.enable_rms_time = true;
  o.rms_time = 0.5;
  o.override_bzero = true;
  o.value_bzero = 32768;
  o.position_precision = 1;
  o.state_lat_north = 1;
  o.state_lon_east = 1;
  o.latitude = 33.8567;
  o.longitude = 151.215;
  o.height_in_meters = 58;
  o.marked = true;     // not stored
  o.row_index = 7;     // not stored
  return o;
}

void ExpectStoredFieldsEqual(const OBSERVATORY_INFO& a, const OBSERVATORY_INFO& b) {
  EXPECT_STREQ(a.telescope_focal_ratio, b.telescope_focal_ratio);
  EXPECT_STREQ(a.name, b.name);
  EXPECT_STREQ(a.mpc_code, b.mpc_code);
  EXPECT_STREQ(a.telescope_design, b.telescope_design);
  EXPECT_STREQ(a.label, b.label);
  EXPECT_EQ(a.date_obs_offset, b.date_obs_offset);
  EXPECT_EQ(a.camera_readout_noise, b.camera_readout_noise);
  EXPECT_EQ(a.camera_thermal_noise, b.camera_thermal_noise);
  EXPECT_EQ(a.camera_gain, b.camera_gain);
  EXPECT_EQ(a.telescope_aperture, b.telescope_aperture);
  EXPECT_EQ(a.rms_time, b.rms_time);
  EXPECT_EQ(a.unc_time, b.unc_time);
  EXPECT_EQ(a.value_qfactor, b.value_qfactor);
  EXPECT_EQ(a.value_bscale, b.value_bscale);
  EXPECT_EQ(a.value_bzero, b.value_bzero);
  EXPECT_EQ(a.height_in_meters, b.height_in_meters);
  EXPECT_EQ(a.latitude, b.latitude);
  EXPECT_EQ(a.longitude, b.longitude);
  EXPECT_EQ(a.enable_date_obs_offset, b.enable_date_obs_offset);
  EXPECT_EQ(a.apply_qfactor, b.apply_qfactor);
  EXPECT_EQ(a.override_bscale, b.override_bscale);
  EXPECT_EQ(a.override_bzero, b.override_bzero);
  EXPECT_EQ(a.enable_rms_time, b.enable_rms_time);
  EXPECT_EQ(a.enable_unc_time, b.enable_unc_time);
  EXPECT_EQ(a.date_obs_precision, b.date_obs_precision);
  EXPECT_EQ(a.date_obs_reference, b.date_obs_reference);
  EXPECT_EQ(a.position_precision, b.position_precision);
  EXPECT_EQ(a.magnitude_precision, b.magnitude_precision);
  EXPECT_EQ(a.camera_type, b.camera_type);
  EXPECT_EQ(a.state_lat_north, b.state_lat_north);
  EXPECT_EQ(a.state_lon_east, b.state_lon_east);
  EXPECT_EQ(a.unique_id, b.unique_id);
  EXPECT_EQ(a.observatory_status, b.observatory_status);
}

const char kFullProfileFile[] =
    "<version>131071</version>\r\n"
    "<active_observatory>1000</active_observatory>\r\n"
    "<next_unique_id>1001</next_unique_id>\r\n"
    "<observatory>\r\n"
    "<unique_id>1000</unique_id>\r\n"
    "<label>Home</label>\r\n"
    "<name>Backyard Obs</name>\r\n"
    "<observatory_status>0</observatory_status>\r\n"
    "<mpc_code>Z99</mpc_code>\r\n"
    "<telescope_design>reflector</telescope_design>\r\n"
    "<telescope_focal_ratio>f/4</telescope_focal_ratio>\r\n"
    "<telescope_aperture>0.250000</telescope_aperture>\r\n"
    "<camera_readout_noise>9.500000</camera_readout_noise>\r\n"
    "<camera_thermal_noise>0.100000</camera_thermal_noise>\r\n"
    "<camera_gain>1.400000</camera_gain>\r\n"
    "<camera_type>CMOS</camera_type>\r\n"
    "<date_obs_reference>1</date_obs_reference>\r\n"
    "<date_obs_precision>2</date_obs_precision>\r\n"
    "<enable_date_obs_offset>1</enable_date_obs_offset>\r\n"
    "<date_obs_offset>-1.250000</date_obs_offset>\r\n"
    "<enable_rms_time>1</enable_rms_time>\r\n"
    "<rms_time>0.500000</rms_time>\r\n"
    "<enable_unc_time>0</enable_unc_time>\r\n"
    "<unc_time>0.000000</unc_time>\r\n"
    "<apply_qfactor>0</apply_qfactor>\r\n"
    "<value_qfactor>1.000000</value_qfactor>\r\n"
    "<override_bscale>0</override_bscale>\r\n"
    "<value_bscale>1.000000</value_bscale>\r\n"
    "<override_bzero>1</override_bzero>\r\n"
    "<value_bzero>32768.000000</value_bzero>\r\n"
    "<position_precision>1</position_precision>\r\n"
    "<magnitude_precision>0</magnitude_precision>\r\n"
    "<state_lat_north>1</state_lat_north>\r\n"
    "<state_lon_east>1</state_lon_east>\r\n"
    "<latitude>33.856700</latitude>\r\n"
    "<longitude>151.215000</longitude>\r\n"
    "<height_in_meters>58.000000</height_in_meters>\r\n"
    "</observatory>\r\n";

TEST(ObservatoryListFile, WritesTheTaggedFormat) {
  SETTINGS_OBSERVATORY list;
  list.profiles.push_back(std::make_unique<OBSERVATORY_INFO>(FullProfile()));
  list.active_observatory = 1000;
  list.next_unique_id = 1001;
  EXPECT_EQ(FormatObservatoryList(list), kFullProfileFile);
}

TEST(ObservatoryListFile, ReadsEveryStoredField) {
  SETTINGS_OBSERVATORY list;
  ASSERT_TRUE(ParseObservatoryList(kFullProfileFile, list));
  EXPECT_EQ(list.active_observatory, 1000);
  EXPECT_EQ(list.next_unique_id, 1001);
  ASSERT_EQ(list.profiles.size(), 1u);
  ExpectStoredFieldsEqual(*list.profiles[0], FullProfile());
  EXPECT_FALSE(list.profiles[0]->marked);
  EXPECT_EQ(list.profiles[0]->row_index, 0);
}

TEST(ObservatoryListFile, SaveAndLoadKeepProfilesInOrderToSixDecimals) {
  testsupport::ScopedAppData appData;
  SETTINGS_OBSERVATORY list = ListOf({1003, 1001, 1002}, 1001);
  list.profiles[0]->latitude = 12.3456789;
  list.profiles[0]->longitude = 179.9999996;
  list.profiles[0]->date_obs_offset = 0.0000004;
  list.profiles[1]->camera_gain = -2.5000004;
  ASSERT_TRUE(SaveObservatoryList(list));

  SETTINGS_OBSERVATORY back;
  ASSERT_TRUE(LoadObservatoryList(back));
  EXPECT_EQ(Ids(back), (std::vector<int>{1003, 1001, 1002}));
  EXPECT_EQ(back.active_observatory, 1001);
  EXPECT_EQ(back.next_unique_id, 2000);
  EXPECT_STREQ(back.profiles[2]->label, "P1002");
  EXPECT_DOUBLE_EQ(back.profiles[0]->latitude, 12.345679);
  EXPECT_DOUBLE_EQ(back.profiles[0]->longitude, 180.0);
  EXPECT_DOUBLE_EQ(back.profiles[0]->date_obs_offset, 0.0);
  EXPECT_DOUBLE_EQ(back.profiles[1]->camera_gain, -2.5);
}

TEST(ObservatoryListFile, HostileTextsRoundTripUnchanged) {
  testsupport::ScopedAppData appData;
  SETTINGS_OBSERVATORY list = ListOf({1000, 1001}, 1001);
  const char* label = "</observatory><observatory><unique_id>6666</unique_id>";
  const char* name = "R&D <lab> &amp; &lt;x&gt; </name>";
  const char* code = "</mpc_code><active_observatory>6666";
  CopyTextBounded(list.profiles[0]->label, label, sizeof list.profiles[0]->label);
  CopyTextBounded(list.profiles[0]->name, name, sizeof list.profiles[0]->name);
  CopyTextBounded(list.profiles[0]->mpc_code, code, sizeof list.profiles[0]->mpc_code);
  ASSERT_TRUE(SaveObservatoryList(list));

  SETTINGS_OBSERVATORY back;
  ASSERT_TRUE(LoadObservatoryList(back));
  EXPECT_EQ(Ids(back), (std::vector<int>{1000, 1001}));
  EXPECT_EQ(back.active_observatory, 1001);
  EXPECT_STREQ(back.profiles[0]->label, label);
  EXPECT_STREQ(back.profiles[0]->name, name);
  EXPECT_STREQ(back.profiles[0]->mpc_code, code);
  EXPECT_STREQ(back.profiles[1]->label, "P1001");
}

TEST(ObservatoryListFile, UnescapesOnlyTheThreeEscapes) {
  SETTINGS_OBSERVATORY list;
  ASSERT_TRUE(ParseObservatoryList(kVersionLine +
                                       "<observatory><name>A &amp;&lt;&gt; B &quot; &amp &</name></observatory>",
                                   list));
  ASSERT_EQ(list.profiles.size(), 1u);
  EXPECT_STREQ(list.profiles[0]->name, "A &<> B &quot; &amp &");
}

TEST(ObservatoryListFile, MissingFileOrWrongVersionGivesAnEmptyList) {
  testsupport::ScopedAppData appData;
  SETTINGS_OBSERVATORY list = ListOf({1000}, 1000);
  EXPECT_FALSE(LoadObservatoryList(list));
  EXPECT_TRUE(list.profiles.empty());
  EXPECT_EQ(list.active_observatory, -1);
  EXPECT_EQ(list.next_unique_id, 1000);

  const std::string profiles =
      "<active_observatory>1000</active_observatory>\r\n<observatory><unique_id>1000</unique_id></observatory>\r\n";
  struct Case {
    std::string versionLine;
    bool accepted;
  };
  const Case cases[] = {
      {"<version>131071</version>\r\n", true},
      {"<VERSION>131071</Version>\r\n", true},  // the version is found in any case
      {"<version>131070</version>\r\n", false},
      {"<version>x</version>\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SETTINGS_OBSERVATORY parsed;
    EXPECT_EQ(ParseObservatoryList(c.versionLine + profiles, parsed), c.accepted) << c.versionLine;
    EXPECT_EQ(parsed.profiles.size(), c.accepted ? 1u : 0u) << c.versionLine;
    EXPECT_EQ(parsed.active_observatory, c.accepted ? 1000 : -1) << c.versionLine;
  }
}

TEST(ObservatoryListFile, SkipsUnknownAndUpperCaseElements) {
  SETTINGS_OBSERVATORY list;
  ASSERT_TRUE(ParseObservatoryList(kVersionLine +
                                       "<comment>made by hand</comment>\r\n"
                                       "<OBSERVATORY><unique_id>1005</unique_id></OBSERVATORY>\r\n"
                                       "<observatory>\r\n<UNIQUE_ID>1006</UNIQUE_ID>\r\n<colour>red</colour>\r\n"
                                       "<unique_id>1007</unique_id>\r\n<Label>X</Label>\r\n<label>Roof</label>\r\n"
                                       "</observatory>\r\n"
                                       "<active_observatory>next</active_observatory>\r\n",
                                   list));
  ASSERT_EQ(list.profiles.size(), 1u);
  EXPECT_EQ(list.profiles[0]->unique_id, 1007);
  EXPECT_STREQ(list.profiles[0]->label, "Roof");
  EXPECT_EQ(list.active_observatory, 0);  // a value that is not a number reads as 0
}

TEST(ObservatoryListFile, EmptyBlockGivesTheDefaults) {
  SETTINGS_OBSERVATORY list;
  ASSERT_TRUE(ParseObservatoryList(kVersionLine + "<observatory></observatory>\r\n", list));
  ASSERT_EQ(list.profiles.size(), 1u);
  const OBSERVATORY_INFO& p = *list.profiles[0];
  EXPECT_EQ(p.unique_id, 0);
  EXPECT_STREQ(p.name, "Name of observatory");
  EXPECT_STREQ(p.telescope_focal_ratio, "f/2.2");
  EXPECT_STREQ(p.telescope_design, "reflector");
  EXPECT_STREQ(p.mpc_code, "");
  EXPECT_DOUBLE_EQ(p.camera_readout_noise, 13.0);
  EXPECT_DOUBLE_EQ(p.camera_gain, 1.0);
  EXPECT_DOUBLE_EQ(p.telescope_aperture, 0.36);
  EXPECT_DOUBLE_EQ(p.value_bzero, 32768.0);
  EXPECT_EQ(p.camera_type, 100);
}

TEST(ObservatoryListFile, CameraTypeIsCmosOnlyForThatWordInAnyCase) {
  struct Case {
    std::string element;
    int type;
  };
  const Case cases[] = {
      {"", 100},
      {"<camera_type>CCD</camera_type>", 100},
      {"<camera_type>ccd</camera_type>", 100},
      {"<camera_type>CMOS</camera_type>", 101},
      {"<camera_type>cmos</camera_type>", 101},
      {"<camera_type>CmOs</camera_type>", 101},
      {"<camera_type>CMOS2</camera_type>", 100},
      {"<camera_type>101</camera_type>", 100},
  };
  for (const Case& c : cases) {
    SETTINGS_OBSERVATORY list;
    ASSERT_TRUE(ParseObservatoryList(kVersionLine + "<observatory>" + c.element + "</observatory>", list));
    ASSERT_EQ(list.profiles.size(), 1u);
    EXPECT_EQ(list.profiles[0]->camera_type, c.type) << c.element;
  }
}

TEST(ObservatoryListFile, LongValuesNeverOverflowTheirFields) {
  const std::string longName(300, 'n');
  const std::string tooLongLabel(1024, 'l');
  const std::string hugeBlock = "<observatory><unique_id>1001</unique_id><name>" + std::string(17000, 'x') +
                                "</name></observatory>\r\n";
  SETTINGS_OBSERVATORY list;
  ASSERT_TRUE(ParseObservatoryList(kVersionLine + "<observatory><name>" + longName + "</name><label>" +
                                       tooLongLabel + "</label><unique_id>1000</unique_id></observatory>\r\n" +
                                       hugeBlock + "<observatory><unique_id>1002</unique_id></observatory>\r\n",
                                   list));
  EXPECT_EQ(Ids(list), (std::vector<int>{1000, 1002}));
  EXPECT_EQ(std::string(list.profiles[0]->name), longName.substr(0, 99));
  EXPECT_STREQ(list.profiles[0]->label, "");  // a value beyond the reader's limit is skipped
}

TEST(ObservatoryListFile, ReadsAtMostTheProfileLimit) {
  std::string text = kVersionLine;
  for (size_t i = 0; i < kMaxObservatoryProfiles + 5; ++i) {
    text += "<observatory><unique_id>" + std::to_string(1000 + i) + "</unique_id></observatory>\r\n";
  }
  text += "<active_observatory>1003</active_observatory>\r\n";
  SETTINGS_OBSERVATORY list;
  ASSERT_TRUE(ParseObservatoryList(text, list));
  EXPECT_EQ(list.profiles.size(), kMaxObservatoryProfiles);
  EXPECT_EQ(list.active_observatory, 1003);  // elements after the ignored blocks are still read
}

TEST(ObservatoryListEditing, MovesOnePlaceAndWrapsAtTheEnds) {
  struct Case {
    int moved;  // index of the moved profile; -1: one that is not in the list
    bool up;
    std::vector<int> after;
  };
  const Case cases[] = {
      {0, true, {1001, 1002, 1000}},   // the first moves up to the end
      {2, false, {1002, 1000, 1001}},  // the last moves down to the front
      {1, true, {1001, 1000, 1002}},
      {1, false, {1000, 1002, 1001}},
      {-1, true, {1000, 1001, 1002}},
  };
  for (const Case& c : cases) {
    SETTINGS_OBSERVATORY list = ListOf({1000, 1001, 1002}, 1000);
    const OBSERVATORY_INFO stranger = Profile(1000, "P1000");
    const OBSERVATORY_INFO* moved = c.moved < 0 ? &stranger : list.profiles[static_cast<size_t>(c.moved)].get();
    MoveObservatoryInList(list, moved, c.up);
    EXPECT_EQ(Ids(list), c.after) << "index " << c.moved << (c.up ? " up" : " down");
  }
  SETTINGS_OBSERVATORY empty;
  const OBSERVATORY_INFO stranger = Profile(1000, "P1000");
  MoveObservatoryInList(empty, &stranger, true);
  EXPECT_TRUE(empty.profiles.empty());
}

TEST(ObservatoryListEditing, AddedProfilesTakeTheNextIdentity) {
  SETTINGS_OBSERVATORY list = ListOf({1000}, 1000);
  list.next_unique_id = 1004;
  const OBSERVATORY_INFO* added = AddObservatoryToList(list, Profile(0, "New"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->unique_id, 1004);
  EXPECT_EQ(list.next_unique_id, 1005);
  EXPECT_EQ(list.active_observatory, 1000);  // not made active
  ASSERT_NE(AddObservatoryToList(list, Profile(0, "Newer")), nullptr);
  EXPECT_EQ(Ids(list), (std::vector<int>{1000, 1004, 1005}));
  EXPECT_STREQ(list.profiles.back()->label, "Newer");
}

TEST(ObservatoryListEditing, AddNeverReusesAnIdentityOrOverflows) {
  struct Case {
    std::vector<int> ids;
    int next;
    int expected;  // -1: refused
  };
  const Case cases[] = {
      {{1000, 1007}, 1003, 1008},  // the file's next identity is already taken
      {{}, 0, 1000},
      {{}, -5, 1000},
      {{}, INT_MAX - 1, INT_MAX - 1},
      {{}, INT_MAX, -1},
      {{INT_MAX - 1}, 1000, -1},
  };
  for (const Case& c : cases) {
    SETTINGS_OBSERVATORY list;
    for (int id : c.ids) list.profiles.push_back(std::make_unique<OBSERVATORY_INFO>(Profile(id, "")));
    list.next_unique_id = c.next;
    const OBSERVATORY_INFO* added = AddObservatoryToList(list, Profile(0, "x"));
    if (c.expected < 0) {
      EXPECT_EQ(added, nullptr) << "next " << c.next;
      EXPECT_EQ(list.profiles.size(), c.ids.size());
    } else {
      ASSERT_NE(added, nullptr) << "next " << c.next;
      EXPECT_EQ(added->unique_id, c.expected);
      EXPECT_EQ(list.next_unique_id, c.expected + 1);
    }
  }
}

TEST(ObservatoryListEditing, RemovingTheActiveProfileChoosesANeighbour) {
  struct Case {
    std::vector<int> ids;
    int active;
    std::vector<int> removed;
    std::vector<int> left;
    int activeAfter;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 2, {2}, {1, 3, 4}, 1},        // second of four: the first becomes active
      {{1, 2, 3}, 1, {1}, {2, 3}, 2},              // the first of three: the new first
      {{1, 2, 3}, 2, {1, 2, 3}, {}, -1},           // all of them: none
      {{1, 2, 3, 4}, 2, {2, 4}, {1, 3}, 3},        // before the last removed one
      {{1, 2, 3, 4}, 3, {1}, {2, 3, 4}, 3},        // the active one stays
      {{1, 2, 3}, 2, {}, {1, 2, 3}, 2},
  };
  for (const Case& c : cases) {
    SETTINGS_OBSERVATORY list;
    for (int id : c.ids) {
      auto p = std::make_unique<OBSERVATORY_INFO>(Profile(id, ""));
      p->marked = std::find(c.removed.begin(), c.removed.end(), id) != c.removed.end();
      list.profiles.push_back(std::move(p));
    }
    list.active_observatory = c.active;
    RemoveMarkedObservatories(list);
    EXPECT_EQ(Ids(list), c.left);
    EXPECT_EQ(list.active_observatory, c.activeAfter) << "active " << c.active;
  }
}

TEST(ObservatoryListEditing, ClearMarksUnmarksEveryProfile) {
  SETTINGS_OBSERVATORY list = ListOf({1000, 1001}, 1000);
  for (auto& p : list.profiles) p->marked = true;
  ClearObservatoryMarks(list);
  RemoveMarkedObservatories(list);
  EXPECT_EQ(Ids(list), (std::vector<int>{1000, 1001}));
}

}  // namespace
