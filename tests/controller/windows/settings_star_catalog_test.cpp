// Settings > "Star Catalog" through the main object: a new user chooses the sample's local Gaia EDR3
// tree with Browse and OK and gets the settings the demonstration tool writes; OK over a loaded
// catalogue loads it again; Cancel writes nothing.
#include "astrometry/windows/wnd_settings_catalog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/progress_main_dlg.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "controller/windows/settings_catalog_driver.h"
#include "core/app_data_paths.h"
#include "core/windows/file_chooser.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/demo_settings.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/scoped_app_data.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

std::string CatalogSettingsPath() { return BuildSettingsFilePath(kStarCatalogSettingsName, false); }

// Opens the settings window from the main menu and supplies one frame with a plate solution, so
// that a catalogue can be loaded for its field.
class SettingsStarCatalogTest : public MainMenuTest {
 protected:
  // The chooser's runner is static and would outlast the test, and core() was given the address of
  // frame_, a member of this fixture. Both are cleared before the base tear-down and before frame_
  // is destroyed.
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    core().SetImages({});
    MainMenuTest::TearDown();
  }
  // Settings > "Star Catalog", as the user picks it.
  WndSettingsCatalog* OpenFromMenu() { return OpenStarCatalogSettings(*menuBar_, core()); }
  // The sample's first frame with its plate solution, as the image list would load it.
  void LoadSampleFrame() {
    ASSERT_TRUE(frame_.LoadWCSFromFile((testsupport::SamplesDir() / "demofield" / "frame000.fit").string()));
    // The pixels are not loaded here, so the size and the valid flag are set by hand before core()
    // gets the frame.
    frame_.SetSize(512, 512);
    frame_.SetWCSValid(true);
    core().SetImages({&frame_});
  }

  // Members are constructed before SetUp runs, so the temporary data folder and the alert recorder
  // are in place before anything SetUp creates.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  CImgData frame_;
};

TEST_F(SettingsStarCatalogTest, ChoosingTheSampleTreeWritesWhatTheDemoToolWrites) {
  const std::string tree = (testsupport::SamplesDir() / "catalog" / "gaia_edr3").string();
  WndSettingsCatalog* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr) << "Settings > Star Catalog opened no settings window";
  // No settings file may exist yet; otherwise the file read back later could be an old one and not
  // the one OK wrote.
  ASSERT_FALSE(fs::exists(CatalogSettingsPath()));

  // Choosing this catalogue switches the window to local use: the online box is cleared and
  // disabled, the server list is disabled, and three bands are offered with G selected.
  ChooseInCombo(wnd->tab1_ComboCatalog(), kCatalogKindEDR3);
  EXPECT_FALSE(wnd->tab1_ChkOnline()->isChecked());
  EXPECT_FALSE(wnd->tab1_ChkOnline()->isEnabled());
  EXPECT_FALSE(wnd->tab1_ComboServer()->isEnabled());
  ASSERT_EQ(wnd->tab1_ComboMagBand()->count(), 3);
  EXPECT_EQ(wnd->tab1_ComboMagBand()->currentText(), "(G) Gaia Broadband");
  wnd->tab1_TxtRegion()->setText("40");
  EXPECT_EQ(wnd->tab1_LblRegion()->text(), "x40 pixel region");
  // Back to 25, because regionSize is compared with the demonstration settings below and the star
  // count depends on it.
  wnd->tab1_TxtRegion()->setText("25");

  // OK before a folder is chosen is refused and leaves the window open.
  wnd->btnOK()->click();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text,
            "Please specify the path to the offline Gaia EDR3 catalog (go to the Gaia EDR3 tab)");
  EXPECT_FALSE(fs::exists(CatalogSettingsPath()));

  const std::vector<FileChooserPanel> panels = BrowseToCatalogFolder(*wnd, kCatalogKindEDR3, tree);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_TRUE(panels[0].chooseDirectories);
  EXPECT_EQ(wnd->txtPathLocal(kCatalogKindEDR3)->text().toStdString(), tree);
  wnd->btnOK()->click();
  // The window is gone after this, so wnd must not be used again.
  Flush();
  EXPECT_EQ(core().FindWindow("WndSettingsCatalog"), nullptr) << "OK leaves the window open";
  // Still the one alert from the refused OK; the accepted one raised none.
  EXPECT_EQ(alerts_.Count(), 1u);

  SETTINGS_STARCATALOG written;
  ASSERT_TRUE(ReadStarCatalogSettings(&written));
  SETTINGS_STARCATALOG demo;
  {
    // A data folder of its own keeps the tool's file apart from the one the window wrote. The
    // window's settings are read before this block begins, and the tool's must be read before it
    // ends.
    testsupport::ScopedAppData demoAppData;
    std::string error;
    ASSERT_TRUE(testsupport::WriteDemoSettings(tree, &error)) << error;
    ASSERT_TRUE(ReadStarCatalogSettings(&demo));
  }
  // The structures are compared field by field, so a field added to SETTINGS_STARCATALOG is
  // covered only once it has a line here.
  EXPECT_EQ(written.kind, demo.kind);
  EXPECT_EQ(written.online, demo.online);
  EXPECT_EQ(written.bandIndex, demo.bandIndex);
  EXPECT_EQ(written.filterIndex, demo.filterIndex);
  EXPECT_STREQ(CatalogFolder(written, kCatalogKindEDR3), CatalogFolder(demo, kCatalogKindEDR3));
  EXPECT_EQ(written.minMag, demo.minMag);
  EXPECT_EQ(written.maxMag, demo.maxMag);
  EXPECT_EQ(written.excludeOutsideRange, demo.excludeOutsideRange);
  EXPECT_EQ(written.keepBrightest, demo.keepBrightest);
  EXPECT_EQ(written.regionSize, demo.regionSize);
  EXPECT_EQ(written.loadAutomatically, demo.loadAutomatically);
  EXPECT_EQ(written.matchFilterToBand, demo.matchFilterToBand);
  EXPECT_EQ(written.globalZeroPoint, demo.globalZeroPoint);
  EXPECT_EQ(written.minCountCheckOff, demo.minCountCheckOff);
  EXPECT_EQ(written.localAstrometryOff, demo.localAstrometryOff);
  EXPECT_EQ(written.fallbackOff, demo.fallbackOff);
  EXPECT_EQ(written.thirdOrderFitOff, demo.thirdOrderFitOff);
  EXPECT_EQ(written.invalidatePlateSolutionOff, demo.invalidatePlateSolutionOff);

  // The settings serve: the sample's field loads from them (its 120 stars, the brightest of each
  // 25-pixel region kept).
  LoadSampleFrame();
  ASSERT_TRUE(core().LoadStarCatalog(true));
  // Stars that share a region are reduced to the brightest, so the count can fall below 120 but
  // never pass it.
  EXPECT_GT(core().GetStarCatalog()->GetFieldStars().size(), 100u);
  EXPECT_LE(core().GetStarCatalog()->GetFieldStars().size(), 120u);
}

TEST_F(SettingsStarCatalogTest, OkReloadsALoadedCatalogAndCancelWritesNothing) {
  SETTINGS_STARCATALOG s = testsupport::CatalogTestSettings(
      kCatalogKindEDR3, false, (testsupport::SamplesDir() / "catalog" / "gaia_edr3").string());
  s.excludeOutsideRange = 1;
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  LoadSampleFrame();
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(core().GetStarCatalog()->HasStars());
  core().ShowProgressMain(false);
  ASSERT_NE(core().GetProgressMainDlg(), nullptr);
  // A marker for the checks below: the text stays "before" while nothing is loaded and becomes
  // "Catalog loaded OK" after a load.
  core().SetProgressText("before");

  // Cancel after edits leaves the file's bytes.
  const std::vector<uint8_t> before = testsupport::ReadBytes(CatalogSettingsPath());
  WndSettingsCatalog* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->tab1_TxtMagMax()->text(), "20.00");
  // Three edits are left unsaved here, a text field and two check boxes, so that Cancel has
  // something to discard.
  wnd->tab1_TxtMagMax()->setText("15");
  wnd->tab1_ChkLoadAuto()->click();
  wnd->tabAdvanced_chkZeroPtGlobal()->click();
  // Matching the image filter enables the filter translator, which opens its window.
  EXPECT_FALSE(wnd->tab1_BtnFilterTranslator()->isEnabled());
  wnd->tab1_ChkAutoMatch()->click();
  ASSERT_TRUE(wnd->tab1_BtnFilterTranslator()->isEnabled());
  wnd->tab1_BtnFilterTranslator()->click();
  Flush();
  EXPECT_NE(core().FindWindow("WndFilterTranslator"), nullptr);
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(core().FindWindow("WndSettingsCatalog"), nullptr);
  EXPECT_EQ(testsupport::ReadBytes(CatalogSettingsPath()), before);
  // The marker is unchanged, so Cancel did not load the catalogue again either.
  EXPECT_EQ(core().GetProgressMainDlg()->GetStatusText(), "before");

  // OK with a new range: the manager takes it and the catalogue loads again.
  wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr);
  // The 15 typed before Cancel was not kept in memory: the reopened window shows the stored limit.
  EXPECT_EQ(wnd->tab1_TxtMagMax()->text(), "20.00");
  wnd->tab1_TxtMagMax()->setText("15");
  wnd->btnOK()->click();
  // The load finishes while events are pumped. Both conditions are needed, since "not loading" is
  // also true before the load has begun.
  EXPECT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog() &&
                                     core().GetProgressMainDlg()->GetStatusText() == "Catalog loaded OK"; },
                        30));
  ASSERT_NE(core().GetStarCatalog()->GetSettings(false), nullptr);
  // The manager must hold the new limit itself, not only the file.
  EXPECT_EQ(core().GetStarCatalog()->GetSettings(false)->maxMag, 15.0);
  EXPECT_EQ(alerts_.Count(), 0u);
}

}  // namespace
}  // namespace windowtest
