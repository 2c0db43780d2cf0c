// A viewer host with loaded images whose pixels the test owns, for the viewer's logic tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "photometry/variable_star.h"
#include "platform/main_thread.h"
#include "support/scoped_app_data.h"
#include "reports/observations_dlg.h"
#include "viewer/viewer_host.h"

namespace viewertest {

// The viewer's host: the test's images and, when set, a blink list's position.
class FakeViewerHost : public ViewerHost {
 public:
  // Any index outside the list, negative ones included, gives null.
  CImgData* GetImage(int index) override {
    return index >= 0 && static_cast<size_t>(index) < images.size() ? images[static_cast<size_t>(index)] : nullptr;
  }
  bool GetBlinkPosition(int* count, int* index) override {
    // Returns before writing, so the caller's count and index keep their values when there is no
    // blink list.
    if (blinkCount < 0) return false;
    *count = blinkCount;
    *index = blinkIndex;
    return true;
  }
  int GetImageCount() override { return static_cast<int>(images.size()); }
  // The image manager selects every image, or the rows in `selected` when two or more are set.
  bool GetStackSelection(bool all, std::vector<int32_t>* mask, int* first, int* last) override {
    // With the manager closed the mask and range are left untouched.
    if (!managerOpen) return false;
    const int n = GetImageCount();
    // Starts with all ones when every image counts, otherwise with zeros for the chosen rows to be
    // set below. A single selected row counts as no selection.
    mask->assign(static_cast<size_t>(n), all || selected.size() < 2 ? 1 : 0);
    *first = 0;
    *last = n - 1;
    if (!all && selected.size() >= 2) {
      // Rows must be valid image indexes in ascending order: they index the mask unchecked, and
      // the first and last entries become the range. With 4 images and rows {1, 3} the mask is 0,
      // 1, 0, 1 and the range 1 to 3.
      for (int row : selected) (*mask)[static_cast<size_t>(row)] = 1;
      *first = selected.front();
      *last = selected.back();
    }
    return true;
  }
  TrackList* GetTrackList() override { return &tracks; }
  void ShowTrackWindows() override { ++trackWindowsShown; }
  void RebuildStackSource(int source) override { rebuiltSources.push_back(source); }
  bool GetKnownObjects(std::vector<OBJ_KNOWN>* objects) override {
    // A closed window returns false and leaves the list alone; an open one may still return true
    // with an empty list.
    if (!knownObjectsOpen) return false;
    *objects = knownObjects;
    return true;
  }
  bool GetStandardStarPositions(std::vector<std::array<double, 2>>* positions) override {
    if (!standardFieldsOpen) return false;
    *positions = standardStars;
    return true;
  }
  SETTINGS_KNOWN_OBJECTS GetKnownObjectsSettings() override { return knownObjectsSettings; }
  bool AskSkyPosition(double*, double*) override { return false; }
  bool AskPixelPosition(int*, int*) override { return false; }
  // Only records the request; `selected` does not change.
  void SelectImageRange(int first, int count) override { selectedRanges.push_back({first, count}); }
  // The dataset ephemeris: one speed and angle for every entry while `ephemerisSet`.
  bool GetEntryEphemeris(int index, double* speed, double* pa) override {
    // Recorded before the check, so a test also sees requests that got no ephemeris.
    ephemerisAsked.push_back(index);
    if (!ephemerisSet) return false;
    *speed = ephemerisSpeed;
    *pa = ephemerisPA;
    return true;
  }
  void StopBlink() override { ++blinkStops; }
  const StarCatalog* GetStarCatalog() override { return catalog; }
  CColorCalibrationDlg* GetColorCalibration() override { return colorCalibration; }
  CColorCalibrationDlg* colorCalibration = nullptr;
  CChannelSelectDlg* GetChannelSelect() override { return channelSelect; }
  CChannelSelectDlg* channelSelect = nullptr;
  bool IsUnattendedRun() override { return unattended; }
  void FindCompStars() override {}
  void RequestAAVSOChart(double, double, double) override {}
  // Reports success without touching `catalog`. A test that needs stars must set that pointer
  // itself.
  bool LoadStarCatalog() override {
    ++catalogLoads;
    return true;
  }
  const StarCatalog* catalog = nullptr;
  bool unattended = false;
  int catalogLoads = 0;
  // The context is never filled in, even when the answer is true.
  bool GetObservationContext(OBSERVATION_CONTEXT* /*context*/) override { return measuring; }
  CompStarList GetActiveCompStars() override { return {}; }
  void ApplyImageListSelection() override {}
  // Keeps only the latest measurement but counts them all. The slot may be null; otherwise just
  // position, sky position and time kind are copied and its other fields stay as they were.
  bool AddMeasuredObservation(const MEASURED_OBSERVATION& m, OBSERVATION_ENTRY* resultSlot) override {
    ++measured;
    lastMeasured = m;
    if (resultSlot != nullptr) {
      resultSlot->x = m.x;
      resultSlot->y = m.y;
      resultSlot->ra = m.ra;
      resultSlot->dec = m.dec;
      resultSlot->timeKind = m.timeKind;
    }
    return true;
  }
  MEASURED_OBSERVATION lastMeasured;
  OBSERVATION_ENTRY* GetSelectedAdesObservation() override { return selectedAdes; }
  void SelectedAdesObservationReplaced(OBSERVATION_ENTRY* /*entry*/) override { ++adesReplaced; }
  OBSERVATION_ENTRY* selectedAdes = nullptr;
  int adesReplaced = 0;
  int GetTimeReference() override { return timeReference; }
  int timeReference = 0;
  CFrameValuesDlg* GetDlgFrameValues() override { return frameValues; }
  CFrameValuesDlg* frameValues = nullptr;
  CMarkerDlg* GetDlgMarker() override { return markerDlg; }
  CMarkerDlg* markerDlg = nullptr;
  bool RunSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS* /*options*/) override { return false; }
  bool StartPhotometryAlongMotion(IMG_TRACK* track) override {
    // The track is noted even when the answer is false.
    photometryTracks.push_back(track);
    return verifyTrackAvailable;
  }
  std::vector<IMG_TRACK*> photometryTracks;
  bool verifyTrackAvailable = true;
  bool ShowObjectProfileWindow() override { return false; }
  CObjectProfileDlg* GetDlgObjectProfile() override { return nullptr; }
  void RebuildVerifyTrackStacks() override { ++verifyStackRebuilds; }
  void IdentifySatellite(double /*t1*/, double /*x1*/, double /*y1*/, double /*t2*/, double /*x2*/,
                         double /*y2*/) override {
    ++satelliteIdentifications;
  }
  CStarExtractionDlg* GetDlgStarExtraction() override { return starExtraction; }
  CStarExtractionDlg* starExtraction = nullptr;
  // Without apertures the output is left unwritten and the answer is false.
  bool GetCometApertures(VIEWER_COMET_APERTURES* apertures) override {
    if (cometApertures) *apertures = *cometApertures;
    return cometApertures != nullptr;
  }
  CCalcCometDlg* GetDlgCalcComet() override { return calcComet; }
  CCalcCometDlg* calcComet = nullptr;
  void OnRulerDone() override { ++rulersDone; }
  void OnObjectDataApplied(double altitude, double earthDistance, double sunDistance) override {
    appliedObjectData = {altitude, earthDistance, sunDistance};
  }
  std::vector<double> appliedObjectData;
  bool GetDatasetEphemerisAtMidTime(LINE_EPHEMERIS*) override { return false; }
  CLocationFavoritesDlg* GetDlgLocationFavorites() override { return nullptr; }
  CApertureSettingsDlg* GetDlgApertureSettings() override { return nullptr; }
  const VIEWER_COMET_APERTURES* cometApertures = nullptr;
  int rulersDone = 0;
  CViewPOSSDlg* GetViewPOSS() override { return viewPOSS; }
  bool NudgeObservationEdit(int /*direction*/) override { return false; }
  CViewPOSSDlg* viewPOSS = nullptr;
  // The nearest of `variableStars` by their x and y, within 10 pixels.
  const VARIABLE_STAR* FindNearestVariableStar(int x, int y, double* distance) override {
    *distance = 1e9;
    const VARIABLE_STAR* nearest = nullptr;
    for (const VARIABLE_STAR& v : variableStars) {
      const double d = std::hypot(v.x - x, v.y - y);
      // Exactly 10 pixels still counts. The strict comparison keeps the earlier star on a tie. For
      // a star at (104, 100) asked from (101, 100) the distance is 3.
      if (d <= 10 && d < *distance) {
        *distance = d;
        // Points into `variableStars`, so it is valid only until a test clears or extends that
        // vector.
        nearest = &v;
      }
    }
    if (nearest == nullptr) *distance = 1e9;
    return nearest;
  }
  std::vector<VARIABLE_STAR> variableStars;
  bool GetVariableStarPositions(std::vector<std::array<double, 2>>* positions) override {
    // Emptied first, so old positions do not survive when there are no variable stars and the
    // answer is false.
    positions->clear();
    for (const VARIABLE_STAR& v : variableStars) positions->push_back({v.x, v.y});
    return !variableStars.empty();
  }
  void SelectVariableStarNear(int x, int y) override { variableSelections.push_back({x, y}); }
  std::vector<std::array<int, 2>> variableSelections;
  CStarInfoDlg* GetDlgStarInfo() override { return starInfo; }
  CStarInfoDlg* starInfo = nullptr;
  void ShowCompStarsActive(bool show) override { compStarsShown.push_back(show); }
  std::vector<bool> compStarsShown;
  CCompStarsActiveDlg* GetDlgCompStarsActive() override { return compStars; }
  CCompStarsActiveDlg* compStars = nullptr;
  void ShowCatalogWindow(const std::string& name, bool show) override {
    // Requests to hide a window are not recorded.
    if (show) shownWindows.push_back(name);
  }
  void ShowDisplayStretch() override { shownWindows.push_back("WndDisplayStretch"); }
  void ShowLocationFavorites() override { shownWindows.push_back("WndLocationFavorites"); }
  // Window names in the order shown, repeats included, from all three Show functions above.
  std::vector<std::string> shownWindows;
  bool BeginObservationEdit(int kind, double x, double y) override {
    editKind = kind;
    editX = x;
    editY = y;
    // Assigns and returns true: an edit always starts and replaces the position of an earlier one.
    return editing = true;
  }
  bool GetObservationEditPosition(double* x, double* y) override {
    *x = editX;
    *y = editY;
    // The position is written even with no edit running, so callers must go by the return value.
    return editing;
  }
  bool editing = false;
  int editKind = -1;
  double editX = 0, editY = 0;
  int verifyStackRebuilds = 0;
  int satelliteIdentifications = 0;
  bool measuring = false;  // a measurement context is available
  int measured = 0;
  // Not owned. In ViewerTest these point to the images held by the fixture, and AddImage rebuilds
  // the list.
  std::vector<CImgData*> images;
  std::vector<std::pair<int, int>> selectedRanges;
  bool ephemerisSet = false;
  double ephemerisSpeed = 0, ephemerisPA = 0;
  std::vector<int> ephemerisAsked;
  int blinkStops = 0;
  int blinkCount = -1;  // -1: no blink list
  int blinkIndex = -1;
  bool managerOpen = true;
  std::vector<int> selected;
  TrackList tracks;
  int trackWindowsShown = 0;
  std::vector<int> rebuiltSources;
  bool knownObjectsOpen = false;
  // The standard fields window: open, with its located stars (x, y).
  bool standardFieldsOpen = false;
  std::vector<std::array<double, 2>> standardStars;
  std::vector<OBJ_KNOWN> knownObjects;
  SETTINGS_KNOWN_OBJECTS knownObjectsSettings = MakeDefaultKnownObjectsSettings();
};

class ViewerTest : public ::testing::Test {
 protected:
  // A derived fixture that overrides this must call it first, as the viewer tests do.
  void SetUp() override { platform::MarkMainThread(); }
  // Runs the work still queued on the main loop while the fixture's host and images exist; they
  // are destroyed only after this.
  void TearDown() override { platform::DefaultPlainLoop().ProcessPending(); }
  // Appends an image of width x height over `pixels` (kept by the fixture).
  CImgData& AddImage(int width, int height, std::vector<uint16_t> pixels) {
    // The image gets a bare pointer to these pixels. Holding each vector on the heap keeps it in
    // place when `planes_` grows. The caller must supply width * height values; nothing checks it.
    planes_.push_back(std::make_unique<std::vector<uint16_t>>(std::move(pixels)));
    images_.push_back(std::make_unique<CImgData>());
    CImgData& image = *images_.back();
    image.SetSize(width, height);
    image.SetPixels(planes_.back()->data());
    host_.images.clear();
    for (auto& i : images_) host_.images.push_back(i.get());
    // The reference stays valid when more images are added, because each image is allocated
    // separately.
    return image;
  }
  // A linear plate solution turned by `degrees`, 1 arcsecond per pixel, reference pixel (rx, ry)
  // at RA 187.5, Dec 30.
  static void AttachWcs(CImgData& image, double degrees, double rx, double ry) {
    WCS_SOLUTION w{};
    w.kind = WCS_KIND_LINEAR;
    w.CRPIX1 = rx;
    w.CRPIX2 = ry;
    w.CRVAL1 = 187.5;
    w.CRVAL2 = 30;
    // One arcsecond per pixel, in degrees as the CD matrix expects, and the turn in radians.
    const double s = 1.0 / 3600, a = degrees * 3.14159265358979323846 / 180;
    // At 0 degrees the matrix is (-s, 0; 0, s): a step of +1 in x moves 1 arcsecond towards
    // smaller RA, and +1 in y moves 1 arcsecond north. The determinant is -s * s for every angle,
    // so the inverse always exists.
    w.CD1_1 = -s * std::cos(a);
    w.CD1_2 = s * std::sin(a);
    w.CD2_1 = s * std::sin(a);
    w.CD2_2 = s * std::cos(a);
    // Works from the four CD terms, so it has to follow them and come before the solution is
    // copied into the image.
    WcsInvertCD(&w);
    image.SetWCSValid(true);
    image.CopyWCS(w);
  }

  testsupport::ScopedAppData appData_;
  FakeViewerHost host_;
  // Declared before `images_`, so the pixels are freed after the images that point to them.
  std::vector<std::unique_ptr<std::vector<uint16_t>>> planes_;
  std::vector<std::unique_ptr<CImgData>> images_;
};

}  // namespace viewertest
