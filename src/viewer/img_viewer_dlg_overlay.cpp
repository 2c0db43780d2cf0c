// What the viewer puts into its observation overlay: the observer block and the orientation of
// north on the screen.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "core/observatory_profiles.h"
#include "core/telescope_text.h"
#include "image/img_data.h"
#include "reports/obs_persons_involved.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Fills the two records held by m_pObsOverlay: the observer block, from the report's persons, the
// active observatory and the first image's plate solution, and the orientation, from the same
// solution plus the view's flips and rotation. UpdateObserverInfo stores the plate scale in the
// observer block and ComputeViewFieldSize reads it back from there, so the scale has to be in
// place first. PrepareObsOverlay renews only the orientation and the field size and reuses the
// stored scale.
constexpr const char* kOverlayNoValue = "-----";
constexpr size_t kOverlayNameLength = 34;

// Going through "%s" keeps a percent sign in a name from being read as a format. A text longer
// than size - 1 is cut and still terminated.
void CopyOverlayText(char* out, size_t size, const std::string& text) {
  std::snprintf(out, size, "%s", text.c_str());
}

// The first line of a names block, at most 34 characters.
std::string FirstNamesLine(const char* names) {
  std::string line(names);
  const size_t end = line.find_first_of("\r\n");
  if (end != std::string::npos) line.resize(end);
  if (line.size() > kOverlayNameLength) line.resize(kOverlayNameLength);
  return line;
}

}  // namespace

void CImgViewerDlg::ComputeViewFieldSize() {
  OBS_OVERLAY_OBSERVER& o = m_pObsOverlay->GetObserverInfo();
  // Zoom 32 is one to one. At 1.5 arcseconds per pixel and zoom 64, a 1000-pixel bitmap would span
  // 1000 * 1.5 / 2 / 60 = 12.5 arcminutes.
  const double magnification = m_settings.zoom / 32.0;
  if (magnification <= 0) return;
  o.fieldWidth = o.arcsecPerPixel * kMainBitmapSize / magnification / 60.0;
  o.fieldHeight = o.arcsecPerPixel * kMainBitmapSize / magnification / 60.0;
}

void CImgViewerDlg::UpdateObserverInfo() {
  OBS_OVERLAY_OBSERVER& o = m_pObsOverlay->GetObserverInfo();
  OBS_PERSONS_INVOLVED persons;
  InitReportParameters(persons);
  ReadReportParameters(persons);
  persons.TerminateTexts();
  CopyOverlayText(o.observer, sizeof o.observer, FirstNamesLine(persons.observers));
  CopyOverlayText(o.measurer, sizeof o.measurer, FirstNamesLine(persons.measurers));
  std::string code;
  GetActiveObservatoryCode(code);
  CopyOverlayText(o.stationCode, sizeof o.stationCode, code);
  OBSERVATORY_INFO observatory;
  LoadActiveObservatory(observatory, true);
  CopyOverlayText(o.telescope, sizeof o.telescope, FormatTelescopeText(observatory));

  CImgData* first = FirstImage();
  const bool solved = first != nullptr && first->HasWCS();
  // Zero stands for "no plate solution" and makes ComputeViewFieldSize give a field of zero.
  o.arcsecPerPixel = solved ? first->ComputePixelScale() : 0;
  // The placeholders go in first, so the camera text keeps its dashes when ComputeFieldSize fails
  // on a solved image.
  CopyOverlayText(o.plateScale, sizeof o.plateScale, kOverlayNoValue);
  CopyOverlayText(o.camera, sizeof o.camera, kOverlayNoValue);
  CopyOverlayText(o.orientation, sizeof o.orientation, kOverlayNoValue);
  if (solved) {
    std::snprintf(o.plateScale, sizeof o.plateScale, "%.2f\"/px", o.arcsecPerPixel);
    double width = 0, height = 0, diagonal = 0;
    if (first->ComputeFieldSize(&width, &height, &diagonal))
      std::snprintf(o.camera, sizeof o.camera, "%.1f x %.1f arcmin", width, height);
    double rotation = 0;
    bool mirrored = false, northern = false;
    first->ComputeRotation(&rotation, &mirrored, &northern);
    std::snprintf(o.orientation, sizeof o.orientation, "[%.1f deg|ccd_flip=%i|img_flip_horz=%i|img_flip_vert=%i]",
                  rotation, mirrored ? 1 : 0, m_transform.flipHorizontal != 0 ? 1 : 0,
                  m_transform.flipVertical != 0 ? 1 : 0);
  }
  ComputeViewFieldSize();
}

void CImgViewerDlg::GetOverlayOrientation() {
  OBS_OVERLAY_ORIENTATION& o = m_pObsOverlay->GetOrientation();
  o = OBS_OVERLAY_ORIENTATION{};
  CImgData* first = FirstImage();
  if (!first || !first->HasWCS()) return;
  double rotation = 0;
  bool mirrored = false, northern = false;
  first->ComputeRotation(&rotation, &mirrored, &northern);
  o.available = 1;
  o.mirrored = mirrored ? 1 : 0;
  o.rotation = rotation;
  o.flipHorizontal = m_transform.flipHorizontal != 0 ? 1 : 0;
  o.flipVertical = m_transform.flipVertical != 0 ? 1 : 0;
  // A rotation of 10 degrees gives 170 when mirrored and -170 when not. The flips are only
  // recorded above, not worked into this angle.
  const double degrees = mirrored ? -(rotation - 180.0) : -(180.0 - rotation);
  o.northAngle = degrees * std::numbers::pi / 180.0;
  const VIEW_ORIENTATION view = GetOrientation();
  // Added after the conversion, so the view's angle has to be in radians.
  if (view.rotate) o.northAngle += view.angle;
}

void CImgViewerDlg::PrepareObsOverlay() {
  GetOverlayOrientation();
  ComputeViewFieldSize();
}
