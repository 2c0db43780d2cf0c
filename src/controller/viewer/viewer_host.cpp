// The image viewer's host over the controller.
#include "controller/viewer/viewer_host.h"

#include "controller/app_core.h"
#include "photometry/aavso_chart_dlg.h"
#include "photometry/comp_star_finder_dlg.h"
#include "orbits/known_objects_dlg.h"
#include "orbits/uncertainty_plot_dlg.h"
#include "astrometry/star_catalog.h"
#include "astrometry/star_extraction_dlg.h"
#include "astrometry/view_poss_dlg.h"
#include "calculators/calc_comet_dlg.h"
#include "comets/comet_photometry_dlg.h"
#include "image/image_manager_dlg.h"
#include "image/line_ephemeris.h"
#include "review/blink_stacks_dlg.h"
#include "review/custom_object_dlg.h"
#include "review/custom_object_pixel_dlg.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/modify_observation_dlg.h"
#include "review/track_navigator_dlg.h"
#include "review/verify_track_dlg.h"
#include "transforms/standard_fields_dlg.h"
#include "viewer/display_stretch_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Answers the image viewer's questions and carries out its requests by forwarding them to the
// global controller and to the logic of other windows. The controller and the window are looked up
// afresh in each call, and a missing one gives a fallback such as null, false, zero or no action.
// Queries with output parameters return a bool that tells whether the outputs may be read.
// Requests that need a window of their own show it first and look up its logic afterwards, since
// the logic comes with the window.
CImgData* AppCoreViewerHost::GetImage(int index) { return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr; }

CDisplayStretchDlg* AppCoreViewerHost::GetDisplayStretch() {
  return g_pAppCore ? g_pAppCore->GetDlgDisplayStretch() : nullptr;
}

CColorCalibrationDlg* AppCoreViewerHost::GetColorCalibration() {
  return g_pAppCore ? g_pAppCore->GetDlgColorCalibration() : nullptr;
}

// The string names the window and the template argument names the class expected as its logic. The
// two belong together and must be changed together, here and in the other WindowLogic calls.
CStarExtractionDlg* AppCoreViewerHost::GetDlgStarExtraction() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CStarExtractionDlg>("WndStarExtraction") : nullptr;
}

CUncertaintyPlotDlg* AppCoreViewerHost::GetDlgUncertaintyPlot() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CUncertaintyPlotDlg>("WndUncertaintyPlot") : nullptr;
}

bool AppCoreViewerHost::NudgeObservationEdit(int direction) {
  auto* editor = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CModifyObservationDlg>("WndModifyObservation") : nullptr;
  return editor != nullptr && editor->NudgeCentroid(direction);
}

bool AppCoreViewerHost::BeginObservationEdit(int kind, double x, double y) {
  auto* editor = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CModifyObservationDlg>("WndModifyObservation") : nullptr;
  if (editor == nullptr) return false;
  editor->BeginEdit(x, y);
  editor->SetTargetKind(kind);
  return true;
}

bool AppCoreViewerHost::GetObservationEditPosition(double* x, double* y) {
  auto* editor = g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CModifyObservationDlg>("WndModifyObservation") : nullptr;
  // An open editor is not enough: unless an edit is under way, x and y stay untouched and the
  // caller gets false.
  if (editor == nullptr || !editor->IsEditing()) return false;
  editor->GetPosition(x, y);
  return true;
}

// Takes a snapshot of the comet window's radii, switches and label. The values do not follow later
// changes in that window, so they have to be fetched again for each use. On false the structure is
// left as it was.
bool AppCoreViewerHost::GetCometApertures(VIEWER_COMET_APERTURES* apertures) {
  const CCometPhotometryDlg* comet = g_pAppCore ? g_pAppCore->GetDlgCometPhotometry() : nullptr;
  if (comet == nullptr) return false;
  apertures->comaRadius = comet->GetComaRadius();
  apertures->deadZoneRadius = comet->GetDeadZoneRadius();
  apertures->skyRadius = comet->GetSkyRadius();
  apertures->shown = comet->IsApertureShown();
  apertures->textShown = comet->IsApertureTextShown();
  apertures->label = comet->FormatComaAperture();
  return true;
}

CCalcCometDlg* AppCoreViewerHost::GetDlgCalcComet() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CCalcCometDlg>("WndCalcComet") : nullptr;
}

void AppCoreViewerHost::OnRulerDone() {
  if (CCometPhotometryDlg* comet = g_pAppCore ? g_pAppCore->GetDlgCometPhotometry() : nullptr) comet->OnRulerDone();
}

bool AppCoreViewerHost::GetDatasetEphemerisAtMidTime(LINE_EPHEMERIS* line) {
  const CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
  // The ephemeris is asked for at the mid time that the same manager reports, so the time and the
  // ephemeris come from one image list. The null test comes first because both calls go through
  // the pointer.
  return manager != nullptr && manager->InterpolateEphemeris(manager->GetDatasetMidTime(), line);
}

void AppCoreViewerHost::OnObjectDataApplied(double altitude, double earthDistance, double sunDistance) {
  CCometPhotometryDlg* comet = g_pAppCore ? g_pAppCore->GetDlgCometPhotometry() : nullptr;
  if (comet) comet->OnObjectDataApplied(CometObjectData{altitude, earthDistance, sunDistance, true});
}

CViewPOSSDlg* AppCoreViewerHost::GetViewPOSS() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CViewPOSSDlg>("WndViewPOSS") : nullptr;
}

CChannelSelectDlg* AppCoreViewerHost::GetChannelSelect() {
  return g_pAppCore ? g_pAppCore->GetDlgChannelSelect() : nullptr;
}

void AppCoreViewerHost::ShowDisplayStretch() {
  if (g_pAppCore) g_pAppCore->ShowWndDisplayStretch(true);
}

void AppCoreViewerHost::ShowLocationFavorites() {
  if (g_pAppCore) g_pAppCore->ShowWndLocationFavorites(true);
}

void AppCoreViewerHost::RefreshImgViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer) viewer->Refresh();
}

void AppCoreViewerHost::ShowCatalogWindow(const std::string& name, bool show) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name.c_str(), show);
}

bool AppCoreViewerHost::LoadStarCatalog() { return g_pAppCore && g_pAppCore->LoadStarCatalog(false); }

bool AppCoreViewerHost::IsLoadingStarCatalog() { return g_pAppCore && g_pAppCore->IsLoadingStarCatalog(); }

bool AppCoreViewerHost::HasCatalogStars() {
  const StarCatalog* catalog = g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr;
  return catalog != nullptr && catalog->HasStars();
}

const StarCatalog* AppCoreViewerHost::GetStarCatalog() { return g_pAppCore ? g_pAppCore->GetStarCatalog() : nullptr; }

// Without a controller the answer is true, whereas the other bool methods here fall back to false.
bool AppCoreViewerHost::IsUnattendedRun() { return g_pAppCore == nullptr || g_pAppCore->IsUnattended(); }

bool AppCoreViewerHost::GetBlinkPosition(int* count, int* index) {
  const CBlinkStacksDlg* blink = g_pAppCore ? g_pAppCore->WindowLogic<CBlinkStacksDlg>("WndBlinkStacks") : nullptr;
  // The outputs are written only past this point, so without the blink window count and index keep
  // the caller's values.
  if (blink == nullptr) return false;
  *count = blink->GetStackCount();
  *index = blink->GetCurrentIndex();
  return true;
}

int AppCoreViewerHost::GetImageCount() { return g_pAppCore ? g_pAppCore->GetImageCount() : 0; }

bool AppCoreViewerHost::GetStackSelection(bool all, std::vector<int32_t>* mask, int* first, int* last) {
  CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
  if (manager == nullptr) return false;
  const int count = g_pAppCore->GetImageCount();
  // A list that does not match the loaded set (images handed in without it) selects them all.
  const bool whole = all || manager->GetCount() != count;
  // The manager writes first and last itself; those values stand only when a partial selection was
  // asked for and the list matches the loaded images. If 5 images are loaded and the list holds 3,
  // whole is true even though the caller passed all as false.
  const std::vector<int> flags = manager->GetSelectionForStack(count, first, last, whole);
  mask->assign(flags.begin(), flags.end());
  // The range is inclusive and zero-based: 5 images give 0 to 4. With no images it is 0 to -1, so
  // a loop from first to last runs zero times.
  if (whole) {
    *first = 0;
    *last = count - 1;
  }
  return true;
}

void AppCoreViewerHost::StopImageAnimation() {
  if (CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) manager->StopAnimation();
}

// Runs the manager's own selection handler, so a selection made from code is applied by the same
// function the manager has for a changed selection.
void AppCoreViewerHost::ApplyImageListSelection() {
  if (CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) manager->OnSelectionChanged();
}

MID_EXPOSURE_RULE AppCoreViewerHost::GetMidExposureRule() {
  // Without a controller the caller gets a value-initialized rule, not an error, so it cannot tell
  // the two cases apart from the result.
  return g_pAppCore ? g_pAppCore->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

bool AppCoreViewerHost::GetEphemerisMotion(double* rates4, double* x, double* y, bool quiet) {
  CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
  if (manager == nullptr) return false;
  // The manager's call also takes a line to fill. This query has no use for it, so a local one
  // receives it and is dropped on return.
  LINE_EPHEMERIS line{};
  return manager->GetEphemerisMotion(&rates4[0], &rates4[1], &rates4[2], &rates4[3], x, y, quiet, &line);
}

// The pointer leads into the controller's tracker result, not to a copy: a change made through it
// changes that result.
TrackList* AppCoreViewerHost::GetTrackList() { return g_pAppCore ? &g_pAppCore->GetTrackerResult().tracks : nullptr; }

void AppCoreViewerHost::ShowTrackWindows() {
  if (!g_pAppCore) return;
  // An open navigator only needs its table refreshed; otherwise the window is opened. Either way
  // the tracks must already be in the result before this call.
  if (CTrackNavigatorDlg* navigator = g_pAppCore->GetDlgTrackNavigator()) {
    navigator->RefreshTrackTable();
  } else {
    g_pAppCore->ShowCatalogWindow("WndTrackNavigator", true);
  }
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTrackCombine");
  g_pAppCore->ShowBuiltWindowWhenMissing("WndTrackAstrometry");
  // The navigator is looked up a second time because the branch above may just have created it. It
  // is tested again because opening may not have produced one. Selecting comes last, once the
  // table has been refreshed or the window opened.
  if (CTrackNavigatorDlg* navigator = g_pAppCore->GetDlgTrackNavigator()) navigator->SelectLastTrack();
}

void AppCoreViewerHost::StopBlink() {
  if (CBlinkStacksDlg* blink = g_pAppCore ? g_pAppCore->WindowLogic<CBlinkStacksDlg>("WndBlinkStacks") : nullptr) {
    blink->SetPauseButton(true);
    blink->StopBlink();
  }
}

void AppCoreViewerHost::SelectImageRange(int first, int count) {
  if (CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr) {
    manager->SelectRange(first, count, true);
  }
}

bool AppCoreViewerHost::GetEntryEphemeris(int index, double* speed, double* pa) {
  CImageManagerDlg* manager = g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
  // The two null arguments stand for outputs of the manager's call that this query does not pass
  // on; only speed and pa are wanted.
  return manager != nullptr && manager->GetEntryEphemeris(index, speed, pa, nullptr, nullptr);
}

bool AppCoreViewerHost::GetKnownObjects(std::vector<OBJ_KNOWN>* objects) {
  // The known-objects window's list when it is open (its display switches apply), else the known
  // objects computed for the field of the loaded set, as the track navigator holds them.
  if (CKnownObjectsDlg* known = g_pAppCore ? g_pAppCore->WindowLogic<CKnownObjectsDlg>("WndKnownObjects") : nullptr) {
    // An open window with its overlay switched off ends the query here. Falling through to the
    // navigator's list would show objects the user has switched off.
    if (!known->GetSettings().overlay) return false;
    objects->clear();
    // The window's list holds pointer-like elements, so each object is copied out. The caller's
    // vector then keeps its own OBJ_KNOWN values when the window changes its list.
    for (const auto& object : known->GetObjects()) objects->push_back(*object);
    return true;
  }
  const CTrackNavigatorDlg* navigator = g_pAppCore ? g_pAppCore->GetDlgTrackNavigator() : nullptr;
  // An empty navigator list counts as no answer and leaves the caller's vector unchanged, whereas
  // an open window with an empty list gives true and an empty vector.
  if (navigator == nullptr || navigator->GetKnownObjects().empty()) return false;
  objects->assign(navigator->GetKnownObjects().begin(), navigator->GetKnownObjects().end());
  return true;
}

// The modal sky-position entry: true with RA and Dec (degrees) when the user confirmed it.
bool AppCoreViewerHost::AskSkyPosition(double* ra, double* dec) {
  if (g_pAppCore == nullptr) return false;
  // Records that the callback really delivered values. Confirmation alone does not prove it,
  // because the callback returns early when the window's logic is not of the expected class.
  bool collected = false;
  // The callback captures the locals and the output pointers by reference, so it is valid only
  // while this call is running and must not be stored for later.
  const bool confirmed = g_pAppCore->RunModalWindow("WndCustomObject", nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<CCustomObjectDlg>();
    if (logic == nullptr) return;
    collected = true;
    *ra = logic->GetSettings().ra;
    *dec = logic->GetSettings().dec;
  });
  return confirmed && collected;
}

// The modal image-position entry: true with the pixel when the user confirmed it.
bool AppCoreViewerHost::AskPixelPosition(int* x, int* y) {
  if (g_pAppCore == nullptr) return false;
  bool collected = false;
  // Works like the sky-position entry, with integer pixel coordinates in place of angles. Logic of
  // another class leaves x and y unwritten.
  const bool confirmed = g_pAppCore->RunModalWindow("WndCustomObjectPixel", nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<CCustomObjectPixelDlg>();
    if (logic == nullptr) return;
    collected = true;
    *x = logic->GetX();
    *y = logic->GetY();
  });
  // Both conditions are needed: a dismissed window gives false even if the callback ran, and a
  // confirmed one gives false if no values were collected.
  return confirmed && collected;
}

bool AppCoreViewerHost::GetStandardStarPositions(std::vector<std::array<double, 2>>* positions) {
  CStandardFieldsDlg* fields = g_pAppCore ? g_pAppCore->WindowLogic<CStandardFieldsDlg>("WndStandardFields") : nullptr;
  if (!fields) return false;
  positions->clear();
  // The star list is read under the window's lock. An early return added inside the loop would
  // have to unlock first, or the lock would stay held.
  fields->Lock();
  for (const STD_FIELD_STAR& star : fields->GetStars())
    if (star.onImage == 1) positions->push_back({star.x, star.y});
  fields->Unlock();
  // True means that the window was there, not that stars were found: with no star marked as on the
  // image, the list comes back empty.
  return true;
}

SETTINGS_KNOWN_OBJECTS AppCoreViewerHost::GetKnownObjectsSettings() {
  if (CKnownObjectsDlg* known = g_pAppCore ? g_pAppCore->WindowLogic<CKnownObjectsDlg>("WndKnownObjects") : nullptr) {
    return known->GetSettings();
  }
  // With the window closed, the settings come from LoadKnownObjectsSettings, so the caller gets a
  // settings object in both cases and the window need not be opened for it.
  SETTINGS_KNOWN_OBJECTS settings;
  LoadKnownObjectsSettings(settings);
  return settings;
}

MPCORB* AppCoreViewerHost::GetElementStore() { return g_pAppCore ? g_pAppCore->GetMPCORB() : nullptr; }

bool AppCoreViewerHost::IsImgKnownObjListingActive() {
  return g_pAppCore != nullptr && g_pAppCore->GetImgKnownObjJob().active;
}

void AppCoreViewerHost::FailImgKnownObjListing(const std::string& reason) {
  if (g_pAppCore) g_pAppCore->FailImgKnownObjListing(reason);
}

void AppCoreViewerHost::RebuildVerifyTrackStacks() {
  if (CVerifyTrackDlg* verify = g_pAppCore ? g_pAppCore->GetDlgVerifyTrack() : nullptr) verify->ShowTrackStacks();
}

void AppCoreViewerHost::IdentifySatellite(double t1, double x1, double y1, double t2, double x2, double y2) {
  if (g_pAppCore == nullptr) return;
  // An open results window is left alone, and only a missing one is shown. The logic is looked up
  // after this step, so a window opened here can take the track at once.
  if (!g_pAppCore->FindWindow("WndFastTrackerResults")) g_pAppCore->ShowCatalogWindow("WndFastTrackerResults", true);
  if (auto* results = g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults")) {
    results->AddManualTrack(t1, x1, y1, t2, x2, y2);
  }
}

void AppCoreViewerHost::FindCompStars() {
  if (g_pAppCore == nullptr) return;
  // Showing comes before the lookup because the search is started on the window's logic. If no
  // logic of that class is found afterwards, no search starts and the caller is not told.
  g_pAppCore->ShowCatalogWindow("WndCompStarFinder", true);
  if (auto* finder = g_pAppCore->WindowLogic<CCompStarFinderDlg>("WndCompStarFinder")) finder->StartSearch();
}

void AppCoreViewerHost::RequestAAVSOChart(double ra, double dec, double fovArcmin) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowCatalogWindow("WndAAVSOChart", true);
  // The request is passed on only if the window's logic is there after showing; otherwise the
  // position and field are dropped without a message.
  if (auto* chart = g_pAppCore->WindowLogic<CAAVSOChartDlg>("WndAAVSOChart")) chart->RequestChart(ra, dec, fovArcmin);
}
