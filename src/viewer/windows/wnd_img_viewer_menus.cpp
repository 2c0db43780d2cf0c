// The image viewer window's menu bar: its nine menus, their actions and the eleven check marks.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "astrometry/view_poss_dlg.h"
#include "core/message_box.h"
#include "core/windows/file_chooser.h"
#include "core/windows/window_registry_host.h"
#include "image/img_data.h"
#include "image/settings_save_fits_options.h"
#include "ui/windows/my_nav_bar_view.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

// One entry of the menu bar; a label "-" is a separator.
struct ViewerMenuRow {
  // Rows of one menu must stand together, because buildMenuBar starts a new submenu whenever this
  // title differs from the submenu it is filling.
  const char* menu;
  const char* label;
  // The text handed back to performMenuAction on a click, and also the key by which buildMenuBar
  // finds the entries with check marks. A renamed action must change in both places as well as
  // here. Separators leave it empty.
  const char* action;
};

// The order here is the order on screen. A new action also needs a row in kViewerWindowActions or
// a branch in one of the perform methods, otherwise choosing the entry has no effect.
constexpr ViewerMenuRow kViewerMenuRows[] = {
    {"File", "Load Known Objects", "onFileLoadKnownObjects"},
    {"File", "Load Star Catalog", "onFileLoadStarCatalog"},
    {"File", "-", ""},
    {"File", "Save Current View to PNG image...", "onFileSaveViewPng"},
    {"File", "Save Entire Field (at current zoom)...", "onFileSaveEntireField"},
    {"File", "Save Entire Field (1x zoom)...", "onFileSaveEntireField1x"},
    {"File", "Save as FITS Sequence...", "onFileSaveFitsSequence"},
    {"File", "Save as FITS image (stored settings)...", "onFileSaveFitsStored"},
    {"File", "Save as FITS image...", "onFileSaveFits"},
    {"File", "-", ""},
    {"File", "Create Animated GIF...", "onFileCreateAnimatedGif"},
    {"File", "-", ""},
    {"File", "Generate Stats for Current Image", "onFileGenerateStats"},
    {"Display", "Catalog Stars", "onDisplayCatalogStars"},
    {"Display", "Inverted", "onDisplayInverted"},
    {"Display", "Centroid Crosshairs", "onDisplayCentroidCrosshairs"},
    {"Display", "-", ""},
    {"Display", "False Color", "onDisplayFalseColor"},
    {"Display", "Star Mask", "onDisplayStarMask"},
    {"View", "Extracted Sources", "onViewExtractedSources"},
    {"View", "Frame Values", "onViewFrameValues"},
    {"View", "Marker Info", "onViewMarkerInfo"},
    {"View", "Line Fix", "onViewLineFix"},
    {"View", "Uncertainty Plot", "onViewUncertaintyPlot"},
    {"Edit", "Apply Background...", "onEditApplyBkgnd"},
    {"Edit", "Subtract Signal...", "onEditSubtractSignal"},
    {"Create", "Ruler", "onCreateRuler"},
    {"Create", "Marker 1", "onCreateMarker1"},
    {"Create", "Marker 2", "onCreateMarker2"},
    {"Create", "Observation", "onCreateObservation"},
    {"Create", "Zero Aperture...", "onCreateZeroAperture"},
    {"Create", "-", ""},
    {"Create", "Stack - Ephemeris", "onCreateStackEphemeris"},
    {"Create", "Stack - Custom", "onCreateStackCustom"},
    {"Create", "Stack - From Markers", "onCreateStackFromMarkers"},
    {"Create", "-", ""},
    {"Create", "Track - Current Position", "onCreateTrackCurrent"},
    {"Create", "Track - From Markers", "onCreateTrackFromMarkers"},
    {"Create", "Track - Satellite ID", "onCreateTrackSatelliteID"},
    {"Location", "Center on RA/Dec", "onLocationCenterRADec"},
    {"Location", "Center on X/Y", "onLocationCenterXY"},
    {"Location", "-", ""},
    {"Location", "Add to Favorites", "onLocationAddFavorite"},
    {"Location", "View Favorites", "onLocationViewFavorites"},
    {"Settings", "Markers...", "onSettingsMarkers"},
    {"Settings", "Overlay...", "onSettingsOverlay"},
    {"Settings", "Transform...", "onSettingsTransform"},
    {"Settings", "Bkgnd: Auto", "onSettingsBkgndAuto"},
    {"Settings", "Bkgnd: Manual", "onSettingsBkgndManual"},
    {"Settings", "-", ""},
    {"Settings", "Display Stretch...", "onSettingsDisplayStretch"},
    {"Settings", "Channel Selector...", "onSettingsChannelSelector"},
    {"Settings", "Color Calibration...", "onSettingsColorCalibration"},
    {"Photometry", "Show Photometry Stars", "onPhotometryShowStars"},
    {"Photometry", "Load Variable Stars", "onPhotometryLoadVariableStars"},
    {"Photometry", "-", ""},
    {"Photometry", "Calibrated Magnitudes", "onPhotometryCalibratedMagnitudes"},
    {"Photometry", "Show Active Comp Stars", "onPhotometryShowActiveCompStars"},
    {"Photometry", "Open Active Comp Stars", "onPhotometryOpenActiveCompStars"},
    {"Photometry", "Find Comp Stars", "onPhotometryFindCompStars"},
    {"Photometry", "-", ""},
    {"Photometry", "Modify Aperture Settings", "onPhotometryModifyAperture"},
    {"Photometry", "Modify Sky Computation", "onPhotometryModifySky"},
    {"Photometry", "Comet Photometry", "onPhotometryComet"},
    {"Photometry", "PHEMU Photometry", "onPhotometryPhemu"},
    {"Photometry", "Compute MZERO", "onPhotometryComputeMzero"},
    {"Photometry", "-", ""},
    {"Photometry", "Download AAVSO chart...", "onPhotometryDownloadAavso"},
    {"Photometry", "Standard Fields...", "onPhotometryStandardFields"},
    {"Photometry", "Generate Transforms...", "onPhotometryGenerateTransforms"},
    {"Reset", "View", "onResetView"},
    {"Reset", "-", ""},
    {"Reset", "Contrast", "onResetContrast"},
    {"Reset", "Overlay", "onResetOverlay"},
};

// Actions that only open a window: the companion windows open as the viewer's children, the
// others through the catalogue.
struct ViewerWindowAction {
  const char* action;
  // The name under which the registry or the host looks the window up.
  const char* window;
  // True sends the name through showCompanion with the viewer as parent; false sends it to the
  // host's ShowCatalogWindow.
  bool companion;
};

// Every window marked true here also appears in companionWindowNames, which doClose walks to
// release them. Keep the two in step: a companion missing from that list would not be released
// with the viewer.
constexpr ViewerWindowAction kViewerWindowActions[] = {
    {"onFileCreateAnimatedGif", "WndAnimatedGif", true},
    {"onFileGenerateStats", "WndImgStats", false},
    {"onViewMarkerInfo", "WndMarker", true},
    {"onViewLineFix", "WndLineFixer", false},
    {"onViewUncertaintyPlot", "WndUncertaintyPlot", true},
    {"onEditApplyBkgnd", "WndImgApplyBkgnd", true},
    {"onEditSubtractSignal", "WndImgSubSignal", true},
    {"onCreateZeroAperture", "WndZeroAperture", true},
    {"onCreateStackCustom", "WndStack", true},
    {"onSettingsMarkers", "WndMarkerSettings", true},
    {"onSettingsOverlay", "WndOverlaySettings", true},
    {"onSettingsTransform", "WndTransformDisplay", true},
    {"onPhotometryOpenActiveCompStars", "WndCompStarsActive", false},
    {"onPhotometryModifySky", "WndSkyComputation", false},
    {"onPhotometryComet", "WndCometPhotometry", false},
    {"onPhotometryPhemu", "WndPhemuPhotometry", false},
    {"onPhotometryStandardFields", "WndStandardFields", false},
    {"onPhotometryGenerateTransforms", "WndGenerateTransforms", false},
};

// The zoom of "Save Entire Field (1x zoom)...", in 32nds.
constexpr int kViewerZoom1x = 32;

}  // namespace

// Built on the first call and shared afterwards. It also names companions that are opened without
// the table above, such as WndApertureSettings and WndStarExtraction.
const std::vector<std::string>& WndImgViewer::companionWindowNames() {
  static const std::vector<std::string> names = {
      "WndOverlaySettings", "WndTransformDisplay", "WndModifyObservation", "WndApertureSettings", "WndMarker",
      "WndMarkerSettings",  "WndStack",            "WndStarExtraction",    "WndUncertaintyPlot",  "WndImgSubSignal",
      "WndImgApplyBkgnd",   "WndZeroAperture",     "WndAnimatedGif"};
  return names;
}

// Without a registry nothing happens. Both showing and hiding go through showChildWindow with this
// viewer as the parent.
void WndImgViewer::showCompanion(const std::string& name, bool show) {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  if (!registry) return;
  // An open star-extraction window only comes to the front.
  if (show && name == "WndStarExtraction") {
    // A registered controller that has no window does not count as open, and the call goes on to
    // showChildWindow.
    if (MyWindowController* open = registry->getWindow(name); open && open->window()) {
      open->window()->makeKeyAndOrderFront();
      return;
    }
  }
  registry->showChildWindow(name, show, this);
}

// Looks the name up in the registry as it stands and does not check that it is one of the
// companion names.
MyWindowController* WndImgViewer::getCompanion(const std::string& name) const {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  return registry ? registry->getWindow(name) : nullptr;
}

// Fills the bar in one pass over the table, then picks out the entries whose check marks
// UpdateMenuCheckboxes sets. The caller stores the returned bar in m_menuBar.
MyMenuBarView* WndImgViewer::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  MySubmenu* submenu = nullptr;
  for (const ViewerMenuRow& row : kViewerMenuRows) {
    // The first "File" row opens a submenu and the following "File" rows reuse it; the first
    // "Display" row no longer matches the title and opens the next one. A stray "File" row further
    // down would open a second File menu.
    if (!submenu || submenu->getTitle() != row.menu) submenu = bar->addSubmenu(row.menu);
    if (std::string(row.label) == "-") {
      submenu->addSeparator();
    } else {
      submenu->addMenuItem(row.label, this, row.action, false, true);
    }
  }
  // The lookups must come after the loop, since they find entries that the loop has just added.
  m_menuItemDisplay_Catalog_Stars = bar->getMenuItemWithSelector("onDisplayCatalogStars");
  m_menuItemDisplay_Inverted = bar->getMenuItemWithSelector("onDisplayInverted");
  m_menuItemDisplay_Centroid = bar->getMenuItemWithSelector("onDisplayCentroidCrosshairs");
  m_menuItemDisplay_False_Color = bar->getMenuItemWithSelector("onDisplayFalseColor");
  m_menuItemDisplay_Star_Mask = bar->getMenuItemWithSelector("onDisplayStarMask");
  m_menuItemView_Extracted_Sources = bar->getMenuItemWithSelector("onViewExtractedSources");
  m_menuItemSettings_Bkgnd_Auto = bar->getMenuItemWithSelector("onSettingsBkgndAuto");
  m_menuItemSettings_Bkgnd_Manual = bar->getMenuItemWithSelector("onSettingsBkgndManual");
  m_menuItemPhotometry_ShowPhotometryStars = bar->getMenuItemWithSelector("onPhotometryShowStars");
  m_menuItemPhotometry_DifferentialPhotometry = bar->getMenuItemWithSelector("onPhotometryCalibratedMagnitudes");
  m_menuItemPhotometry_ShowActiveCompStars = bar->getMenuItemWithSelector("onPhotometryShowActiveCompStars");
  // The entries hold this controller; they go when the window closes.
  setReleaseHook([this] {
    // All the pointers are cleared together and before the bar is released, so
    // UpdateMenuCheckboxes sees null and does not touch entries that are going away.
    m_menuItemDisplay_Catalog_Stars = m_menuItemDisplay_Inverted = m_menuItemDisplay_Centroid =
        m_menuItemDisplay_False_Color = m_menuItemDisplay_Star_Mask = m_menuItemView_Extracted_Sources =
            m_menuItemSettings_Bkgnd_Auto = m_menuItemSettings_Bkgnd_Manual =
                m_menuItemPhotometry_ShowPhotometryStars = m_menuItemPhotometry_DifferentialPhotometry =
                    m_menuItemPhotometry_ShowActiveCompStars = nullptr;
    // m_menuBar is still unset while this method runs; the hook reads it only when it is called,
    // after buildControls has stored the bar.
    if (m_menuBar) m_menuBar->doRelease();
  });
  return bar;
}

// Tries three stages in turn, and the first that knows the action ends the search. Opening windows
// comes first because it needs no logic; the toggles and commands are skipped once the logic is
// gone. An action that no stage knows is dropped without a message.
void WndImgViewer::performMenuAction(const std::string& action) {
  if (performWindowAction(action)) return;
  CImgViewerDlg* dlg = m_pDlgImgViewer.get();
  if (!dlg) return;
  if (performToggleAction(*dlg, action)) return;
  performCommandAction(*dlg, action);
}

// Handles the plain rows of the table first, then the few windows that need a different call or a
// redraw. True means the name was recognised, not that a window appeared.
bool WndImgViewer::performWindowAction(const std::string& action) {
  for (const ViewerWindowAction& row : kViewerWindowActions) {
    if (action != row.action) continue;
    if (row.companion) {
      showCompanion(row.window, true);
    } else if (m_pHost) {
      // A missing host leaves the window closed, but the action still counts as handled and does
      // not reach the later stages.
      m_pHost->ShowCatalogWindow(row.window, true);
    }
    return true;
  }
  // Follows the same pattern as showOrRecenter, except that the host opens this window through its
  // own call instead of by name.
  if (action == "onSettingsDisplayStretch") {
    if (!recenterIfOpen("WndDisplayStretch")) {
      if (m_pHost) m_pHost->ShowDisplayStretch();
      RefreshDisplay();
    }
  } else if (action == "onLocationViewFavorites") {
    if (m_pHost) m_pHost->ShowLocationFavorites();
  } else if (action == "onSettingsChannelSelector") {
    showOrRecenter("WndChannelSelect");
  } else if (action == "onSettingsColorCalibration") {
    showOrRecenter("WndColorCalibration");
  } else {
    return false;
  }
  return true;
}

// Display and Photometry toggles: the logic saves, redraws and sets the check marks again.
bool WndImgViewer::performToggleAction(CImgViewerDlg& dlg, const std::string& action) {
  if (action == "onDisplayCatalogStars") {
    dlg.ToggleCatalogStars();
  } else if (action == "onDisplayInverted") {
    dlg.ToggleInverted();
  } else if (action == "onDisplayCentroidCrosshairs") {
    dlg.ToggleCentroidCrosshairs();
  } else if (action == "onDisplayFalseColor") {
    dlg.ToggleFalseColor();
  } else if (action == "onDisplayStarMask") {
    dlg.ToggleStarMask();
  } else if (action == "onViewExtractedSources") {
    dlg.ToggleShowExtractedSources();
    // The state is read after the toggle, so the window opens only when the sources have just been
    // switched on. Switching them off leaves an open window as it is.
    if (dlg.IsShowExtractedSources()) showCompanion("WndStarExtraction", true);
  } else if (action == "onPhotometryShowStars") {
    dlg.TogglePhotometryStars();
  } else if (action == "onPhotometryCalibratedMagnitudes") {
    dlg.ToggleDifferentialPhotometry();
  } else if (action == "onPhotometryShowActiveCompStars") {
    dlg.ToggleActiveCompStars();
  } else if (action == "onSettingsBkgndAuto" || action == "onSettingsBkgndManual") {
    // These two entries set a mode instead of flipping one, so choosing the active entry again
    // keeps it active.
    dlg.GetSettings().bkgndMode = action == "onSettingsBkgndAuto" ? kBkgndAuto : kBkgndManual;
    // The setting was written directly, so saving, redrawing and moving the check mark have to be
    // done here.
    updateDisplayOption();
  } else {
    // Passes the action on to performCommandAction.
    return false;
  }
  return true;
}

// Returns true for every action it knows, also when the user cancels a chooser or a condition is
// not met. Only an unknown name gives false.
bool WndImgViewer::performCommandAction(CImgViewerDlg& dlg, const std::string& action) {
  if (action == "onFileLoadStarCatalog") {
    dlg.LoadStarCatalogForUser();
  } else if (action == "onFileLoadKnownObjects") {
    dlg.LoadKnownObjects();
  } else if (action == "onFileSaveViewPng") {
    saveViewToPngChosen();
  } else if (action == "onFileSaveEntireField" || action == "onFileSaveEntireField1x") {
    // Zoom counts in 32nds, so 32 is 1x and 64 would be 2x. Both entries share the chooser and the
    // save and differ only in this value.
    const int zoom = action == "onFileSaveEntireField" ? dlg.GetZoom() : kViewerZoom1x;
    // A cancelled chooser yields no path, and nothing is written.
    if (const std::optional<std::string> path = FileChooser::saveFileType("png", "PNG images")) {
      dlg.SaveFieldToPng(*path, zoom, 0);
    }
  } else if (action == "onFileSaveFits") {
    SETTINGS_SAVE_FITS_OPTIONS options;
    ResetSaveFITSOptions(options);
    // The options are asked for before the file name; declining them ends the command without
    // opening the chooser.
    if (m_pHost && m_pHost->RunSaveFITSOptions(&options)) saveFitsChosen(dlg, options);
  } else if (action == "onFileSaveFitsStored") {
    SETTINGS_SAVE_FITS_OPTIONS options;
    // The options are reset before the stored settings are read into them. This entry then goes
    // straight to the chooser, without the options dialog.
    ResetSaveFITSOptions(options);
    ReadSaveFITSOptions(options);
    saveFitsChosen(dlg, options);
  } else if (action == "onFileSaveFitsSequence") {
    // The sequence uses neither the stored options nor the dialog; apart from the mode set below,
    // the options stay as initialised. The target is a folder, not a single file.
    SETTINGS_SAVE_FITS_OPTIONS options{};
    options.mode = kSaveFITSExposureSame;
    if (const std::optional<std::string> folder = FileChooser::browseForDirectory()) {
      dlg.SaveFitsSequence(options, *folder);
    }
  } else if (action == "onViewFrameValues") {
    // The window is opened first, then the values at the view centre are updated.
    if (m_pHost) m_pHost->ShowCatalogWindow("WndFrameValues", true);
    dlg.UpdateFrameValuesAtCenter();
  } else if (action == "onPhotometryFindCompStars") {
    if (m_pHost) m_pHost->FindCompStars();
  } else if (action == "onPhotometryComputeMzero") {
    dlg.ComputeMZERO();
  } else if (action == "onLocationCenterRADec") {
    double ra = 0, dec = 0;
    // The order of the tests matters: the plate solution is checked first, so the user is not
    // asked for a position that could not be used.
    if (requirePlateSolution("First image must be plate solved.") && m_pHost && m_pHost->AskSkyPosition(&ra, &dec))
      dlg.GotoRADec(ra, dec);
  } else if (action == "onLocationAddFavorite") {
    dlg.AddCenterToFavorites();
  } else if (action == "onLocationCenterXY") {
    int x = 0, y = 0;
    // A pixel position needs a first image but no plate solution. Without an image the entry does
    // nothing and shows no message.
    if (m_pHost && m_pHost->GetImage(0) && m_pHost->AskPixelPosition(&x, &y)) dlg.CenterOn(false, nullptr, nullptr, x, y);
  } else if (action == "onPhotometryLoadVariableStars") {
    if (requirePlateSolution("The first image must be plate solved") && m_pHost)
      m_pHost->ShowCatalogWindow("WndVariableStars", true);
  } else if (action == "onPhotometryModifyAperture") {
    showCompanion("WndApertureSettings", true);
    RefreshDisplay();
  } else if (action == "onPhotometryDownloadAavso") {
    // Returns true although nothing was requested, because the action itself was recognised.
    // requirePlateSolution has already told the user if there was an image to complain about.
    if (!requirePlateSolution("Image must be plate solved.")) return true;
    if (!m_pHost || !m_pHost->HasCatalogStars()) {
      MessageBox("Error", "Please load Star Catalog first.\r\nGo to File->Load Star Catalog",
                 MessageBoxStyle::kCritical);
      return true;
    }
    const CImgData* first = m_pHost->GetImage(0);
    double ra = 0, dec = 0, width = 0, height = 0, diagonal = 0;
    // The centre and the field size must both be known, otherwise no chart is requested. Only the
    // diagonal is passed on as the field size.
    if (first && first->GetCenterRaDec(&ra, &dec) && first->ComputeFieldSize(&width, &height, &diagonal)) {
      m_pHost->RequestAAVSOChart(ra, dec, diagonal);
    }
  } else if (action == "onCreateRuler") {
    dlg.GetViewCtrl()->OnCreateRuler();
  } else if (action == "onCreateMarker1" || action == "onCreateMarker2") {
    // One call serves both entries, with marker number 1 or 2 taken from the action name.
    dlg.SetMarker(action == "onCreateMarker1" ? 1 : 2, true, true);
  } else if (action == "onCreateObservation") {
    dlg.CreateObservationAtCenter(nullptr, 0, nullptr, nullptr);
  } else if (action == "onCreateStackEphemeris") {
    dlg.GotoEphemeris(false);
  } else if (action == "onCreateStackFromMarkers") {
    dlg.StackFromMarkers();
  } else if (action == "onCreateTrackCurrent") {
    dlg.CreateTrackAtCenter();
  } else if (action == "onCreateTrackFromMarkers") {
    dlg.CreateTrackFromMarkers();
  } else if (action == "onCreateTrackSatelliteID") {
    dlg.IdentifySatelliteFromMarkers();
  } else if (action == "onResetView") {
    dlg.ResetView();
  } else if (action == "onResetContrast") {
    dlg.ResetLevels();
  } else if (action == "onResetOverlay") {
    // The overlay reset is followed by an explicit redraw, which the other two reset entries leave
    // to the logic's own methods.
    dlg.ResetObsOverlay();
    dlg.Refresh();
  } else {
    return false;
  }
  return true;
}

// Translates the shared entries to their menu names and handles the rest itself. Unlike
// performMenuAction it needs the logic from the start, so even an entry that only opens a window
// does nothing after closing.
void WndImgViewer::performContextAction(const std::string& action) {
  CImgViewerDlg* dlg = m_pDlgImgViewer.get();
  if (!dlg) return;
  // The context entries that share their work with the Create menu.
  static const std::pair<const char*, const char*> kSameAsMenu[] = {
      {"onCreateRuler", "onCreateRuler"},
      {"onCreateMarker1", "onCreateMarker1"},
      {"onCreateMarker2", "onCreateMarker2"},
      {"onCreateObservation", "onCreateObservation"},
      {"onCreateStackEphemeris", "onCreateStackEphemeris"},
      {"onCreateStackCustom", "onCreateStackCustom"},
      {"onCreateStackFromMarkers", "onCreateStackFromMarkers"},
      {"onCreateTrackCurPos", "onCreateTrackCurrent"},
      {"onCreateTrackFromMarkers", "onCreateTrackFromMarkers"},
      {"onCreateTrackSatID", "onCreateTrackSatelliteID"},
  };
  // Most names are the same on both sides, but some differ: onCreateTrackCurPos becomes
  // onCreateTrackCurrent before it is passed on.
  for (const auto& [context, menu] : kSameAsMenu) {
    if (action == context) {
      // Enters at the first stage, so onCreateStackCustom is found in the window table and opens
      // WndStack as a companion.
      performMenuAction(menu);
      return;
    }
  }
  if (action == "onViewStarInformation") {
    dlg->ShowStarInfoAtCenter();
    return;
  }
  if (action == "onAddToActiveCompStars") {
    dlg->AddCompStarAtCenter();
    return;
  }
  if (action == "onViewObjectProfile") {
    dlg->ShowObjectProfile(true);
    return;
  }
  if (action == "onCreatePhotometryFromMarkers" || action == "onCreatePhotometryEphemeris") {
    // The flag is true for the entry that works from markers and false for the ephemeris one.
    dlg->PhotometryAlongMotion(action == "onCreatePhotometryFromMarkers");
    return;
  }
  if (action == "onViewPOSSImage") {
    CImgData* first = m_pHost ? m_pHost->GetImage(0) : nullptr;
    if (!first) return;
    // Checked before the window opens, so an unsolved image gives only the message.
    if (!first->HasWCS()) {
      MessageBox("Error", "Image is not plate solved.", MessageBoxStyle::kCritical);
      return;
    }
    m_pHost->ShowCatalogWindow("WndViewPOSS", true);
    // Asked for after the window has been opened; if there is still no survey dialog, the request
    // is dropped.
    CViewPOSSDlg* survey = m_pHost->GetViewPOSS();
    if (!survey) return;
    // The cut-out is requested at the sky position of the view centre.
    int cx = 0, cy = 0;
    dlg->GetCenter(&cx, &cy);
    // cx and cy change here from display to image coordinates, so the sky lookup and the survey
    // request below both use image pixels. Leaving this step out would look up the wrong place.
    dlg->DisplayToImageRounded(cx, cy);
    double ra = 0, dec = 0;
    // If the centre has no sky position, the window stays open but nothing is requested.
    if (!dlg->PixelToRADec(&ra, &dec, cx, cy)) return;
    survey->RequestSurveyImage(cx, cy, ra, dec);
  }
}

// Gives true when the logic can name a sky position for the view centre. The caller's message
// appears only if there is a first image without such a position, so callers need no message of
// their own.
bool WndImgViewer::requirePlateSolution(const char* message) {
  CImgData* first = m_pHost ? m_pHost->GetImage(0) : nullptr;
  // Without a first image the command does nothing.
  if (!first) return false;
  // The coordinates serve only the test and are not handed back.
  double ra = 0, dec = 0;
  if (m_pDlgImgViewer && m_pDlgImgViewer->GetCenterRADec(&ra, &dec)) return true;
  MessageBox("Error", message, MessageBoxStyle::kCritical);
  return false;
}

bool WndImgViewer::recenterIfOpen(const std::string& name) {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  MyWindowController* open = registry ? registry->getWindow(name) : nullptr;
  // A controller without a window counts as closed, which lets the caller open it.
  if (!open || !open->window()) return false;
  auto* navBar = dynamic_cast<NavBarOwner*>(registry->getWndNavBar());
  // Without a navigation bar that can place windows, the window stays where it is. The result is
  // still true, so the caller does not try to open it again.
  if (navBar) navBar->recenterWindow(open->window());
  return true;
}

// The redraw follows only when the window had to be opened; bringing an open one back returns
// before it.
void WndImgViewer::showOrRecenter(const std::string& name) {
  if (recenterIfOpen(name)) return;
  if (m_pHost) m_pHost->ShowCatalogWindow(name, true);
  RefreshDisplay();
}

// Copies the current state of the logic and its settings onto the check marks. It changes no
// settings, so it can be called after any change.
void WndImgViewer::UpdateMenuCheckboxes() {
  CImgViewerDlg* dlg = m_pDlgImgViewer.get();
  // One pointer stands for all of them, because buildMenuBar sets them together and the release
  // hook clears them together.
  if (!dlg || !m_menuItemDisplay_Inverted) return;
  const SETTINGS_IMG_VIEWER& s = dlg->GetSettings();
  m_menuItemDisplay_Catalog_Stars->setChecked(dlg->IsShowCatalogStars());
  m_menuItemDisplay_Inverted->setChecked(dlg->IsInverted());
  m_menuItemDisplay_Centroid->setChecked(dlg->IsCentroidCrosshairs());
  m_menuItemDisplay_False_Color->setChecked(s.falseColor != 0);
  m_menuItemDisplay_Star_Mask->setChecked(s.starMask != 0);
  m_menuItemView_Extracted_Sources->setChecked(dlg->IsShowExtractedSources());
  // Both background marks compare the same field, so choosing one mode removes the mark from the
  // other.
  m_menuItemSettings_Bkgnd_Auto->setChecked(s.bkgndMode == kBkgndAuto);
  m_menuItemSettings_Bkgnd_Manual->setChecked(s.bkgndMode == kBkgndManual);
  m_menuItemPhotometry_ShowPhotometryStars->setChecked(dlg->IsShowPhotometryStars());
  // The entry reads "Calibrated Magnitudes", so it is checked while differential photometry is
  // off. The negation belongs here, and dropping it would turn the mark around.
  m_menuItemPhotometry_DifferentialPhotometry->setChecked(!dlg->IsDifferentialPhotometry());
  m_menuItemPhotometry_ShowActiveCompStars->setChecked(dlg->IsShowActiveCompStars());
}

// Shared by both single-image FITS entries, which differ only in where the options come from. The
// first image is required before the chooser opens, since the error text is read from it
// afterwards.
void WndImgViewer::saveFitsChosen(CImgViewerDlg& dlg, const SETTINGS_SAVE_FITS_OPTIONS& options) {
  CImgData* first = m_pHost ? m_pHost->GetImage(0) : nullptr;
  if (!first) return;
  const std::optional<std::string> path = FileChooser::saveFileType("fit", "FITS images");
  if (!path) return;
  // The save runs first, and the error text is looked at only if it failed. The message appears
  // when the first image holds such a text.
  if (!dlg.SaveShownAsFits(options, *path, false) && !first->GetSaveError().empty())
    MessageBox("Error", first->GetSaveError().c_str(), MessageBoxStyle::kCritical);
}

void WndImgViewer::saveViewToPngChosen() {
  const std::optional<std::string> path = FileChooser::saveFileType("png", "Save Current View to PNG image...");
  // A cancelled chooser ends the command quietly. The logic is looked up only after the chooser
  // has returned, not before it opens.
  if (!path || !m_pDlgImgViewer) return;
  // The message is put together here from the chosen path, while the FITS save takes its text from
  // the image.
  if (!m_pDlgImgViewer->SaveViewToPng(*path))
    MessageBox("Error", ("Unable to write the PNG file " + *path).c_str(), MessageBoxStyle::kCritical);
}
