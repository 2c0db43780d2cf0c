// The comet photometry window's logic.
#include "comets/comet_photometry_dlg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_codes.h"
#include "astrometry/catalog_zero_point.h"
#include "astrometry/star_catalog.h"
#include "comets/coma_aperture_units.h"
#include "comets/coma_measurement.h"
#include "comets/comet_photometry_run.h"
#include "comets/icq_fields.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/sky_motion.h"
#include "core/telescope_text.h"
#include "image/fits_header.h"
#include "image/horizons_target_name.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "platform/dispatch.h"

namespace {

// The settings keep a position in these lists, not the text: scaleFactorIndex 4 means "10" and
// extinctionUse 1 means "Below 10 deg". Reordering or inserting an item changes what already saved
// settings mean.
const std::vector<std::string> kScaleFactorItems = {"1", "2", "3", "5", "10", "20", "40", "50"};
const std::vector<std::string> kExtinctionUseItems = {"Never", "Below 10 deg", "Always"};
const std::vector<std::string> kExtinctionSeasonItems = {"Average", "Winter", "Summer"};
constexpr const char* kObjectDataNotApplied =
    "Object data has not been applied.\r\nGo to Settings->Overlay and click \"Apply Object...\"";

void ShowError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

// Cuts text at 255 bytes. strncpy writes no terminator when the source fills the space, so the
// last byte is set by hand; for shorter text it zero-fills the rest, leaving nothing of the
// previous name.
void CopyName(char (&field)[256], const std::string& text) {
  std::strncpy(field, text.c_str(), sizeof field - 1);
  field[sizeof field - 1] = '\0';
}

}  // namespace

// Everything a run reads, copied when it starts, and what it found.
struct CCometPhotometryDlg::RunJob {
  // The run works on this copy. PrepareRun stores pointers to images, photometric and
  // activeCompStars inside inputs, so a job has to stay at one address: copying or moving it would
  // leave inputs pointing into the old one.
  CometImagePair images;
  CatalogStarRefs photometric;
  CompStarList activeCompStars;
  CometRunInputs inputs;
  // Shared ownership keeps the sink alive until the worker drops its job.
  std::shared_ptr<GrowthCurveSink> sink;
  // Written by the worker and read on the main thread only after the worker's first
  // MSG_RESET_VIEW, so it needs no lock.
  CometRunOutcome outcome;
};

// The comet image a star removal works on, and the result.
struct CCometPhotometryDlg::RemovalJob {
  // The worker changes this copy, and OnStarsUpdated moves it back into m_images. Until then the
  // window still holds the pixels from before the removal.
  CometImagePair images;
  int centreX = 0, centreY = 0;
  double ignoreRadius = 0, coefficient = 0;
};

CCometPhotometryDlg::CCometPhotometryDlg(CometPhotometryView* view, CometPhotometryHost* host)
    : m_pView(view), m_pHost(host), m_settings(MakeDefaultCometPhotometrySettings()) {}

CCometPhotometryDlg::~CCometPhotometryDlg() = default;

// The saved settings come first, then the host's object data, when there is any, replaces the
// names and distances, and UpdateControls shows the outcome. Another order would display or keep
// stale values. The data is taken here even if its applied flag is not set.
void CCometPhotometryDlg::OnInitDialog() {
  LoadCometPhotometrySettings(&m_settings);
  CometObjectData data;
  if (m_pHost->GetObjectData(&data)) {
    ApplyStoredNames(true, true);
    ApplyObjectBlock(data);
  }
  UpdateControls();
}

// Both codes also carry the end of this window's own background work: OnRemoveStars posts
// MSG_CATALOG_LOADED when a removal is done, and a measurement run delivers MSG_RESET_VIEW with
// wParam 0 and then 2.
void CCometPhotometryDlg::HandleMessage(int code, int64_t wParam, int64_t /*lParam*/) {
  if (code == MSG_CATALOG_LOADED) OnStarsUpdated();
  if (code == MSG_RESET_VIEW) OnResetView(wParam);
}

// Arcseconds per pixel of the first image, or 0 when no image is open. The aperture conversions
// receive that 0 as it is.
double CCometPhotometryDlg::PixelScale() const {
  const CImgData* first = m_pHost->GetImage(0);
  return first ? first->ComputePixelScale() : 0;
}

std::string CCometPhotometryDlg::FormatComaAperture() const { return ::FormatComaAperture(m_settings, PixelScale()); }

void CCometPhotometryDlg::UpdateControls() {
  // A stored index outside the eight items is replaced by -1, so the combo box is never given a
  // position past the end of its list.
  m_pView->SetComboItems(CometCombo::kScaleFactor, kScaleFactorItems,
                         m_settings.scaleFactorIndex >= 0 && m_settings.scaleFactorIndex <= 7
                             ? m_settings.scaleFactorIndex
                             : -1);
  m_pView->SetComboItems(CometCombo::kExtinctionUse, kExtinctionUseItems, m_settings.extinctionUse);
  m_pView->SetComboItems(CometCombo::kExtinctionSeason, kExtinctionSeasonItems, m_settings.extinctionSeason);
  m_pView->SetFieldText(CometField::kCometName, m_settings.cometName);
  m_pView->SetFieldText(CometField::kLongName, m_settings.longName);
  m_pView->SetFieldText(CometField::kDistEarth, FormatText("%.3f", m_settings.deltaAU));
  m_pView->SetFieldText(CometField::kDistSun, FormatText("%.3f", m_settings.rAU));
  m_pView->SetFieldText(CometField::kIgnoreRadius, FormatText("%.1f", m_settings.ignoreRadius));
  m_pView->SetFieldText(CometField::kCoefficient, FormatText("%.1f", m_settings.coefficient));
  // Sliders take the stored aperture values unconverted; only the text fields go through the
  // chosen units.
  m_pView->SetSliderValue(0, m_settings.coma);
  m_pView->SetSliderValue(1, m_settings.deadZone);
  m_pView->SetSliderValue(2, m_settings.skyAnnulus);
  UpdateApertureFields(-1);
  UpdateCheckBoxes();
}

// Derives each group of boxes from a single setting, which keeps the choices exclusive: units
// ticks at most one of three, and showRadius ticks either radius or diameter. Handlers therefore
// change the setting and call this instead of setting a box themselves.
void CCometPhotometryDlg::UpdateCheckBoxes() {
  m_pView->SetCheck(CometCheck::kPixels, m_settings.units == COMET_UNITS_PIXELS);
  m_pView->SetCheck(CometCheck::kArcmin, m_settings.units == COMET_UNITS_ARCMIN);
  m_pView->SetCheck(CometCheck::kKm, m_settings.units == COMET_UNITS_KM);
  m_pView->SetCheck(CometCheck::kDisplayAperture, m_settings.displayAperture != 0);
  m_pView->SetCheck(CometCheck::kDisplayText, m_settings.displayText != 0);
  m_pView->SetCheck(CometCheck::kLockAspect, m_settings.lockAspect != 0);
  m_pView->SetCheck(CometCheck::kDisplayRadius, m_settings.showRadius != 0);
  m_pView->SetCheck(CometCheck::kDisplayDiameter, m_settings.showRadius == 0);
  m_pView->SetCheck(CometCheck::kSkyAnnulus, m_settings.skyMethod == 0);
  m_pView->SetCheck(CometCheck::kDrawnRegion, m_settings.skyMethod == 1);
  m_pView->EnableButton(CometButton::kUpdateDrawnSky, m_settings.skyMethod == 1);
}

// The field numbered by except is left alone, so text being typed there is not reformatted under
// the user; with 1, only fields 0 and 2 are rewritten. Passing -1 matches no field and rewrites
// all three.
void CCometPhotometryDlg::UpdateApertureFields(int except) {
  const double p = PixelScale();
  const CometField fields[3] = {CometField::kApertureInner, CometField::kApertureMiddle, CometField::kApertureSky};
  const double values[3] = {m_settings.coma, m_settings.deadZone, m_settings.skyAnnulus};
  for (int i = 0; i < 3; ++i)
    if (i != except) m_pView->SetFieldText(fields[i], FormatApertureField(m_settings, p, values[i]));
}

// When the host cannot refresh a viewer, the title and the fields keep their old text too. Pass
// false after the user typed into an aperture field, because true would overwrite that text.
void CCometPhotometryDlg::RefreshApertures(bool updateFields) {
  if (!m_pHost->RefreshViewer()) return;
  m_pView->SetFieldText(CometField::kComaApertureTitle, ComaApertureTitle(m_settings, PixelScale()));
  if (updateFields) UpdateApertureFields(-1);
}

void CCometPhotometryDlg::ModifyApertureSettings() {
  if (m_pHost->HasViewer()) m_pHost->ShowApertureSettings();
}

void CCometPhotometryDlg::SelectComparisonStars() {
  if (m_pHost->HasViewer()) m_pHost->SelectComparisonStars();
}

// Both names go into the settings whatever the flags say; the flags only choose which text fields
// are rewritten. With nothing stored, both names become empty. ReadFields takes both names from
// the text fields again before a run.
void CCometPhotometryDlg::ApplyStoredNames(bool comet, bool longName) {
  bool found = false;
  std::string designation, name;
  ReadStoredCometName(&found, &designation, &name);
  if (!found) designation.clear(), name.clear();
  CopyName(m_settings.cometName, designation);
  CopyName(m_settings.longName, name);
  if (comet) m_pView->SetFieldText(CometField::kCometName, m_settings.cometName);
  if (longName) m_pView->SetFieldText(CometField::kLongName, m_settings.longName);
}

// Changes only the stored values, so the caller has to show the distances: OnInitDialog does it
// through UpdateControls, OnObjectDataApplied writes the two fields itself. The altitude has no
// field here and is kept for the next run.
void CCometPhotometryDlg::ApplyObjectBlock(const CometObjectData& data) {
  m_cometAltitude = data.altitude;
  m_settings.deltaAU = data.deltaAU;
  m_settings.rAU = data.rAU;
}

// Fails silently when the host has no object data, and with a message when the data exists but was
// not applied and warn is set. With warn false, unapplied data is accepted.
bool CCometPhotometryDlg::GetCometObjectData(bool warn, CometObjectData* data) {
  if (!m_pHost->GetObjectData(data)) return false;
  if (warn && !data->applied) {
    ShowError(kObjectDataNotApplied);
    return false;
  }
  return true;
}

void CCometPhotometryDlg::OnObjectDataApplied(const CometObjectData& data) {
  ApplyObjectBlock(data);
  m_pView->SetFieldText(CometField::kDistEarth, FormatText("%.3f", m_settings.deltaAU));
  m_pView->SetFieldText(CometField::kDistSun, FormatText("%.3f", m_settings.rAU));
  ApplyStoredNames(true, true);
}

// Ignores a ruler that OnMeasureTail did not start, so measuring something else with the ruler
// does not count as a tail.
void CCometPhotometryDlg::OnRulerDone() {
  if (!m_tailMeasuring) return;
  m_tailMeasured = true;
  m_tailMeasuring = false;
  m_pView->SetButtonTitle(CometButton::kMeasureTail, "Reset Tail Measurement");
}

// atof gives 0 for empty or non-numeric text. An empty Earth distance thus becomes 0, which
// OnGenerateMeasurements then refuses.
void CCometPhotometryDlg::ReadFields() {
  CopyName(m_settings.cometName, m_pView->GetFieldText(CometField::kCometName));
  CopyName(m_settings.longName, m_pView->GetFieldText(CometField::kLongName));
  m_settings.deltaAU = std::atof(m_pView->GetFieldText(CometField::kDistEarth).c_str());
  m_settings.rAU = std::atof(m_pView->GetFieldText(CometField::kDistSun).c_str());
  m_settings.ignoreRadius = std::atof(m_pView->GetFieldText(CometField::kIgnoreRadius).c_str());
  m_settings.coefficient = std::atof(m_pView->GetFieldText(CometField::kCoefficient).c_str());
}

void CCometPhotometryDlg::GetEnteredNames(std::string* cometName, std::string* longName) const {
  *cometName = m_pView->GetFieldText(CometField::kCometName);
  *longName = m_pView->GetFieldText(CometField::kLongName);
}

void CCometPhotometryDlg::Save() { SaveCometPhotometrySettings(m_settings); }

// Takes the viewer's pixels into m_images as the comet or the star image. A comet image also needs
// catalogue settings, and without them, or without a viewer capture, the call ends with no
// message. Only a refusal by m_images itself is shown to the user.
bool CCometPhotometryDlg::Capture(bool comet) {
  CImgData* first = m_pHost->GetImage(0);
  if (comet) {
    const StarCatalog* catalog = m_pHost->GetStarCatalog();
    if (first == nullptr || catalog == nullptr || catalog->GetSettings(true) == nullptr) return false;
  }
  CometViewerCapture shot;
  if (!m_pHost->CaptureViewer(&shot)) return false;
  // Has to come before the capture, so that the size of the first image is known when the new
  // image is taken in.
  if (first) m_images.SetExpectedSize(first->GetWidth(), first->GetHeight());
  // Points into shot.pixels without owning them, so shot must stay in scope until the capture call
  // has returned.
  CapturedImage image{shot.pixels.data(), shot.width, shot.height, shot.exposure, shot.midTime, shot.imageCount};
  std::string error;
  const bool ok = comet ? m_images.CaptureCometImage(image, &error) : m_images.CaptureStarImage(image, &error);
  if (!ok) {
    ShowError(error);
    return false;
  }
  if (comet) {
    // Remembered only after a successful capture, so that CometBandCode looks up the band of the
    // frame the comet image came from.
    m_cometFrameIndex = shot.frameIndex;
    m_otherFrameIndex = shot.otherFrameIndex;
  }
  return true;
}

void CCometPhotometryDlg::OnApplyStarImage() {
  Capture(false);
  // The title follows what m_images holds, not whether this capture succeeded, so it stays true
  // after a refused capture.
  m_pView->SetButtonTitle(CometButton::kStarShow, m_images.HasStarImage() ? "View" : "[ None ]");
}

void CCometPhotometryDlg::OnApplyCometImage() {
  Capture(true);
  m_pView->SetButtonTitle(CometButton::kCometShow, m_images.HasCometImage() ? "View" : "[ None ]");
  // The comet capture can change whether the held image counts as star-subtracted, so the toggle's
  // title is worked out again here.
  m_pView->SetButtonTitle(CometButton::kRemoveStars,
                          m_images.StarsRemoved() ? "Revert Changes" : "Update Comet Image");
}

void CCometPhotometryDlg::OnShowStarImage() {
  if (m_images.HasStarImage()) m_pHost->ShowPixelsInViewer(m_images.StarPixels(), m_images.Width(), m_images.Height());
}

void CCometPhotometryDlg::OnShowCometImage() {
  if (m_images.HasCometImage())
    m_pHost->ShowPixelsInViewer(m_images.CometPixels(), m_images.Width(), m_images.Height());
}

// Keeps the origin as a sky position, not as a pixel. OriginPixel converts it through the first
// image each time a job is prepared, so scrolling the viewer afterwards does not move it.
void CCometPhotometryDlg::OnApplyOrigin() {
  double ra = 0, dec = 0;
  if (!m_pHost->GetViewerCenterRADec(&ra, &dec)) {
    ShowError("Image has not been plate solved.");
    return;
  }
  m_originRA = ra;
  m_originDec = dec;
  m_originSet = true;
  m_pView->SetButtonTitle(CometButton::kOriginShow, "Go To");
}

void CCometPhotometryDlg::OnShowOrigin() {
  if (m_originSet) m_pHost->GotoRADec(m_originRA, m_originDec);
}

// Both outputs are zeroed first, so without a first image the caller gets pixel 0, 0 rather than
// an undefined value.
bool CCometPhotometryDlg::OriginPixel(int* x, int* y) {
  *x = *y = 0;
  const CImgData* first = m_pHost->GetImage(0);
  return first && ComaOriginPixel(*first, m_originRA, m_originDec, x, y);
}

void CCometPhotometryDlg::OnApplyCometName() { ApplyStoredNames(true, false); }

void CCometPhotometryDlg::OnApplyLongName() { ApplyStoredNames(false, true); }

void CCometPhotometryDlg::OnApplyDistEarth() {
  CometObjectData data;
  if (!GetCometObjectData(true, &data)) return;
  m_settings.deltaAU = data.deltaAU;
  m_pView->SetFieldText(CometField::kDistEarth, FormatText("%.3f", m_settings.deltaAU));
}

void CCometPhotometryDlg::OnApplyDistSun() {
  CometObjectData data;
  if (!GetCometObjectData(true, &data)) return;
  m_settings.rAU = data.rAU;
  m_pView->SetFieldText(CometField::kDistSun, FormatText("%.3f", m_settings.rAU));
}

// The aperture texts are formatted from settings that include this distance, so the title and all
// three fields are rewritten after each edit.
void CCometPhotometryDlg::OnDistEarthEdited() {
  m_settings.deltaAU = std::atof(m_pView->GetFieldText(CometField::kDistEarth).c_str());
  RefreshApertures(true);
}

// Common ending of the display handlers; the setting must be changed before the call, since the
// boxes, the saved copy and the viewer are all brought up to date from m_settings.
void CCometPhotometryDlg::AfterDisplayChoice() {
  UpdateCheckBoxes();
  Save();
  RefreshApertures(true);
}

void CCometPhotometryDlg::OnUnits(int units) {
  m_settings.units = units;
  AfterDisplayChoice();
}

void CCometPhotometryDlg::OnChkDisplayAperture() {
  m_settings.displayAperture = m_settings.displayAperture ? 0 : 1;
  AfterDisplayChoice();
}

void CCometPhotometryDlg::OnChkDisplayText() {
  m_settings.displayText = m_settings.displayText ? 0 : 1;
  AfterDisplayChoice();
}

void CCometPhotometryDlg::OnChkLockAspect() {
  m_settings.lockAspect = m_settings.lockAspect ? 0 : 1;
  AfterDisplayChoice();
}

// Sets the value instead of flipping it, unlike the toggles above: radius and diameter are two
// boxes for one setting, so clicking the ticked one again must leave it ticked.
void CCometPhotometryDlg::OnChkDisplayRadius() {
  m_settings.showRadius = 1;
  AfterDisplayChoice();
}

void CCometPhotometryDlg::OnChkDisplayDiameter() {
  m_settings.showRadius = 0;
  AfterDisplayChoice();
}

// The index is not checked and must be 0 for coma, 1 for dead zone or 2 for sky annulus, the order
// SetSliderValue uses as well. With the aspect locked, ApplyLockAspect may change the other two
// values, and only those sliders are moved; the slider numbered which is expected to stand at
// value already.
void CCometPhotometryDlg::OnSlider(int which, double value) {
  double* fields[3] = {&m_settings.coma, &m_settings.deadZone, &m_settings.skyAnnulus};
  *fields[which] = value;
  ApplyLockAspect(&m_settings, which);
  if (m_settings.lockAspect)
    for (int i = 0; i < 3; ++i)
      if (i != which) m_pView->SetSliderValue(i, *fields[i]);
}

void CCometPhotometryDlg::OnSliderComa(double value) {
  OnSlider(0, value);
  RefreshApertures(true);
}

void CCometPhotometryDlg::OnSliderDeadZone(double value) {
  OnSlider(1, value);
  RefreshApertures(true);
}

void CCometPhotometryDlg::OnSliderSkyAnnulus(double value) {
  OnSlider(2, value);
  RefreshApertures(true);
}

// Converts the typed number from the chosen units to the slider scale, moves that slider, then
// lets OnSlider adjust the others. Typing in field 1 rewrites fields 0 and 2 only, and the final
// refresh passes false so that the typed text survives.
void CCometPhotometryDlg::OnApertureFieldEdited(int field) {
  if (field < 0 || field > 2) return;
  const CometField fields[3] = {CometField::kApertureInner, CometField::kApertureMiddle, CometField::kApertureSky};
  const double typed = std::atof(m_pView->GetFieldText(fields[field]).c_str());
  const double value = UnitsToSlider(m_settings, PixelScale(), typed);
  m_pView->SetSliderValue(field, value);
  OnSlider(field, value);
  UpdateApertureFields(field);
  RefreshApertures(false);
}

void CCometPhotometryDlg::OnComboScaleFactor(int index) {
  m_settings.scaleFactorIndex = index;
  Save();
  RefreshApertures(true);
}

void CCometPhotometryDlg::OnComboExtinction(int index) {
  m_settings.extinctionSeason = index;
  Save();
}

void CCometPhotometryDlg::OnComboExtWhen(int index) {
  m_settings.extinctionUse = index;
  Save();
}

// The choice takes effect at once but is not saved here; it is written with the next Save, for
// instance when a run starts.
void CCometPhotometryDlg::OnChkSkyAnnulus() {
  m_settings.skyMethod = 0;
  UpdateCheckBoxes();
}

void CCometPhotometryDlg::OnChkDrawnRegion() {
  m_settings.skyMethod = 1;
  UpdateCheckBoxes();
}

// The result goes only into the text field, rounded to a whole number, and the run reads it back
// from there. A sky of 1234.6 is shown as 1235, and 1235 is what the run uses. The user may also
// type over it.
void CCometPhotometryDlg::OnUpdateSky() {
  if (!m_images.HasCometImage()) {
    ShowError("Please set the comet image.");
    return;
  }
  DrawnRegion region;
  if (m_pHost->GetImage(0) == nullptr || !m_pHost->GetDrawnRegion(&region)) return;
  double sky = 0;
  if (!m_images.DrawnRegionSky(region, &sky)) {
    ShowError("Please specify a region.\r\n(Hold down Shift key while dragging cursor inside Image Viewer)");
    return;
  }
  m_pView->SetFieldText(CometField::kRegionSky, FormatText("%.0f", sky));
}

// One button with two roles. Without a finished measurement it starts the ruler, and OnRulerDone
// later marks the tail as measured; with one, it discards the measurement and clears the markers.
void CCometPhotometryDlg::OnMeasureTail() {
  if (!m_pHost->HasViewer()) return;
  if (!m_tailMeasured) {
    m_tailMeasuring = true;
    m_pHost->StartRuler();
    return;
  }
  m_tailMeasured = false;
  m_pView->SetButtonTitle(CometButton::kMeasureTail, "Measure Comet Tail...");
  m_pHost->ClearMarkers();
}

// Length is the pixel distance between the markers times arcseconds per pixel, divided by 60:
// markers at 100, 100 and 400, 500 are 500 pixels apart, which at 1.2 arcseconds per pixel is 10
// arcminutes. The angle runs from the first marker to the second and needs a plate solution. The
// length may already be filled in when the result is false, so callers must check the result.
bool CCometPhotometryDlg::MeasureTail(double* lengthArcmin, double* positionAngle) {
  *lengthArcmin = 0;
  *positionAngle = 0;
  const CImgData* first = m_pHost->GetImage(0);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!m_tailMeasured || first == nullptr || !m_pHost->GetMarkers(&x1, &y1, &x2, &y2)) return false;
  *lengthArcmin = std::hypot(x2 - x1, y2 - y1) * first->ComputePixelScale() / 60.0;
  double ra1 = 0, dec1 = 0, ra2 = 0, dec2 = 0;
  // Markers sit on pixel indexes; the plate solution counts the first pixel's centre as 1.
  if (!first->HasWCS() || !first->PixelCentreToSky(x1 + 0.5, y1 + 0.5, &ra1, &dec1) ||
      !first->PixelCentreToSky(x2 + 0.5, y2 + 0.5, &ra2, &dec2))
    return false;
  double speed = 0, pa = 0;
  SpeedAndPA(&speed, &pa, ra1, dec1, ra2, dec2, 100);
  // No real position angle exceeds 900, so such a value is treated as no result. A valid one is
  // rounded to the nearest whole number, 123.5 becoming 124.
  if (pa > 900) return false;
  *positionAngle = std::floor(pa + 0.5);
  return true;
}

// Uses the frame the comet image was captured from and falls back to the first image when that
// frame is unknown or no longer there. The result is -1 without catalogue settings or without an
// image.
int CCometPhotometryDlg::CometBandCode() const {
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  if (catalog == nullptr || catalog->GetSettings(false) == nullptr) return -1;
  const CImgData* frame = m_cometFrameIndex >= 0 ? m_pHost->GetImage(m_cometFrameIndex) : nullptr;
  if (frame == nullptr) frame = m_pHost->GetImage(0);
  return frame ? catalog->GetImageCatalogBandCode(frame->GetCatalogBand()) : -1;
}

// Measures from the current markers on each call, so the tail texts follow the markers without a
// cached value to keep in step.
CometTail CCometPhotometryDlg::Tail() {
  CometTail tail;
  tail.measured = MeasureTail(&tail.lengthArcmin, &tail.positionAngle);
  return tail;
}

// The array may be filled to its last byte without a terminator; strnlen stops at its end.
std::string CCometPhotometryDlg::GetObserverCode(const SETTINGS_COMET_ICQ& icq) const {
  return std::string(icq.observer, strnlen(icq.observer, sizeof icq.observer));
}

// The first argument says whether a catalogue is set. Without one, the catalogue code passed is 0
// and CometBandCode gives -1.
ICQRefAndMethod CCometPhotometryDlg::GetICQRefAndMethod() const {
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  const SETTINGS_STARCATALOG* settings = catalog ? catalog->GetSettings(false) : nullptr;
  return ::GetICQRefAndMethod(settings != nullptr, settings ? GetCatalogCode(*settings) : 0, CometBandCode());
}

// A missing image, header or CALSTAT keyword is passed on as a null pointer, which keeps it
// distinct from a keyword that is present but empty.
int CCometPhotometryDlg::GetCalibrationCode(const SETTINGS_COMET_ICQ& icq) const {
  const CImgData* first = m_pHost->GetImage(0);
  std::string calstat;
  const bool have = first && first->GetHeader() && first->GetHeader()->GetText("CALSTAT", &calstat);
  if (have) calstat = ParseFITSValue(calstat);
  return ::GetCalibrationCode(icq.calibration, have ? &calstat : nullptr);
}

std::string CCometPhotometryDlg::FormatMagError() const { return ::FormatMagError(m_magError); }

std::string CCometPhotometryDlg::FormatCompStarMag() const { return ::FormatCompStarMag(m_compStarMag); }

std::string CCometPhotometryDlg::FormatTailLength() { return ::FormatTailLength(Tail()); }

std::string CCometPhotometryDlg::GetTailLengthUnit() { return ::GetTailLengthUnit(Tail()); }

std::string CCometPhotometryDlg::FormatTailPA() { return ::FormatTailPA(Tail()); }

void CCometPhotometryDlg::OnUpdateICQSettings() { m_pHost->ShowICQSettings(); }

// Runs the toggle on a worker, and the same button later reverts it. The worker gets its own copy
// of the images plus the centre, radius and coefficient as they are now, so later edits in the
// window do not reach it. m_removingStars blocks a second start until OnStarsUpdated clears it.
void CCometPhotometryDlg::OnRemoveStars() {
  if (m_removingStars) {
    ShowError("Processing in progress; please wait.");
    return;
  }
  if (!m_images.HasCometImage()) {
    ShowError("Please set the comet image first.");
    return;
  }
  m_settings.ignoreRadius = std::atof(m_pView->GetFieldText(CometField::kIgnoreRadius).c_str());
  m_settings.coefficient = std::atof(m_pView->GetFieldText(CometField::kCoefficient).c_str());
  auto job = std::make_shared<RemovalJob>();
  job->images = m_images;
  OriginPixel(&job->centreX, &job->centreY);
  job->ignoreRadius = m_settings.ignoreRadius;
  job->coefficient = m_settings.coefficient;
  m_removalJob = job;
  m_removingStars = true;
  m_pView->EnableButtons(false);
  // The worker captures the job and this handle but not the window pointer, so it touches no
  // member directly; the result comes back through the message.
  const WndHandle self(this);
  platform::DispatchAsync([job, self] {
    job->images.ToggleStarRemoval(job->centreX, job->centreY, job->ignoreRadius, job->coefficient);
    self.Deliver(MessageEnvelope::Plain(MSG_CATALOG_LOADED, 0, 0), MessageDelivery::kPost);
  });
}

void CCometPhotometryDlg::OnStarsUpdated() {
  // Without a pending job the images stay as they are and only the controls are refreshed.
  if (m_removalJob) {
    m_images = std::move(m_removalJob->images);
    m_removalJob.reset();
  }
  m_removingStars = false;
  m_pView->SetButtonTitle(CometButton::kRemoveStars, m_images.StarsRemoved() ? "Revert Changes" : "Update Comet Image");
  OnShowCometImage();
  Save();
  m_pView->EnableButtons(true);
  m_pView->EnableButton(CometButton::kUpdateDrawnSky, true);
}

// Gathers on the main thread all that the worker needs, because controls and settings are not to
// be read from the worker. Images and star lists are copied, but the first image and the catalogue
// are passed as pointers and must stay alive until the run ends. A null result means the host gave
// no observation context, and the run then does not start.
std::shared_ptr<CCometPhotometryDlg::RunJob> CCometPhotometryDlg::PrepareRun() {
  CImgData* first = m_pHost->GetImage(0);
  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  auto job = std::make_shared<RunJob>();
  CometRunInputs& in = job->inputs;
  if (!m_pHost->GetObservationContext(&in.images.context)) return nullptr;
  // These three are set after GetObservationContext, which receives the whole context and could
  // otherwise overwrite them.
  in.images.context.reference = first;
  in.images.context.indexImage = first;
  in.images.context.catalog = catalog;
  job->images = m_images;
  if (catalog) job->photometric = catalog->GetPhotometricStars();
  job->activeCompStars = m_pHost->CopyActiveCompStars();
  // From here on the inputs point at the job's own copies, not at the window's members, so a new
  // capture during the run does not change the pixels being measured.
  in.images.photometric = &job->photometric;
  // An empty list is passed as null, so the run can tell that there are no active comparison
  // stars.
  in.images.activeCompStars = job->activeCompStars.empty() ? nullptr : &job->activeCompStars;
  in.images.starPixels = job->images.StarPixels();
  in.images.cometPixels = job->images.CometPixels();
  OriginPixel(&in.images.centreX, &in.images.centreY);

  const double p = PixelScale();
  const SETTINGS_STARCATALOG* catalogSettings = catalog ? catalog->GetSettings(false) : nullptr;
  const int band = CometBandCode();
  const double sunMag = GetSunMagnitude(band);

  GrowthCurveInputs& growth = in.growth;
  growth.settings = m_settings;
  growth.arcsecPerPixel = p;
  growth.cometAltitude = m_cometAltitude;
  growth.sunMagnitude = sunMag;
  // An empty field reads as 0. With the drawn-region method that case is refused before PrepareRun
  // is called.
  growth.typedSky = std::atof(m_pView->GetFieldText(CometField::kRegionSky).c_str());

  LoadCometICQSettings(&in.icq);
  ICQLineInputs& line = in.icqLine;
  line.cometName = m_settings.cometName;
  line.cometMidTime = m_images.CometMidTime();
  line.cometExposure = m_images.CometExposure();
  line.starExposure = m_images.StarExposure();
  line.imageCount = m_images.ImageCount();
  line.cometAltitude = m_cometAltitude;
  line.tail = Tail();
  line.refAndMethod = GetICQRefAndMethod();
  line.calibrationCode = GetCalibrationCode(in.icq);
  line.haveImage = first != nullptr;
  line.arcsecPerPixel = p;
  const OBSERVATORY_INFO& site = in.images.context.observatory;
  line.haveProfile = in.images.context.observatoryDefined;
  line.apertureMetres = site.telescope_aperture;
  double focalRatio = 0;
  int decimals = 0;
  // If the focal ratio cannot be parsed, the line keeps its default value instead of a made-up 0
  // from here.
  if (ParseFocalRatio(site, &focalRatio, &decimals)) line.focalRatio = focalRatio;
  line.siteName = site.name;
  line.observatoryCode = site.mpc_code;

  FocasReport& report = in.report;
  report.cometName = m_settings.cometName;
  report.longName = m_settings.longName;
  report.cometMidTime = m_images.CometMidTime();
  report.observatoryCode = site.mpc_code;
  report.catalogName = catalogSettings ? GetCatalogNameForCode(GetCatalogCode(*catalogSettings), 100) : "";
  report.bandText = GetBandCodeText(band, 100);
  report.sunMag = sunMag;
  report.imageCount = m_images.ImageCount();

  // The zero point and the comparison stars' magnitudes in the first image's catalogue band.
  const int firstBand = catalogSettings && first ? catalog->GetImageCatalogBandCode(first->GetCatalogBand()) : -1;
  const int centroidRadius = in.images.context.centroidRadius;
  // Captures pointers and numbers by value and not the window, so it can be called on the worker
  // after this method has returned. The scatter is computed but not passed on.
  in.computeZeroPoint = [first, catalog, firstBand, centroidRadius](double* zeroPoint, std::string* error) {
    double scatter = 0;
    return ComputeCatalogZeroPoint(first, catalog, firstBand, centroidRadius, zeroPoint, &scatter, error);
  };
  SampleBackgroundMedian(job->images.CometPixels(), job->images.Width(), job->images.Height(),
                         &in.backgroundMedian);
  // Uses the same band as the zero point above, so the two are on one magnitude scale even if the
  // comet image came from a frame in another band.
  in.compStarMagnitude = [firstBand](const COMP_STAR& star) {
    return StarCatalog::GetStarMagnitude(star.star, firstBand);
  };
  job->sink = m_pHost->GetGrowthCurveSink();
  return job;
}

// Checks run in order and the first failure ends the call with its message. ReadFields comes first
// so that they see what is typed now. Nothing is saved and no control is changed until all have
// passed and the job exists.
void CCometPhotometryDlg::OnGenerateMeasurements() {
  if (m_measuring) {
    ShowError("Processing in progress -- please wait.");
    return;
  }
  ReadFields();
  if (m_settings.deltaAU < 1e-7) {
    ShowError("Please specify a value for the Comet-Earth distance, in AU");
    return;
  }
  if (!m_images.HasStarImage()) {
    ShowError("Please set the star image.");
    return;
  }
  if (!m_images.HasCometImage()) {
    ShowError("Please set the comet image.");
    return;
  }
  if (!m_originSet) {
    ShowError("Please set the origin.");
    return;
  }
  // Only an empty field is refused; a typed 0 counts as a sky value. With the annulus method the
  // field is an output and may be empty.
  if (m_settings.skyMethod == 1 && m_pView->GetFieldText(CometField::kRegionSky).empty()) {
    ShowError("Please specify sky value for drawn region.");
    return;
  }
  std::shared_ptr<RunJob> job = PrepareRun();
  if (!job) return;
  Save();
  m_pView->EnableButtons(false);
  m_pView->SetButtonTitle(CometButton::kGenerate, "Please wait...");
  m_pHost->ShowResultsWindows();
  // The plot window opened just now takes the points.
  job->sink = m_pHost->GetGrowthCurveSink();
  // Kept so that OnResetView can find the outcome; the worker holds its own reference, so the job
  // lives until both have let go.
  m_runJob = job;
  m_measuring = true;
  const WndHandle self(this);
  platform::DispatchAsync([job, self] {
    job->outcome = RunCometPhotometry(job->inputs, job->sink.get());
    // The order matters: 0 stores the outcome and refreshes the results, while 2 releases the job
    // and unlocks the controls. Reversed, the outcome would be gone before it was stored.
    self.Deliver(MessageEnvelope::Plain(MSG_RESET_VIEW, 0, 0), MessageDelivery::kSend);
    self.Deliver(MessageEnvelope::Plain(MSG_RESET_VIEW, 2, 0), MessageDelivery::kPost);
  });
}

// Handles the two steps of a finished run. With 0 and no job pending, it only refreshes the
// results window; values other than 0 and 2 do nothing.
void CCometPhotometryDlg::OnResetView(int64_t wParam) {
  if (wParam == 0) {
    // The run's outcome comes back on the main thread before the results window reloads.
    if (m_runJob) {
      const CometRunOutcome& out = m_runJob->outcome;
      // If the check star step was not reached, the figures and rows of the previous run stay in
      // place instead of being replaced by unset ones.
      if (out.checkMeasured) {
        m_extinctionCode = out.growth.extinctionCode;
        m_magnitude = out.growth.magnitude;
        m_magError = out.growth.magError;
        m_comaDiameterArcmin = out.growth.comaDiameterArcmin;
        m_compStarMag = out.compStarMag;
        m_results = out.growth.rows;
        // Only the annulus method writes its sky back. With a drawn region the field holds the
        // input the run used and must not be replaced.
        if (m_settings.skyMethod == 0 && !out.growth.skyFailed)
          m_pView->SetFieldText(CometField::kRegionSky, FormatText("%.0f", out.growth.skyLevel));
      }
    }
    m_pHost->RefreshFocasResults();
    return;
  }
  if (wParam != 2) return;
  // Taking the job out empties m_runJob and keeps the outcome alive in this call, so its messages
  // can still be read even if a new run stores another job while a message box is open.
  std::shared_ptr<RunJob> job = std::move(m_runJob);
  m_measuring = false;
  m_pHost->RedrawGrowthCurvePlot();
  m_pView->EnableButtons(true);
  m_pView->EnableButton(CometButton::kUpdateDrawnSky, true);
  m_pView->SetButtonTitle(CometButton::kGenerate, "Generate Measurements");
  if (!job) return;
  // Shown last, after the buttons are back and the busy flag is cleared, so an open message box
  // does not leave the window locked.
  for (const std::string& message : job->outcome.messages) ShowError(message);
  if (!job->outcome.zeroPointWarning.empty())
    MessageBox("Warning -- MZERO", job->outcome.zeroPointWarning.c_str(), MessageBoxStyle::kCritical);
}
