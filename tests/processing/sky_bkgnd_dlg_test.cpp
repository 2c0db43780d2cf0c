// The sky-background options logic: pairs of options, the disabled quadrant choice, every change
// handed to the live record and saved, and the bytes the defaults action writes.
#include "processing/sky_bkgnd_dlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_data_paths.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

class RecordingSkyView : public SkyBkgndView {
 public:
  void ShowChecks(const SkyBkgndChecks& c) override { checks = c; }
  SkyBkgndChecks checks;
};

class RecordingSkyHost : public SkyBkgndHost {
 public:
  void SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& s) override {
    live = s;
    ++copies;
  }
  SETTINGS_SKY_BKGND live{};
  // Counts calls, not changes, so a click that leaves the settings as they were still shows up
  // here.
  int copies = 0;
};

std::string SkyFile() { return BuildSettingsFilePath(kSkyBkgndSettingsFile, false); }

class SkyBkgndDlgTest : public ::testing::Test {
 protected:
  // Runs after the members, dlg_ included, are constructed but before a test body calls its first
  // handler.
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::ScopedAppData appData_;
  RecordingSkyView view_;
  RecordingSkyHost host_;
  // Declared last because it takes the addresses of view_ and host_; it is also destroyed first,
  // while both still exist.
  CSkyBkgndDlg dlg_{&view_, &host_};
};

TEST_F(SkyBkgndDlgTest, ChoicesArePairsAndEveryChangeIsAppliedAndSaved) {
  dlg_.OnInitDialog();
  EXPECT_TRUE(view_.checks.min && view_.checks.median && view_.checks.quadChoiceEnabled);

  dlg_.OnChkMin();  // already on: stays on
  EXPECT_EQ(dlg_.GetSettings().nQuadChoice, 0);
  EXPECT_TRUE(view_.checks.min);
  dlg_.OnChkMean();
  dlg_.OnChkMean();
  EXPECT_EQ(dlg_.GetSettings().nUseMean, 1);
  EXPECT_TRUE(view_.checks.mean);
  EXPECT_FALSE(view_.checks.median);

  dlg_.OnChkMin2();
  dlg_.OnChkQuads();
  EXPECT_FALSE(view_.checks.quadChoiceEnabled);
  EXPECT_TRUE(view_.checks.min2) << "the stored choice stays shown";
  dlg_.OnChkQuads();
  EXPECT_EQ(dlg_.GetSettings().nQuadChoice, 1) << "kept for when quadrants return";
  dlg_.OnChkExclude();
  dlg_.OnChkOutlier();

  // Eight handler calls: Min, Mean twice, Min2, Quads twice, Exclude, Outlier. The repeated click
  // on Mean counts too, and OnInitDialog hands nothing to the host.
  EXPECT_EQ(host_.copies, 8);
  EXPECT_EQ(host_.live.nQuadChoice, 1);
  EXPECT_EQ(host_.live.nUseMean, 1);
  EXPECT_EQ(host_.live.bExclude, 0);
  // Read back from the settings file, so these checks cover saving separately from the live copy
  // in the host.
  SETTINGS_SKY_BKGND stored;
  ASSERT_TRUE(LoadSkyBkgndSettings(&stored));
  EXPECT_EQ(stored.bOutlier, 0);
  EXPECT_EQ(stored.nUseMean, 1);
}

TEST_F(SkyBkgndDlgTest, DefaultsWriteTheDocumentedBytes) {
  dlg_.OnInitDialog();
  // Moves two settings away from their defaults first; otherwise the checks for nUseMean 0 and
  // bExclude 1 would pass even if OnDefaults did nothing.
  dlg_.OnChkMean();
  dlg_.OnChkExclude();
  dlg_.OnDefaults();
  const std::vector<uint8_t> expected = {0xFF, 0xFF, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // Compares length and content, so a field added, moved or resized in the stored record fails
  // here.
  EXPECT_EQ(testsupport::ReadBytes(SkyFile()), expected);
  EXPECT_EQ(host_.live.nUseMean, 0);
  EXPECT_EQ(host_.live.bExclude, 1);
  EXPECT_TRUE(view_.checks.median);
}

}  // namespace
