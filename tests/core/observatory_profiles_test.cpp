#include "core/observatory_profiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_utils.h"
#include "support/scoped_app_data.h"

namespace {

struct Stored {
  int id;
  const char* code;
  const char* label;
};

void WriteList(const std::vector<Stored>& profiles, int active) {
  SETTINGS_OBSERVATORY list;
  for (const Stored& s : profiles) {
    auto p = std::make_unique<OBSERVATORY_INFO>();
    InitObservatoryInfo(*p);
    p->unique_id = s.id;
    CopyTextBounded(p->mpc_code, s.code, sizeof p->mpc_code);
    CopyTextBounded(p->label, s.label, sizeof p->label);
    list.profiles.push_back(std::move(p));
  }
  list.active_observatory = active;
  list.next_unique_id = 1100;
  ASSERT_TRUE(SaveObservatoryList(list));
}

std::string FileText() {
  std::ifstream in(ObservatoryListPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ObservatoryProfiles : public ::testing::Test {
 protected:
  void SetUp() override {
    SetObservatoryChangedHook([this] { ++changes_; });
  }
  void TearDown() override {
    SetObservatoryOverrideSource(nullptr);
    SetObservatoryChangedHook(nullptr);
  }
  testsupport::ScopedAppData appData_;
  int changes_ = 0;
};

TEST_F(ObservatoryProfiles, SettersActivateTheFirstMatchOnly) {
  const std::vector<Stored> stored = {{1000, "Z99", "Home"}, {1001, "Z99", "Roof"}, {1002, "A01", "Home"}};
  struct Case {
    const char* what;
    bool (*set)();
    bool found;
    int active;  // afterwards, in the file
  };
  const Case cases[] = {
      {"shared code", [] { return SetActiveObservatoryByCode("Z99"); }, true, 1000},
      {"shared label", [] { return SetActiveObservatoryByLabel("Home"); }, true, 1000},
      {"id", [] { return SetActiveObservatoryById(1001); }, true, 1001},
      {"code in other case", [] { return SetActiveObservatoryByCode("z99"); }, false, 1002},
      {"label not there", [] { return SetActiveObservatoryByLabel("Hom"); }, false, 1002},
      {"id not there", [] { return SetActiveObservatoryById(999); }, false, 1002},
      {"id -1", [] { return SetActiveObservatoryById(-1); }, false, 1002},
      {"no code", [] { return SetActiveObservatoryByCode(nullptr); }, false, 1002},
  };
  for (const Case& c : cases) {
    WriteList(stored, 1002);
    const std::string before = FileText();
    changes_ = 0;
    EXPECT_EQ(c.set(), c.found) << c.what;
    EXPECT_EQ(changes_, c.found ? 1 : 0) << c.what << ": a change is announced through the hook";
    SETTINGS_OBSERVATORY list;
    ASSERT_TRUE(LoadObservatoryList(list));
    EXPECT_EQ(list.active_observatory, c.active) << c.what;
    if (!c.found) {
      EXPECT_EQ(FileText(), before) << c.what;
    }
  }
}

TEST_F(ObservatoryProfiles, SettersFailWithoutAFile) {
  EXPECT_FALSE(SetActiveObservatoryById(1000));
  EXPECT_FALSE(FileExists(ObservatoryListPath()));
  EXPECT_EQ(changes_, 0);
}

TEST_F(ObservatoryProfiles, OverrideNumberChoosesTheProfile) {
  WriteList({{1005, "A", "first"}, {1009, "B", "second"}, {1003, "C", "third"}}, 1009);
  struct Case {
    int number;
    int overrideId;
    int activeId;               // GetActiveObservatoryId
    const char* withOverride;   // label LoadActiveObservatory(useOverride true) finds; null: none
  };
  const Case cases[] = {
      {-1, -1, 1009, "second"},
      {0, -1, 1009, "second"},
      {1, 1005, 1005, "first"},
      {3, 1003, 1003, "third"},
      {4, -1, 1009, "second"},  // beyond the file's profiles
      {1003, 1003, 1003, "third"},
      {1500, 1500, 1500, nullptr},  // an identity no profile has
  };
  for (const Case& c : cases) {
    SetObservatoryOverrideSource([&] { return c.number; });
    EXPECT_EQ(GetObservatoryOverrideId(), c.overrideId) << c.number;
    EXPECT_EQ(GetActiveObservatoryId(), c.activeId) << c.number;
    OBSERVATORY_INFO info;
    EXPECT_EQ(LoadActiveObservatory(info, true), c.withOverride != nullptr) << c.number;
    EXPECT_STREQ(info.label, c.withOverride ? c.withOverride : "") << c.number;
    ASSERT_TRUE(LoadActiveObservatory(info, false));
    EXPECT_STREQ(info.label, "second") << "the file's own choice, override number " << c.number;
  }
}

TEST_F(ObservatoryProfiles, OverrideBeyondASingleProfileKeepsTheFilesChoice) {
  WriteList({{1000, "Z99", "only"}}, 1000);
  SetObservatoryOverrideSource([] { return 2; });
  EXPECT_EQ(GetObservatoryOverrideId(), -1);
  std::string label;
  EXPECT_TRUE(GetActiveObservatoryLabel(label));
  EXPECT_EQ(label, "only");
}

TEST_F(ObservatoryProfiles, WithoutAFileNothingIsActive) {
  EXPECT_EQ(GetActiveObservatoryId(), -1);
  std::string code = "unset";
  EXPECT_FALSE(GetActiveObservatoryCode(code));
  EXPECT_EQ(code, "none");
  OBSERVATORY_INFO info;
  info.camera_gain = 7;
  EXPECT_FALSE(LoadActiveObservatory(info, true));
  EXPECT_DOUBLE_EQ(info.camera_gain, 1.0);
}

TEST_F(ObservatoryProfiles, ActiveIdentityWithoutItsProfileFindsNone) {
  WriteList({{1000, "Z99", "Home"}}, 1004);
  EXPECT_EQ(GetActiveObservatoryId(), 1004);
  std::string code;
  EXPECT_FALSE(GetActiveObservatoryCode(code));
  EXPECT_EQ(code, "none");
}

TEST_F(ObservatoryProfiles, ActiveProfileCarriesTheBareTelescopeDesign) {
  SETTINGS_OBSERVATORY list;
  auto p = std::make_unique<OBSERVATORY_INFO>();
  InitObservatoryInfo(*p);
  p->unique_id = 1000;
  CopyTextBounded(p->mpc_code, "Z99", sizeof p->mpc_code);
  CopyTextBounded(p->telescope_design, "0.36-m f/2.2 reflector", sizeof p->telescope_design);
  list.profiles.push_back(std::move(p));
  list.active_observatory = 1000;
  ASSERT_TRUE(SaveObservatoryList(list));

  OBSERVATORY_INFO info;
  ASSERT_TRUE(LoadActiveObservatory(info, true));
  EXPECT_STREQ(info.telescope_design, "reflector");
  std::string code;
  EXPECT_TRUE(GetActiveObservatoryCode(code));
  EXPECT_EQ(code, "Z99");
}

TEST(ObservatoryInfo, TimeReferenceTexts) {
  const std::pair<int, const char*> cases[] = {
      {0, "Beginning of Exposure"}, {1, "Middle of Exposure"}, {2, "End of Exposure"},
      {5, "<unknown>"},             {-1, "<unknown>"},
  };
  for (const auto& [reference, text] : cases) {
    OBSERVATORY_INFO info;
    InitObservatoryInfo(info);
    info.date_obs_reference = reference;
    EXPECT_EQ(FormatTimeReference(info), text) << reference;
  }
}

}  // namespace
