// The track navigator settings window through the real main object, opened from the navigator's
// Settings: the defaults without a file, each box saved and handed to the open navigator, Cancel
// putting back the file's bytes and the navigator's record, Defaults and OK.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "core/run_types.h"
#include "review/track_navigator_dlg.h"
#include "review/windows/wnd_track_navigator.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"
#include "tracking/windows/wnd_settings_track_navigator.h"

namespace windowtest {
namespace {

// The settings live in three places that the tests compare: the window's boxes, the open
// navigator's record and the settings file. A click on a box changes the navigator and the file at
// once, before OK, so Cancel has to restore both. The navigator must be open first, because the
// settings window is reached through its menu action.
class SettingsTrackNavigatorWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    core().SetRunType(RUN_LOAD_TRACKS);
    core().ShowCatalogWindow("WndTrackNavigator", true);
    Flush();
    nav_ = dynamic_cast<WndTrackNavigator*>(core().FindWindow("WndTrackNavigator"));
  }
  // The settings window is closed before the navigator it was opened from.
  void TearDown() override {
    core().ShowCatalogWindow("WndSettingsTrackNavigator", false);
    core().ShowCatalogWindow("WndTrackNavigator", false);
    Flush();
    NorvexTest::TearDown();
  }
  // Needs nav_ to be set, which each test asserts first; gives null if the window did not open.
  WndSettingsTrackNavigator* Open() {
    nav_->performMenuAction("onSettings");
    Flush();
    return dynamic_cast<WndSettingsTrackNavigator*>(core().FindWindow("WndSettingsTrackNavigator"));
  }
  std::filesystem::path SettingsFile() const {
    return std::filesystem::path(GetAppDataDir()) / kSettingsTrackNavigatorFileName;
  }
  // Returns the navigator's own record by reference, so each call shows its present state. The
  // navigator must be open.
  const SETTINGS_TRACK_NAVIGATOR& NavigatorSettings() { return core().GetDlgTrackNavigator()->GetSettings(); }

  WndTrackNavigator* nav_ = nullptr;
};

TEST_F(SettingsTrackNavigatorWindowTest, DefaultsWithoutAFileAndEachBoxReachesTheNavigator) {
  ASSERT_NE(nav_, nullptr);
  // Removing a file that is not there is no error, so this works whether or not one was written
  // before. It has to come before Open for the defaults to show.
  std::filesystem::remove(SettingsFile());
  WndSettingsTrackNavigator* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the navigator's Settings opens the window";
  EXPECT_TRUE(wnd->btnHighlightConf()->isChecked());
  EXPECT_TRUE(wnd->btnSortPA()->isChecked()) << "PA sorted by distance from 0";
  EXPECT_FALSE(wnd->btnIncFlux()->isChecked());
  EXPECT_FALSE(wnd->btnIncTrkEnd()->isChecked());
  EXPECT_FALSE(wnd->btnApplyAutoRun()->isChecked());

  // The box is the inverse of the stored field: checked means plainPASort 0, so this click, which
  // clears it, stores 1.
  wnd->btnSortPA()->click();
  wnd->btnIncTrkEnd()->click();
  EXPECT_EQ(NavigatorSettings().plainPASort, 1);
  EXPECT_EQ(NavigatorSettings().includeTrackEnd, 1);
  SETTINGS_TRACK_NAVIGATOR saved;
  // OK has not been clicked yet, so the values read here were saved by the clicks alone.
  ASSERT_TRUE(LoadSettingsTrackNavigator(saved));
  EXPECT_EQ(saved.plainPASort, 1);
  EXPECT_EQ(saved.includeTrackEnd, 1);
  // The temporary folder lives until the end of the whole expression, long enough for the picture
  // to be written.
  EXPECT_GT(GrabWindowToPng(*wnd, (testsupport::TempDir().path() / "settings_track_navigator.png").string()).width(),
            50);

  wnd->btnDefaults()->click();
  EXPECT_FALSE(wnd->btnIncTrkEnd()->isChecked());
  EXPECT_TRUE(wnd->btnSortPA()->isChecked());
  EXPECT_EQ(NavigatorSettings().includeTrackEnd, 0);
  // A change made after Defaults, so OK has a value other than the default to keep.
  wnd->btnIncFlux()->click();
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(core().FindWindow("WndSettingsTrackNavigator"), nullptr);
  ASSERT_TRUE(LoadSettingsTrackNavigator(saved));
  EXPECT_EQ(saved.includeFlux, 1);
  EXPECT_EQ(NavigatorSettings().includeFlux, 1);
}

TEST_F(SettingsTrackNavigatorWindowTest, CancelLeavesTheFileAndTheNavigatorAsTheyWere) {
  ASSERT_NE(nav_, nullptr);
  SETTINGS_TRACK_NAVIGATOR start;
  InitSettingsTrackNavigator(start);
  start.includeFlux = 1;
  start.reserved44[3] = 9;  // bytes the window does not know stay too
  ASSERT_TRUE(SaveSettingsTrackNavigator(start));
  const std::vector<uint8_t> before = testsupport::ReadBytes(SettingsFile());
  // The navigator was opened before this file was written, so it is given the same record
  // directly.
  core().GetDlgTrackNavigator()->SetSettings(start);

  WndSettingsTrackNavigator* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->btnIncFlux()->isChecked());
  wnd->btnHighlightConf()->click();
  wnd->btnIncFlux()->click();
  wnd->btnApplyAutoRun()->click();
  EXPECT_EQ(NavigatorSettings().highlightConfidence, 0);
  // Shows that the clicks really changed the file, so the equality after Cancel is a restoration
  // and not a file left untouched.
  EXPECT_NE(testsupport::ReadBytes(SettingsFile()), before);
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(testsupport::ReadBytes(SettingsFile()), before);
  // Compares the whole record, so the reserved byte set to 9 must have come through too.
  EXPECT_EQ(std::memcmp(&NavigatorSettings(), &start, sizeof start), 0);
}

}  // namespace
}  // namespace windowtest
