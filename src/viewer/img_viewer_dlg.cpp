// The image viewer's settings, switches, shown pixels, display levels and messages.
#include "viewer/img_viewer_dlg.h"

#include <algorithm>
#include <cstring>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "photometry/comp_stars_active_dlg.h"
#include "viewer/img_navigator_zoom.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/settings_marker.h"

namespace {

// Both the size of m_histogram and the count passed along with it to SampleImageMeanSigma, so the
// two have to stay equal.
constexpr int kLevelSamples = 512;

// The host of a viewer made without one: no images, no star catalogue and no other windows.
class NoViewerHost : public ViewerHost {
 public:
  // Null, false and empty results mean "nothing there", and the callers have to cope with them.
  // Functions not overridden here, such as GetImage, keep the behaviour of ViewerHost.
  const StarCatalog* GetStarCatalog() override { return nullptr; }
  CColorCalibrationDlg* GetColorCalibration() override { return nullptr; }
  CChannelSelectDlg* GetChannelSelect() override { return nullptr; }
  bool IsUnattendedRun() override { return true; }
  void FindCompStars() override {}
  void RequestAAVSOChart(double, double, double) override {}
  bool AskSkyPosition(double* /*ra*/, double* /*dec*/) override { return false; }
  bool AskPixelPosition(int* /*x*/, int* /*y*/) override { return false; }
  bool GetStandardStarPositions(std::vector<std::array<double, 2>>* /*positions*/) override { return false; }
  SETTINGS_KNOWN_OBJECTS GetKnownObjectsSettings() override { return MakeDefaultKnownObjectsSettings(); }
  void RebuildVerifyTrackStacks() override {}
  void IdentifySatellite(double /*t1*/, double /*x1*/, double /*y1*/, double /*t2*/, double /*x2*/,
                         double /*y2*/) override {}
  CStarExtractionDlg* GetDlgStarExtraction() override { return nullptr; }
  bool GetCometApertures(VIEWER_COMET_APERTURES* /*apertures*/) override { return false; }
  CCalcCometDlg* GetDlgCalcComet() override { return nullptr; }
  void OnRulerDone() override {}
  void OnObjectDataApplied(double /*altitude*/, double /*earthDistance*/, double /*sunDistance*/) override {}
  bool GetDatasetEphemerisAtMidTime(LINE_EPHEMERIS* /*line*/) override { return false; }
  CompStarList GetActiveCompStars() override { return {}; }
  void ApplyImageListSelection() override {}
  bool AddMeasuredObservation(const MEASURED_OBSERVATION& /*measured*/, OBSERVATION_ENTRY* /*slot*/) override {
    return false;
  }
  OBSERVATION_ENTRY* GetSelectedAdesObservation() override { return nullptr; }
  void SelectedAdesObservationReplaced(OBSERVATION_ENTRY* /*entry*/) override {}
  int GetTimeReference() override { return 0; }
  CFrameValuesDlg* GetDlgFrameValues() override { return nullptr; }
  CMarkerDlg* GetDlgMarker() override { return nullptr; }
  bool RunSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS* /*options*/) override { return false; }
  bool StartPhotometryAlongMotion(IMG_TRACK* /*track*/) override { return false; }
  bool ShowObjectProfileWindow() override { return false; }
  CObjectProfileDlg* GetDlgObjectProfile() override { return nullptr; }
  CViewPOSSDlg* GetViewPOSS() override { return nullptr; }
  bool NudgeObservationEdit(int /*direction*/) override { return false; }
  // The huge distance makes the missing star look far away to a caller that compares distances
  // before it looks at the pointer.
  const VARIABLE_STAR* FindNearestVariableStar(int /*x*/, int /*y*/, double* distance) override {
    *distance = 1e9;
    return nullptr;
  }
  bool GetVariableStarPositions(std::vector<std::array<double, 2>>* /*positions*/) override { return false; }
  void SelectVariableStarNear(int /*x*/, int /*y*/) override {}
  CStarInfoDlg* GetDlgStarInfo() override { return nullptr; }
  CLocationFavoritesDlg* GetDlgLocationFavorites() override { return nullptr; }
  void ShowDisplayStretch() override {}
  void ShowLocationFavorites() override {}
  CApertureSettingsDlg* GetDlgApertureSettings() override { return nullptr; }
  void ShowCompStarsActive(bool) override {}
  CCompStarsActiveDlg* GetDlgCompStarsActive() override { return nullptr; }
  bool BeginObservationEdit(int /*kind*/, double /*x*/, double /*y*/) override { return false; }
  bool GetObservationEditPosition(double* /*x*/, double* /*y*/) override { return false; }
};

// One instance shared by every viewer made without a host. It is created on first use and lives
// until the program ends, so no viewer may delete it.
ViewerHost& NoHost() {
  static NoViewerHost host;
  return host;
}

}  // namespace

// A null host is replaced by NoHost, which is why the methods call through m_pHost without testing
// it. The observation overlay is built from m_pHost, so m_pHost has to be declared before it in
// the class: members are initialised in declaration order, not in the order written here.
CImgViewerDlg::CImgViewerDlg(ViewerHost* host)
    : m_pHost(host ? host : &NoHost()), m_histogram(kLevelSamples), m_pObsOverlay(std::make_unique<ObsOverlay>(m_pHost)) {
  LoadOverlaySettings(m_overlay);
  LoadMarkerSettings(m_markerSettings);
  // Sets just the defaults; the saved viewer settings are read later, in Init.
  SetImgViewerDefaults(m_settings);
  m_pViewCtrl = std::make_unique<CImgViewerCtrl>();
  // The control keeps a pointer back to this dialog and returns at once from its drawing methods
  // while it has none.
  m_pViewCtrl->SetOwner(this);
}

CImgViewerDlg::~CImgViewerDlg() { m_gifRecorder.Release(); }

// Settings come first because the saved zoom is checked against the image, and the image size
// comes before the centre and the zoom, which are worked out from it.
void CImgViewerDlg::Init() {
  LoadImgViewerSettings(m_settings);
  LoadTransformDisplaySettings(m_transform);
  ReadImageSize();
  m_iCenterX = m_iWidth / 2;
  m_iCenterY = m_iHeight / 2;
  // A saved zoom is kept as long as it suits the image and is otherwise replaced by one that fits
  // the main bitmap. Without an image the width is 0 and the saved zoom stays.
  if (m_iWidth > 0 && !NavigatorZoomShowsImage(m_settings.zoom, m_iWidth, m_iHeight)) {
    m_settings.zoom = NavigatorFitZoom(m_iWidth, m_iHeight, kMainBitmapSize);
  }
  UpdateObserverInfo();
  GetOverlayOrientation();
  UpdateEphemerisInfo();
  AutoLoadStarCatalog();
  AutoLoadKnownObjects();
}

// Brings the window's controls in line with settings that were loaded before it existed.
void CImgViewerDlg::OnWindowDidLoad() {
  UpdateNavigatorStackControls();
  if (m_pWindow) m_pWindow->UpdateMenuCheckboxes();
  m_pHost->ApplyImageListSelection();
}

// The solutions of all images are reloaded before anything derived from them is refreshed. The
// observer information, orientation and star catalogue then follow in the same order as in Init.
void CImgViewerDlg::ReloadPlateSolutions() {
  const int count = m_pHost->GetImageCount();
  for (int i = 0; i < count; ++i) {
    if (CImgData* image = m_pHost->GetImage(i)) image->ReloadWCS();
  }
  UpdateObserverInfo();
  GetOverlayOrientation();
  UpdatePixelReadout();
  AutoLoadStarCatalog();
  Refresh();
}

CImgData* CImgViewerDlg::FirstImage() const { return m_pHost->GetImage(0); }

void CImgViewerDlg::ReadImageSize() {
  // Zeroed first, so that without an image the size is 0 by 0, which Init and ResetView take as
  // "no image".
  m_iWidth = 0;
  m_iHeight = 0;
  if (CImgData* first = FirstImage()) first->GetSize(&m_iWidth, &m_iHeight);
}

void CImgViewerDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_IMG_CONVERT_FINISHED:
      // lParam selects the meaning: with 1 the listed images are shown and wParam is ignored,
      // otherwise wParam carries a pointer to 16-bit pixels. A zero wParam then changes nothing.
      if (lParam == 1) {
        ShowFirstListedImage();
      } else if (wParam != 0) {
        // The sender keeps its pixels; the viewer copies them.
        ShowImageAsStack(reinterpret_cast<const uint16_t*>(wParam));
        // Has to follow ShowImageAsStack, because the levels are sampled from whatever is
        // displayed at that moment.
        ResetLevels();
      }
      break;
    case MSG_EPHEMERIS_READY:
      ReadEphemerisResult();
      break;
    case MSG_MPCORB_LOADED:
      OnElementsLoaded(lParam);
      break;
    default:
      break;
  }
}

void CImgViewerDlg::SaveSettings() const { SaveImgViewerSettings(m_settings); }

// Takes the zoom in 32nds without a range check, and neither saves the settings nor redraws;
// ResetView does both itself.
void CImgViewerDlg::SetZoom(int zoom) {
  m_settings.zoom = zoom;
  if (m_pWindow) m_pWindow->UpdateZoomFactor();
}

void CImgViewerDlg::SetZoomIndex(int index) {
  if (index < 0 || index > 10) return;
  // The indexes 0 to 10 give zooms from 1 to 1024, with index 5 giving 32, one output pixel per
  // image pixel. Other indexes are ignored. Unlike SetZoom, this does not tell the window.
  m_settings.zoom = 1 << index;
}

void CImgViewerDlg::SetContrast(int value) {
  // Values beyond the range are pulled to its end, so 1500 is stored as 1000. The window learns of
  // it through the same update call as for the zoom.
  m_settings.contrast = std::clamp(value, -1000, 1000);
  if (m_pWindow) m_pWindow->UpdateZoomFactor();
}

void CImgViewerDlg::SetIntensity(int value) {
  m_settings.intensity = std::clamp(value, -1000, 1000);
  if (m_pWindow) m_pWindow->UpdateZoomFactor();
}

// The star mask takes precedence over false colour. The false-colour mode is reached as
// kPixelModeGrey + 2, so the numbering of the modes must keep that distance.
int CImgViewerDlg::GetPixelMode() const {
  if (m_settings.starMask) return kPixelModeStarMask;
  return kPixelModeGrey + 2 * (m_settings.falseColor ? 1 : 0);
}

// Common end of the toggles, to be called after the switch has changed: what is saved, drawn and
// ticked in the menu is the state at this moment. SaveSettings covers m_settings alone, so
// switches held as separate members, such as m_bCentroidCrosshairs, are not stored by it.
void CImgViewerDlg::AfterToggle() {
  SaveSettings();
  Refresh();
  if (m_pWindow) m_pWindow->UpdateMenuCheckboxes();
}

void CImgViewerDlg::ToggleCatalogStars() {
  // Flipping the lowest bit works as a toggle as long as the field holds 0 or 1.
  m_settings.showCatalogStars ^= 1;
  AfterToggle();
}

void CImgViewerDlg::ToggleInverted() {
  m_settings.inverted ^= 1;
  AfterToggle();
}

void CImgViewerDlg::ToggleCentroidCrosshairs() {
  m_bCentroidCrosshairs = !m_bCentroidCrosshairs;
  AfterToggle();
  // The crosshair marks an observation shown from a list; without one the switch shows nothing.
  double x = 0, y = 0;
  // The coordinates are not used; just the answer whether a position is set matters.
  if (!m_bShowCrosshair || !GetCrosshairPosition(&x, &y)) {
    MessageBox("Info",
               "The green crosshair marks the observation shown from the observation list or the "
               "Observations window; none is shown now.\r\nSelect an observation there to see it.",
               MessageBoxStyle::kInfo);
  }
}

void CImgViewerDlg::ToggleFalseColor() {
  m_settings.falseColor = m_settings.falseColor ? 0 : 1;
  // False colour and star mask exclude each other: switching one on clears the other, while
  // switching it off leaves the other as it was. The change is made before AfterToggle so that
  // both fields are saved together.
  if (m_settings.falseColor) m_settings.starMask = 0;
  AfterToggle();
}

void CImgViewerDlg::ToggleStarMask() {
  m_settings.starMask = m_settings.starMask ? 0 : 1;
  if (m_settings.starMask) m_settings.falseColor = 0;
  AfterToggle();
}

void CImgViewerDlg::TogglePhotometryStars() {
  m_settings.showPhotometryStars ^= 1;
  AfterToggle();
}

void CImgViewerDlg::ToggleDifferentialPhotometry() {
  m_settings.differentialPhotometry ^= 1;
  AfterToggle();
}

void CImgViewerDlg::ToggleActiveCompStars() {
  m_settings.showActiveCompStars ^= 1;
  AfterToggle();
  // The hints below are for switching on without any visible effect; switching off ends here.
  if (!m_settings.showActiveCompStars) return;
  const bool any = std::any_of(m_catalogStars.begin(), m_catalogStars.end(),
                               [](const VIEWER_STAR& star) { return (star.flags & CATALOG_STAR_ACTIVE_COMP) != 0; });
  if (any) return;
  // Tells apart the two reasons for seeing no mark: no catalogue stars at all, or stars of which
  // none is an active comparison star.
  if (m_catalogStars.empty()) {
    MessageBox("Info",
               "No catalog stars are loaded for this image, so no comparison star can be marked.\r\n"
               "Load them with File->Load Star Catalog, then choose comparison stars with Photometry->Find Comp Stars.",
               MessageBoxStyle::kInfo);
  } else {
    MessageBox("Info",
               "None of the active comparison stars lies in this image.\r\nChoose them with Photometry->Find "
               "Comp Stars or the view's menu item \"Add to Active Comp Stars\".",
               MessageBoxStyle::kInfo);
  }
}

void CImgViewerDlg::ToggleShowExtractedSources() {
  m_bShowExtractedSources = !m_bShowExtractedSources;
  AfterToggle();
}

// Stores the selection without a range check and without redrawing. An index with no image shows
// up later as a null start frame in GetDisplayedPixels.
void CImgViewerDlg::SetFrameIndexes(int start, int end) {
  m_iSelectedStart = start;
  m_iSelectedEnd = end;
}

void CImgViewerDlg::GetFrameIndexes(int* start, int* end) const {
  *start = m_iSelectedStart;
  *end = m_iSelectedEnd;
}

void CImgViewerDlg::ShowFrame(int start, int end) {
  SetFrameIndexes(start, end);
  Refresh();
}

void CImgViewerDlg::ShowFirstListedImage() {
  // Back to the first listed image: its row selected, and an image handed over before dropped.
  m_pHost->SelectImageRange(0, 1);
  // Cleared before ShowFrame redraws, otherwise the stack would still be chosen as the source of
  // the pixels.
  m_bShowStack = false;
  ShowFrame(0, 0);
}

void CImgViewerDlg::ResetView() {
  ShowFirstListedImage();
  // Without an image there is nothing to fit or centre, so the selection of the first image is all
  // that happens.
  if (m_iWidth <= 0 || m_iHeight <= 0) return;
  SetZoom(NavigatorFitZoom(m_iWidth, m_iHeight, kMainBitmapSize));
  SaveSettings();
  m_iCenterX = m_iWidth / 2;
  m_iCenterY = m_iHeight / 2;
  // The vertical pan control counts from the opposite edge: with a height of 1000 and a centre of
  // 500 it receives 499.
  if (m_pWindow) m_pWindow->UpdatePanControls(m_iCenterX, m_iHeight - 1 - m_iCenterY);
  UpdatePixelReadout();
  Refresh();
}

// Blinking is stopped and the crosshair, outside image and stack are switched off before the
// redraw, so that the plain listed frame is what appears.
void CImgViewerDlg::ShowListFrame(int index, const double* centreX, const double* centreY) {
  m_pHost->StopBlink();
  m_bShowCrosshair = false;
  m_bUseExternalImage = false;
  m_bShowStack = false;
  SetFrameIndexes(index, index);
  // Both coordinates are needed; if either is null the centre stays. They are truncated, so 100.9
  // becomes 100. In this branch ShowFrame is not called and the redraw is left to CenterOnXY.
  if (centreX != nullptr && centreY != nullptr) {
    CenterOnXY(static_cast<int>(*centreX), static_cast<int>(*centreY));
  } else {
    ShowFrame(index, index);
  }
  m_iStackSource = 0;
}

// Chooses an outside image first, then the stack, then the selected frame, and updates the display
// levels for the chosen pixels as a side effect. A frame must exist at the selected start index
// even when other pixels are shown, otherwise the result is null. Both output pointers may be
// null; image receives the start frame, not the source of the pixels.
const uint16_t* CImgViewerDlg::GetDisplayedPixels(bool forceLevels, bool* isPlainFrame, CImgData** image) {
  CImgData* start = m_pHost->GetImage(m_iSelectedStart);
  if (isPlainFrame) *isPlainFrame = false;
  if (image) *image = start;
  if (!start) return nullptr;
  const uint16_t* pixels = nullptr;
  bool plain = false;
  if (m_bUseExternalImage && m_pExternalImage && m_pExternalImage->pixels) {
    pixels = m_pExternalImage->pixels;
  } else if (m_bShowStack) {
    pixels = GetStackBuffer(m_settings.stackLayer);
    // The frame stands in for a missing stack layer, but plain stays false: the levels are then
    // treated as for a stack, and BuildKnownObjectMarks makes no marks.
    if (!pixels) pixels = start->GetPixels();
  } else {
    pixels = start->GetPixels();
    plain = true;
  }
  if (isPlainFrame) *isPlainFrame = plain;
  if (pixels) UpdateLevels(pixels, plain, forceLevels);
  return pixels;
}

// Const counterpart of GetDisplayedPixels that leaves the levels alone. The size is that of the
// first image, whichever pixels are returned.
const uint16_t* CImgViewerDlg::GetDisplayedPixelsSized(int* width, int* height) const {
  *width = 0;
  *height = 0;
  CImgData* first = FirstImage();
  if (!first) return nullptr;
  first->GetSize(width, height);
  if (m_bUseExternalImage && m_pExternalImage) return m_pExternalImage->pixels;
  // A layer outside 0 to 2 falls through to the selected frame. For a valid layer the buffer is
  // returned as it is, possibly null, without the fallback used in GetDisplayedPixels.
  if (m_bShowStack && m_settings.stackLayer >= 0 && m_settings.stackLayer <= 2) {
    return GetStackBuffer(m_settings.stackLayer);
  }
  CImgData* start = m_pHost->GetImage(m_iSelectedStart);
  return start ? start->GetPixels() : nullptr;
}

void CImgViewerDlg::UpdateLevels(const uint16_t* pixels, bool plainFrame, bool forceLevels) {
  if (m_settings.bkgndMode == kBkgndAuto) {
    // The source is recognised by its address alone, so when a buffer is refilled in place
    // m_bLevelsInvalid has to be set for new levels to be measured.
    if (pixels == m_pLevelsSource && !m_bLevelsInvalid) return;
    m_bLevelsInvalid = false;
    double mean = 0, sigma = 0;
    SampleImageMeanSigma(pixels, m_iWidth, m_iHeight, m_histogram.data(), kLevelSamples, &mean, &sigma);
    m_dMean = mean;
    if (plainFrame) {
      m_dSigma = sigma;
    } else {
      // Stacks and outside images are stretched with the noise of a single frame.
      if (m_dReferenceSigma < 0) {
        CImgData* first = FirstImage();
        // Starts from the shown image's own sigma, which is used if the first image has no pixels.
        // Otherwise a stack with sigma 5 over single frames with sigma 15 is stretched with 15,
        // around the stack's own mean.
        double refMean = 0, refSigma = sigma;
        if (first && first->GetPixels()) {
          SampleImageMeanSigma(first->GetPixels(), m_iWidth, m_iHeight, m_histogram.data(), kLevelSamples,
                               &refMean, &refSigma);
        }
        m_dReferenceSigma = refSigma;
      }
      m_dSigma = m_dReferenceSigma;
    }
    m_pLevelsSource = pixels;
    return;
  }
  // Outside automatic mode the levels are measured once and then held while frames change, until a
  // caller forces them or ResetLevels runs.
  if (forceLevels || !m_bLevelsComputed) {
    SampleBackgroundMeanSigma(pixels, m_iWidth, m_iHeight, &m_dMean, &m_dSigma);
    m_bLevelsComputed = true;
  }
}

void CImgViewerDlg::GetDisplayLevels(double* mean, double* sigma) const {
  *mean = m_dMean;
  *sigma = m_dSigma;
}

void CImgViewerDlg::ResetLevels() {
  if (!m_pHost->GetImage(m_iSelectedStart)) return;
  int width = 0, height = 0;
  const uint16_t* pixels = GetDisplayedPixelsSized(&width, &height);
  // The sampling reads m_iWidth by m_iHeight pixels, so a buffer of another size must not reach
  // it. If the test fails the old levels stay and the view is just redrawn.
  if (pixels && width == m_iWidth && height == m_iHeight) {
    // m_pLevelsSource is left alone, so in automatic mode these values last until other pixels are
    // shown or the levels are marked invalid.
    SampleBackgroundMeanSigma(pixels, m_iWidth, m_iHeight, &m_dMean, &m_dSigma);
    m_bLevelsComputed = true;
  }
  Refresh();
}

void CImgViewerDlg::SetCrosshairPosition(bool set, double x, double y) {
  m_bCrosshairSet = set;
  m_dCrosshairX = x;
  m_dCrosshairY = y;
}

bool CImgViewerDlg::GetCrosshairPosition(double* x, double* y) const {
  // The outputs are written just when a position is set, so callers have to initialise them or
  // check the result.
  if (m_bCrosshairSet) {
    *x = m_dCrosshairX;
    *y = m_dCrosshairY;
  }
  return m_bCrosshairSet;
}

// The leading :: reaches the free function of the same name; without it the name would resolve to
// this method.
void CImgViewerDlg::GetOverlayFont(float* size, std::string* name) const { ::GetOverlayFont(m_overlay, size, name); }

void CImgViewerDlg::ReadEphemerisResult() {
  EPHEMERIS_OBJECT_DATA data;
  const EphemerisReadResult result = ReadEphemerisObjectData(GetOnlineFindOrbResultPath(), &data);
  // A file that cannot be opened is reported to the user, while any other failure returns quietly.
  // Either way the earlier object data and overlay stay in place.
  if (result == EphemerisReadResult::kOpenFailed) {
    MessageBox("Error", "Unable to open ephemeris file for reading", MessageBoxStyle::kCritical);
    return;
  }
  if (result != EphemerisReadResult::kRead) return;
  m_objectData = data;
  m_pObsOverlay->SetObjectData(data.ra, data.dec, data.phase, data.altitude, data.azimuth, data.earthDistance,
                               data.sunDistance, data.pabl, data.pabb, data.speed, data.pa, 0, data.psAng, data.psAMV);
  Refresh();
}

void CImgViewerDlg::UpdateEphemerisInfo() {
  LINE_EPHEMERIS line{};
  // Without an ephemeris for the dataset the overlay keeps its present data and nothing is
  // redrawn.
  if (!m_pHost->GetDatasetEphemerisAtMidTime(&line)) return;
  m_pObsOverlay->SetObjectData(line.ra, line.dec, line.phase, line.elevation, line.azimuth, line.delta, line.r,
                               line.pabLon, line.pabLat, line.motionRate, line.motionPA, 0, line.psAng, line.psAMV);
  Refresh();
}

void CImgViewerDlg::Refresh() {
  // The window is optional, so methods that end in Refresh can run before it exists.
  if (m_pWindow) m_pWindow->RefreshDisplay();
}
