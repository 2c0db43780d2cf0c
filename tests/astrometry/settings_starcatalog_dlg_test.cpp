// The star-catalogue settings window's logic: the band lists and online availability of each
// catalogue, the band index taken from the file, the refusals in their order, the region label,
// the inverted advanced boxes, and OK writing only what changed and reloading a loaded catalogue.
#include "astrometry/settings_starcatalog_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog_host.h"
#include "astrometry/star_catalog.h"
#include "astrometry/vizier_mirrors.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Stands in for the window's owner. It hands out one real StarCatalog and counts the two other
// calls. As a member of the fixture it outlives each dialog of a test, so its counts add up over
// several dialogs.
class FakeHost : public StarCatalogSettingsHost {
 public:
  StarCatalog* GetStarCatalog() override { return &catalog; }
  void RefreshImageManagerList() override { ++refreshes; }
  void ShowFilterTranslator() override { ++translators; }
  StarCatalog catalog{nullptr};
  int refreshes = 0;
  int translators = 0;
};

// Built anew at each call rather than kept, since each test has its own application data folder.
std::string SettingsPath() { return BuildSettingsFilePath(kStarCatalogSettingsName, false); }

// A record as the window itself writes it: read from a file, its mirror text the title of its
// mirror, a minimum number of photometric stars set.
SETTINGS_STARCATALOG StoredSettings(int kind, int bandIndex) {
  SETTINGS_STARCATALOG s;
  // The defaults go in first and the lines below override some of them. Fields not named here keep
  // their default, such as the magnitude limits 9 and 20 that a later test reads back from the
  // controls.
  InitStarCatalogSettings(&s);
  s.valid = 1;
  s.kind = kind;
  s.bandIndex = bandIndex;
  // Offline, so OK checks the folder of the chosen kind. The folders filled in below are long
  // enough to pass that check.
  s.online = 0;
  s.minPhotometricStars = 7;
  // The text has to agree with mirrorIndex: if OK had to correct it, the byte comparison in the
  // last test would find changes outside the two magnitudes.
  std::snprintf(s.mirrorText, sizeof s.mirrorText, "%s", GetVizierMirrorName(s.mirrorIndex).c_str());
  for (int k = 0; k < kCatalogKindCount; ++k) {
    std::snprintf(CatalogFolder(s, k), kCatalogFolderSize, "/data/catalog%d", k);
  }
  return s;
}

class SettingsStarCatalogDlgTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the data folder is set up before
  // the host's catalogue exists and is given up only after it.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeHost host_;
};

TEST_F(SettingsStarCatalogDlgTest, EachCatalogOffersItsBandsAndOnlineOnlyForUcac4AndGaiaDr2) {
  struct Case {
    int kind;
    std::vector<std::string> bands;
    int defaultBand;
    bool onlineUsable;
  };
  // The default band is the position of V where the list has one, and 0 for the two Gaia kinds,
  // whose lists start with G.
  const Case cases[] = {
      {0, {"(B) Blue", "(V) Visual", "(R) Red", "(I) Infrared", "(r) Sloan r"}, 1, false},
      {1, {"(B) Blue", "(V) Visual", "(R) Red", "(I) Infrared", "(g) Sloan g", "(r) Sloan r", "(i) Sloan i"}, 1, false},
      {2, {"(B) Blue", "(V) Visual", "(g) Sloan g", "(r) Sloan r", "(i) Sloan i"}, 1, true},
      {3, {"(G) Gaia Broadband"}, 0, true},
      {4, {"(G) Gaia Broadband", "(RP) Gaia RP", "(BP) Gaia BP"}, 0, false},
      {5,
       {"(B) Blue", "(V) Visual", "(R) Red", "(I) Infrared", "(g) Sloan g", "(r) Sloan r", "(i) Sloan i",
        "(z) Sloan z"},
       1,
       false},
  };
  // No settings file: the defaults (UCAC4, online).
  CSettingsStarCatalogDlg dlg(&host_);
  dlg.InitControls();
  // A reference, not a copy: the checks below read the dialog's live controls after each handler
  // call.
  StarCatalogControls& c = dlg.GetControls();
  ASSERT_EQ(c.catalogItems, (std::vector<std::string>{"CMC15", "APASS", "UCAC4", "Gaia DR2", "Gaia EDR3", "ATLAS"}));
  EXPECT_EQ(c.catalog, 2);
  EXPECT_TRUE(c.online);
  EXPECT_EQ(c.filterItems.size(), 14u);
  EXPECT_EQ(c.filterItems.front(), "(C) Clear/None");
  EXPECT_EQ(c.filterItems.back(), "(U) Ultraviolet");
  EXPECT_EQ(c.serverItems.size(), 9u);
  for (const Case& k : cases) {
    // From a kind that keeps online on, so that each case sees whether its kind clears it.
    dlg.OnComboCatalog(2);
    // The handler flips the box, so it may run only when the box is off. Without this step every
    // row after the first would start offline, because kind 0 clears the box and choosing another
    // kind does not tick it again.
    if (!c.online) dlg.OnChkOnline();
    ASSERT_TRUE(c.online && c.serverEnabled);
    dlg.OnComboCatalog(k.kind);
    SCOPED_TRACE(k.kind);
    EXPECT_EQ(c.bandItems, k.bands);
    EXPECT_EQ(c.band, k.defaultBand);
    EXPECT_EQ(c.onlineEnabled, k.onlineUsable);
    EXPECT_EQ(c.online, k.onlineUsable);
    EXPECT_EQ(c.serverEnabled, k.onlineUsable);
    // The record behind the controls must follow as well, not only what the window shows.
    EXPECT_EQ(dlg.GetSettings().online != 0, k.onlineUsable);
  }
  // Online usable again after a choice that cleared it: the box turns it on, the server follows.
  dlg.OnComboCatalog(3);
  // The last row, kind 5, cleared the box. Gaia DR2 makes it usable again but leaves it unticked.
  EXPECT_FALSE(c.online);
  dlg.OnChkOnline();
  EXPECT_TRUE(c.online && c.serverEnabled);
}

TEST_F(SettingsStarCatalogDlgTest, TheFilesBandIndexIsSelectedOnlyWhenTheCatalogHasIt) {
  struct Case {
    int bandIndex;
    int selected;
  };
  // UCAC4 has five bands, so 4 is the highest index it accepts. 9 and -1 lie outside the list and
  // fall back to 1, V, while 0 is a valid choice and must not be taken for a missing one.
  for (const Case k : {Case{4, 4}, Case{9, 1}, Case{-1, 1}, Case{0, 0}}) {
    // The file has to be in place before the dialog is initialised. Each pass overwrites it and
    // builds a new dialog, so no selection carries over.
    ASSERT_TRUE(WriteStarCatalogSettings(StoredSettings(kCatalogKindUCAC4, k.bandIndex)));
    CSettingsStarCatalogDlg dlg(&host_);
    dlg.InitControls();
    SCOPED_TRACE(k.bandIndex);
    ASSERT_EQ(dlg.GetControls().band, k.selected);
    if (k.bandIndex == 4) {
      EXPECT_EQ(dlg.GetControls().bandItems[4], "(i) Sloan i");
    }
  }
}

TEST_F(SettingsStarCatalogDlgTest, RefusalsComeInOrderAndLeaveTheFileAlone) {
  struct Case {
    int kind;
    bool exclude;
    const char* minMag;
    const char* maxMag;
    bool online;
    const char* folder;
    const char* refusal;  // null: accepted
  };
  // The magnitudes are checked before the folder: the third row breaks both rules and gets the
  // magnitude message. That check applies only with the exclude box on, lets equal limits through,
  // and compares numbers, since as text "9" would sort after "20". The folder matters only
  // offline: "/" is too short and "/a" is enough.
  const Case cases[] = {
      {2, false, "12.5", "11", false, "/cat", nullptr},
      {2, true, "12.5", "11", false, "/cat", "Min magnitude must not exceed Max magnitude"},
      {2, true, "12.5", "11", false, "", "Min magnitude must not exceed Max magnitude"},
      {2, true, "11", "11", true, "", nullptr},
      {3, true, "9", "20", true, "x", nullptr},
      {0, true, "9", "20", false, "/", "Please specify the path to the offline CMC15 catalog (go to the CMC15 tab)"},
      {1, true, "9", "20", false, "", "Please specify the path to the offline APASS catalog (go to the APASS tab)"},
      {2, true, "9", "20", false, "/", "Please specify the path to the offline UCAC4 catalog (go to the UCAC4 tab)"},
      {3, true, "9", "20", false, "/", "Please specify the path to the offline Gaia DR2 catalog (go to the Gaia DR2 tab)"},
      {4, true, "9", "20", false, "/",
       "Please specify the path to the offline Gaia EDR3 catalog (go to the Gaia EDR3 tab)"},
      {5, true, "9", "20", false, "/", "Please specify the path to the offline ATLAS catalog (go to the ATLAS tab)"},
      {5, true, "9", "20", false, "/a", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.minMag) + " " + k.folder + " kind " + std::to_string(k.kind));
    // An accepted row leaves a file behind. It would give the next dialog other starting values
    // and make the check that a refusal writes nothing fail.
    std::remove(SettingsPath().c_str());
    // The recorder keeps the alerts of all rows, so each row compares with the count at its start.
    const size_t before = alerts_.Count();
    CSettingsStarCatalogDlg dlg(&host_);
    dlg.InitControls();
    // The kind is chosen before the boxes are set, because choosing one that has no online access
    // clears the online box.
    dlg.OnComboCatalog(k.kind);
    StarCatalogControls& c = dlg.GetControls();
    // Both handlers flip their box, so each is called only when the state differs from the row's.
    if (c.exclude != k.exclude) dlg.OnChkExclude();
    if (c.online != k.online) dlg.OnChkOnline();
    ASSERT_EQ(c.online, k.online);
    c.magMin = k.minMag;
    c.magMax = k.maxMag;
    // Every other folder is long enough: only the chosen kind's folder counts.
    for (int kind = 0; kind < kCatalogKindCount; ++kind) c.folders[static_cast<size_t>(kind)] = "/other";
    c.folders[static_cast<size_t>(k.kind)] = k.folder;
    const bool accepted = dlg.OnOK();
    EXPECT_EQ(accepted, k.refusal == nullptr);
    // No bytes means that no file was written, so a refusal must give an empty result and an
    // accepted row a filled one.
    EXPECT_EQ(testsupport::ReadBytes(SettingsPath()).empty(), k.refusal != nullptr);
    if (k.refusal != nullptr) {
      // Stops here on a wrong count, as back() needs at least one alert.
      ASSERT_EQ(alerts_.Count(), before + 1);
      EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error");
      EXPECT_EQ(alerts_.Alerts().back().request.text, k.refusal);
    } else {
      EXPECT_EQ(alerts_.Count(), before);
    }
  }
}

TEST_F(SettingsStarCatalogDlgTest, TheRegionLabelFollowsTheTypedNumber) {
  CSettingsStarCatalogDlg dlg(&host_);
  dlg.InitControls();
  EXPECT_EQ(dlg.GetControls().region, "25");
  EXPECT_EQ(dlg.GetControls().regionLabel, "x25 pixel region");
  for (const auto& [typed, label] : std::vector<std::pair<std::string, std::string>>{
           {"40", "x40 pixel region"}, {"", "x0 pixel region"}, {"7px", "x7 pixel region"}}) {
    // Setting the text does not touch the label; the handler call does. It takes the leading
    // number, so "7px" gives 7, and an empty text counts as 0.
    dlg.GetControls().region = typed;
    dlg.OnRegionTextChanged();
    EXPECT_EQ(dlg.GetControls().regionLabel, label);
  }
}

TEST_F(SettingsStarCatalogDlgTest, AdvancedBoxesShowTheInvertedFieldsAndLocalAstrometryEnablesTheFallback) {
  SETTINGS_STARCATALOG s = StoredSettings(kCatalogKindGaiaDR2, 0);
  // A field ending in Off holds 1 when its feature is disabled, so 1 here must show as an unticked
  // box. The two such fields not set here show as ticked.
  s.thirdOrderFitOff = 1;
  s.localAstrometryOff = 1;
  s.minPhotometricStars = 0;
  s.globalZeroPoint = 1;
  s.matchFilterToBand = 0;
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  CSettingsStarCatalogDlg dlg(&host_);
  dlg.InitControls();
  StarCatalogControls& c = dlg.GetControls();
  EXPECT_FALSE(c.use3rdOrder);
  EXPECT_TRUE(c.invalidatePlateSolution);
  EXPECT_TRUE(c.minRequiredCheck);
  EXPECT_FALSE(c.localAstrometry);
  EXPECT_FALSE(c.fallbackEnabled);
  EXPECT_TRUE(c.zeroPtGlobal);
  // A stored minimum of 0 is shown as 5, and OK then writes that 5 to the file, as the last check
  // of this test confirms.
  EXPECT_EQ(c.minRequired, "5");
  EXPECT_FALSE(c.filterTranslatorEnabled);
  dlg.OnChkLocalAstrometry();
  EXPECT_TRUE(c.localAstrometry && c.fallbackEnabled);
  dlg.OnChkUse3rdOrder();
  dlg.OnChkZeroPtGlobal();
  // The stored 0 left the translator button disabled; ticking this box is what enables it.
  dlg.OnChkAutoMatch();
  EXPECT_TRUE(c.filterTranslatorEnabled);
  dlg.OnFilterTranslator();
  EXPECT_EQ(host_.translators, 1);
  ASSERT_TRUE(dlg.OnOK());
  SETTINGS_STARCATALOG read;
  ASSERT_TRUE(ReadStarCatalogSettings(&read));
  EXPECT_EQ(read.localAstrometryOff, 0);
  EXPECT_EQ(read.thirdOrderFitOff, 0);
  EXPECT_EQ(read.globalZeroPoint, 0);
  EXPECT_EQ(read.matchFilterToBand, 1);
  EXPECT_EQ(read.minPhotometricStars, 5);
}

TEST_F(SettingsStarCatalogDlgTest, OkWritesOnlyTheChangedFieldsAndReloadsALoadedCatalog) {
  const SETTINGS_STARCATALOG stored = StoredSettings(kCatalogKindGaiaDR2, 0);
  ASSERT_TRUE(WriteStarCatalogSettings(stored));
  const std::vector<uint8_t> before = testsupport::ReadBytes(SettingsPath());
  // The file is a 4-byte version word followed by the record, so file byte i is record byte i - 4.
  ASSERT_EQ(before.size(), 4 + sizeof(SETTINGS_STARCATALOG));

  int loads = 0;
  // Takes the place of a real load: it counts the requests and reports success.
  host_.catalog.SetControllerLoadHook([&] {
    ++loads;
    return true;
  });
  const double bands[11] = {};
  // One star is enough for the manager to count as loaded. With none, OK would ask for no load.
  host_.catalog.AddStar(0, kCatalogKindGaiaDR2, 150, 20, 9, 20, 12, bands);
  CSettingsStarCatalogDlg dlg(&host_);
  dlg.InitControls();
  EXPECT_EQ(dlg.GetControls().magMin, "9.00");
  EXPECT_EQ(dlg.GetControls().magMax, "20.00");
  dlg.GetControls().magMin = "10.5";
  dlg.GetControls().magMax = "18.25";
  ASSERT_TRUE(dlg.OnOK());

  const std::vector<uint8_t> after = testsupport::ReadBytes(SettingsPath());
  ASSERT_EQ(after.size(), before.size());
  std::vector<size_t> changed;
  for (size_t i = 0; i < after.size(); ++i) {
    // For the version word i - 4 wraps round to a huge offset, which fails the range check below,
    // so a change there is caught too.
    if (after[i] != before[i]) changed.push_back(i - 4);
  }
  // With an empty list the loop below would check nothing and pass.
  ASSERT_FALSE(changed.empty());
  for (size_t offset : changed) {
    // The two doubles are neighbours, at record bytes 25608 and 25616, so the permitted range is
    // 25608 to 25623.
    EXPECT_TRUE(offset >= offsetof(SETTINGS_STARCATALOG, minMag) &&
                offset < offsetof(SETTINGS_STARCATALOG, maxMag) + sizeof(double))
        << "byte " << offset << " changed";
  }
  // The manager took the new settings and, holding stars, asked for a new load.
  ASSERT_NE(host_.catalog.GetSettings(false), nullptr);
  EXPECT_EQ(host_.catalog.GetSettings(false)->minMag, 10.5);
  EXPECT_EQ(host_.catalog.GetSettings(false)->maxMag, 18.25);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(host_.refreshes, 1);

  // Without stars the settings are re-read but nothing is loaded.
  host_.catalog.ClearStars();
  // OK with nothing edited still succeeds and refreshes the list a second time, while the load
  // count stays at 1.
  CSettingsStarCatalogDlg again(&host_);
  again.InitControls();
  ASSERT_TRUE(again.OnOK());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(host_.refreshes, 2);
}

}  // namespace
