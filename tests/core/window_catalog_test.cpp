/*
 * Checks the window catalogue as a table that the window code can look things up in. The first
 * test walks every entry and compares totals by kind, the second pins single rows field by field,
 * the third follows the child rows to their parents, and the last compares the strings made from a
 * window's name. Rows are found by name through FindCatalogWindow, which gives null for an unknown
 * name. Adding, removing or reclassifying a window therefore changes the totals here as well as
 * the catalogue.
 */
#include "core/window_catalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(WindowCatalog, HoldsEveryWindowOnceWithTheAccessorCountsOfTheCatalogue) {
  std::set<std::string> names;
  std::map<WindowKind, int> byKind;
  int withShowAccessor = 0;
  int regular = 0;
  for (const WindowCatalogEntry& e : WindowCatalog()) {
    const std::string name = e.name;
    EXPECT_TRUE(names.insert(name).second) << name << " appears twice";
    EXPECT_TRUE(name.starts_with("Wnd")) << name;
    ++byKind[e.kind];
    // The naming rule below applies to accessor windows alone; the other kinds are counted and
    // then left.
    if (e.kind != WindowKind::kAccessor) continue;
    // An empty string, not a null pointer, stands for "no show accessor", so looking at the first
    // character is enough.
    if (*e.showAccessor) ++withShowAccessor;
    // Dropping "Wnd" leaves the part that the accessor names share: WndLogFile gives "LogFile", so
    // a regular entry has "showWndLogFile:" and "getWndLogFile". Both comparisons have a
    // std::string on one side and so compare characters, not pointers.
    const std::string rest = name.substr(3);
    if (e.showAccessor == "showWnd" + rest + ":" && e.getAccessor == "getWnd" + rest && e.addToNavBar &&
        e.reinitialize) {
      ++regular;
    }
  }
  // 145 regular windows and 21 that differ offer 166 show accessors; the status window and the
  // navigation bar are opened by the main object itself.
  EXPECT_EQ(withShowAccessor, 166);
  EXPECT_EQ(regular, 145);
  // 145 regular windows, 21 that differ and the 2 without a show accessor make 168.
  EXPECT_EQ(byKind[WindowKind::kAccessor], 168);
  EXPECT_EQ(byKind[WindowKind::kChild], 19);
  EXPECT_EQ(byKind[WindowKind::kOutside], 3);
  EXPECT_EQ(byKind[WindowKind::kModal], 16);
}

TEST(WindowCatalog, RowsThatDifferFromTheRule) {
  struct Row {
    const char* name;
    const char* show;
    const char* get;
    bool addToNavBar;
    bool reinitialize;
  };
  // An empty get or show name means that the window has no such accessor. WndEvalThresholds has
  // names that follow the rule and departs from it only in the reinitialize flag, which is why the
  // flags are compared as well as the names.
  const Row rows[] = {
      {"WndImgViewer", "showDlgImgViewer:", "getWndImgViewer", true, true},
      {"WndFilterKnownObjects", "showDlgFilterKnownObjects:", "", true, true},
      {"WndSessionPlanner", "showDlgSessionPlanner:", "getDlgSessionPlanner", true, true},
      {"WndCalcArcsec", "showWndCalcPlateScale:", "", true, true},
      {"WndSettingsKnownObjects", "doSettingsKnownObjects", "getWndSettingsKnownObjects", true, false},
      {"WndSettingsGPU", "doSettingsGPUAcceleration", "getWndSettingsGPU", true, true},
      {"WndSettingsObservatory", "doSettingsObservatory", "getWndSettingsObservatory", true, false},
      {"WndSettingsImgDir", "doSettingsImageDirectories", "", true, true},
      {"WndEvalThresholds", "showWndEvalThresholds:", "getWndEvalThresholds", true, false},
      {"WndEvalResults", "showWndEvalResults:", "getWndEvalResults", true, true},
      {"WndStatus", "", "getWndStatus", true, false},
      {"WndNavBar", "", "getWndNavBar", false, false},
  };
  for (const Row& r : rows) {
    const WindowCatalogEntry* e = FindCatalogWindow(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_STREQ(e->showAccessor, r.show) << r.name;
    EXPECT_STREQ(e->getAccessor, r.get) << r.name;
    EXPECT_EQ(e->addToNavBar, r.addToNavBar) << r.name;
    EXPECT_EQ(e->reinitialize, r.reinitialize) << r.name;
    EXPECT_EQ(e->kind, WindowKind::kAccessor) << r.name;
  }
  EXPECT_EQ(FindCatalogWindow("WndCalcPlateScale"), nullptr) << "the plate-scale calculator is WndCalcArcsec";
  EXPECT_EQ(FindCatalogWindow("WndNoSuchWindow"), nullptr);
}

TEST(WindowCatalog, ChildrenOpenUnderCatalogueParentsAndModalWindowsStayOutOfTheRegistry) {
  int children = 0;
  for (const ChildWindowRow& row : ChildWindowRows()) {
    ++children;
    const WindowCatalogEntry* child = FindCatalogWindow(row.child);
    const WindowCatalogEntry* parent = FindCatalogWindow(row.parent);
    ASSERT_NE(child, nullptr) << row.child;
    ASSERT_NE(parent, nullptr) << row.parent;
    // A parent has to be an accessor window, so a kChild window cannot itself be the parent in a
    // row.
    EXPECT_EQ(parent->kind, WindowKind::kAccessor) << row.parent;
    // A child may also be of kind kAccessor: that is a window which opens under a parent and
    // through its own accessor too.
    EXPECT_TRUE(child->kind == WindowKind::kChild || child->kind == WindowKind::kAccessor) << row.child;
  }
  // 23 equals the 19 entries of kind kChild plus the four windows below that open both ways.
  EXPECT_EQ(children, 23);
  // Opened both ways: one registry entry with accessors of its own.
  for (const char* both : {"WndAnimatedGif", "WndApertureSettings", "WndPlotSatControl", "WndCOBSOptions"}) {
    EXPECT_EQ(FindCatalogWindow(both)->kind, WindowKind::kAccessor) << both;
  }
  for (const char* modal : {"WndCustomObject", "WndCustomObjectPixel", "WndLabelADES", "WndExclude"}) {
    EXPECT_EQ(FindCatalogWindow(modal)->kind, WindowKind::kModal) << modal;
  }
  // WndConfigCluster is also run modally, but it is a registry window with its accessors.
  EXPECT_EQ(FindCatalogWindow("WndConfigCluster")->kind, WindowKind::kAccessor);
}

TEST(WindowCatalog, AutosaveNamesAndTitlesFromTheWindowName) {
  struct Case {
    const char* name;
    const char* autosave;
    const char* words;
  };
  // A run of capitals stays one word, and its last capital starts the next word if a small letter
  // follows: "TLEPropagator" gives "TLE Propagator". Autosave names do not all follow from the
  // words: WndStatus ends in 3, WndObsCodes gains "settings", and WndSettingsFindOrb has "findorb"
  // in one piece although its words are "Find Orb".
  const Case cases[] = {
      {"WndStatus", "autosave_wnd_status3", "Status"},
      {"WndSettingsImgDir", "autosave_wnd_settings_img_dir1", "Settings Img Dir"},
      {"WndObsCodes", "autosave_wnd_settings_obs_codes", "Obs Codes"},
      {"WndTLEPropagator", "autosave_wnd_tle_propagator3", "TLE Propagator"},
      {"WndSettingsFindOrb", "autosave_wnd_settings_findorb", "Settings Find Orb"},
      {"WndLogFile", "autosave_wnd_log_file", "Log File"},
      {"WndImgStats", "autosave_wnd_img_stats", "Img Stats"},
      {"WndFITSHeader", "autosave_wnd_fits_header", "FITS Header"},
      {"WndAAVSOChart", "autosave_wnd_aavso_chart", "AAVSO Chart"},
      {"WndFitTLECustom", "autosave_wnd_fit_tle_custom", "Fit TLE Custom"},
      {"WndPlotSatGNSS", "autosave_wnd_plot_sat_gnss", "Plot Sat GNSS"},
      {"WndLCGraphSettings", "autosave_wnd_lc_graph_settings", "LC Graph Settings"},
      {"WndFindTrackRADEC", "autosave_wnd_find_track_radec", "Find Track RADEC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameAutosaveName(c.name), c.autosave);
    EXPECT_EQ(WindowNameWords(c.name), c.words);
  }
}

}  // namespace
