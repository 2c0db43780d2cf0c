// The marker window's logic.
#include "viewer/marker_dlg.h"

#include <cmath>
#include <cstdlib>

#include "astrometry/star_catalog.h"
#include "core/astro_math.h"
#include "core/date_texts.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "core/sky_motion.h"
#include "core/time_utils.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Turns the viewer's two markers into the texts of the marker window, from positions and dates to
// distance, motion and a predicted position. Refresh rebuilds them and sets the prediction back to
// zero hours. The slider, the hours field and the date fields each turn their input into hours
// after marker 2 and meet in SetPredictionHours, which renews the dependent texts and notifies the
// window. The markers belong to the viewer and are looked up through the host on each call.
constexpr const char* kNotDefined = "<not defined>\r\n";
constexpr const char* kDateNotSet = "<NotSet>";

// The UTC calendar of t with the day's fraction: day + hour/24 + minute/1440 + seconds/86400.
void DecimalCalendar(double t, int* year, int* month, double* day) {
  // The whole seconds go through the calendar and the rest is added back to the day: 18:36:00 on
  // the 12th gives 12 + 0.75 + 0.025 = 12.775.
  const int64_t whole = FloorUnixSeconds(t);
  int d = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(whole, year, month, &d, &hour, &minute, &second);
  *day = d + hour / 24.0 + minute / 1440.0 + (second + (t - static_cast<double>(whole))) / 86400.0;
}

// Half of kMarkerPredictionRange gives half of kMarkerSliderMax, with fractions cut toward zero.
// Hours outside the range give a value outside the slider's scale.
int SliderForHours(double hours) { return static_cast<int>(hours / kMarkerPredictionRange * kMarkerSliderMax); }

}  // namespace

// Both markers have to be set, since two empty records could have equal indexes too.
bool MarkersOnSameRange(const USER_MARKER& a, const USER_MARKER& b) {
  return a.set && b.set && a.firstImage == b.firstImage && a.lastImage == b.lastImage;
}

// Two markers on the same frames would have equal times and so no motion. They are treated as the
// two ends of a trail: with exposures of 60 seconds the offsets are -30 and +30, which puts the
// markers one exposure apart. On different frames both offsets stay 0.
void MarkerTimeOffsets(const USER_MARKER& a, const USER_MARKER& b, double* o1, double* o2) {
  *o1 = *o2 = 0;
  if (!MarkersOnSameRange(a, b)) return;
  const double e = (a.firstExposure + a.lastExposure) / 2;
  *o1 = -e / 2;
  *o2 = e / 2;
}

// The offset moves both starts alike and leaves the exposures alone, so the pair is shifted as a
// whole.
double MarkerTime(const MID_EXPOSURE_RULE& rule, const USER_MARKER& m, double offset) {
  double t = 0;
  MidTimeOfPair(rule, &t, m.firstStart + offset, m.lastStart + offset, m.firstExposure, m.lastExposure);
  return t;
}

// Continues the line from a through b; hours count from marker b, and negative ones go back toward
// a. If either marker is not set it returns false with the position at 0, 0.
bool PredictMarkerPosition(const MID_EXPOSURE_RULE& rule, const USER_MARKER& a, const USER_MARKER& b, double* x,
                           double* y, double hours) {
  *x = 0;
  *y = 0;
  if (!a.set || !b.set) return false;
  double o1 = 0, o2 = 0;
  MarkerTimeOffsets(a, b, &o1, &o2);
  // Taken without its sign, so positive hours lead onward from a to b whichever marker is earlier.
  const double t = std::fabs(MarkerTime(rule, b, o2) - MarkerTime(rule, a, o1));
  auto axis = [&](double from, double to) {
    const double d = to - from;
    // Going from 100 to 110 in 1800 seconds, one hour ahead gives 110 + 3600 * 10 / 1800 = 130. A
    // t of 0 has no speed to extend, so the result stays at marker b.
    return d == 0 || t == 0 ? to : to + hours * 3600 * d / t;
  };
  *x = axis(a.x, b.x);
  *y = axis(a.y, b.y);
  return true;
}

CMarkerDlg::CMarkerDlg(MarkerHost* host, MarkerWindow* window) : m_pHost(host), m_pWindow(window) {}

CImgViewerDlg* CMarkerDlg::Viewer() const { return m_pHost ? m_pHost->GetImgViewer() : nullptr; }

// True also proves that Viewer() is not null; the text methods rely on this when they use it
// without another test.
bool CMarkerDlg::HasImage() const {
  CImgViewerDlg* viewer = Viewer();
  return viewer && viewer->GetHost().GetImage(0) != nullptr;
}

MID_EXPOSURE_RULE CMarkerDlg::Rule() const {
  CImgViewerDlg* viewer = Viewer();
  return viewer ? viewer->GetHost().GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

// Needs a viewer, so callers check first. The text ends in a line break in both cases, so that
// further lines can be appended directly.
std::string CMarkerDlg::SkyLines(double x, double y) const {
  double ra = 0, dec = 0;
  if (!Viewer()->PixelToRADec(&ra, &dec, x, y)) return "RA=[ no wcs ]\r\nDE=[ no wcs ]\r\n";
  char raText[kRADecTextSize], decText[kRADecTextSize];
  FormatRADec(raText, true, false, false, false, ra);
  FormatRADec(decText, false, false, false, false, dec);
  return FormatText("RA= %s\r\nDE=%s\r\n", raText, decText);
}

void CMarkerDlg::Refresh() {
  UpdateMarkerText(1);
  UpdateMarkerText(2);
  UpdateMidpoint();
  UpdateDistance();
  UpdateElapsed();
  UpdateMotion();
  m_iSlider = 0;
  // Comes last, because the update methods above do not notify the window; this call does so once
  // for all of them.
  SetPredictionHours(true, true, 0);
}

void CMarkerDlg::UpdateMarkerText(int which) {
  if (!HasImage()) return;
  const USER_MARKER& a = Viewer()->GetMarker(1);
  const USER_MARKER& b = Viewer()->GetMarker(2);
  const USER_MARKER& m = which == 2 ? b : a;
  std::string& text = m_texts[static_cast<int>(which == 2 ? MarkerText::kMarker2 : MarkerText::kMarker1)];
  if (!m.set) {
    text = "<not set>\r\n";
    return;
  }
  double o1 = 0, o2 = 0;
  // Both markers are needed even for the text of one, because the offset depends on whether they
  // share their frames.
  MarkerTimeOffsets(a, b, &o1, &o2);
  const double o = which == 2 ? o2 : o1;
  char date[kDateTextSize] = "";
  FormatMPCDate(Rule(), date, m.firstStart + o, m.lastStart + o, m.firstExposure, m.lastExposure);
  text = FormatText("XY=(%.2f, %.2f)\r\n", m.x, m.y) + SkyLines(m.x, m.y) + FormatText("DATE=%s\r\n", date);
}

// On success the pair points at the viewer's own markers, so it is meant for use within the
// calling method only. On failure the section's text is already set, and the caller just returns.
// The viewer has to exist.
bool CMarkerDlg::BothMarkers(MarkerText which, MarkerPairTimes* pair) {
  const USER_MARKER& a = Viewer()->GetMarker(1);
  const USER_MARKER& b = Viewer()->GetMarker(2);
  if (!a.set || !b.set) {
    m_texts[static_cast<int>(which)] = kNotDefined;
    return false;
  }
  const MID_EXPOSURE_RULE rule = Rule();
  double o1 = 0, o2 = 0;
  MarkerTimeOffsets(a, b, &o1, &o2);
  *pair = MarkerPairTimes{&a, &b, MarkerTime(rule, a, o1), MarkerTime(rule, b, o2)};
  return true;
}

void CMarkerDlg::UpdateMidpoint() {
  MarkerPairTimes pair;
  if (!HasImage() || !BothMarkers(MarkerText::kMidpoint, &pair)) return;
  const USER_MARKER& a = *pair.a;
  const USER_MARKER& b = *pair.b;
  std::string& text = m_texts[static_cast<int>(MarkerText::kMidpoint)];
  const MID_EXPOSURE_RULE rule = Rule();
  const double t = (pair.t1 + pair.t2) / 2;
  int year = 0, month = 0;
  double day = 0;
  DecimalCalendar(t, &year, &month, &day);
  std::string date;
  // Precision 0 prints the day with five decimals, so 5.25 becomes "05.25000"; 1 and 2 print six.
  // Any other value leaves the date empty.
  if (rule.date_obs_precision == 0) {
    date = FormatText("%i %02i %08.5f ", year, month, day);
  } else if (rule.date_obs_precision == 1 || rule.date_obs_precision == 2) {
    date = FormatText("%i %02i %09.6f", year, month, day);
  }
  const double x = (a.x + b.x) / 2, y = (a.y + b.y) / 2;
  text = FormatText("XY=(%.2f, %.2f)\r\n", x, y) + SkyLines(x, y) + "DATE=" + date + "\r\n";
}

void CMarkerDlg::UpdateDistance() {
  MarkerPairTimes pair;
  if (!HasImage() || !BothMarkers(MarkerText::kDistance, &pair)) return;
  const USER_MARKER& a = *pair.a;
  const USER_MARKER& b = *pair.b;
  std::string& text = m_texts[static_cast<int>(MarkerText::kDistance)];
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double pixels = std::sqrt(dx * dx + dy * dy);
  text = FormatText("Pixels=%.2f\r\ndX=%.2f\r\ndY=%.2f\r\n", pixels, dx, dy);
  double ra1 = 0, dec1 = 0, ra2 = 0, dec2 = 0;
  if (Viewer()->PixelToRADec(&ra1, &dec1, a.x, a.y) && Viewer()->PixelToRADec(&ra2, &dec2, b.x, b.y)) {
    // Markers on the same pixel are given exactly 0 without the spherical formula. dRA is the
    // plain difference of the coordinates, not scaled by declination.
    const double arcsec = pixels == 0 ? 0 : AngularSeparation(ra1, dec1, ra2, dec2);
    text += FormatText("Arcseconds=%.2f\r\ndRA=%.2f\r\ndDE=%.2f\r\n", arcsec, (ra2 - ra1) * 3600, (dec2 - dec1) * 3600);
  } else {
    text += "Arcseconds=[ no wcs ]\r\ndRA=[ no wcs ]\r\ndDE=[ no wcs ]\r\n";
  }
}

void CMarkerDlg::UpdateElapsed() {
  MarkerPairTimes pair;
  // Asks only for a viewer, since times need neither an image nor a plate solution.
  if (!Viewer() || !BothMarkers(MarkerText::kElapsed, &pair)) return;
  std::string& text = m_texts[static_cast<int>(MarkerText::kElapsed)];
  const double t = std::fabs(pair.t2 - pair.t1);
  // 3725.5 seconds split into 1 hour, 2 minutes and 5.5 seconds, shown as 01:02:05.50.
  const int h = static_cast<int>(t / 3600);
  const int m = static_cast<int>((t - 3600.0 * h) / 60);
  const double s = t - 3600.0 * h - 60.0 * m;
  text = FormatText("HH:MM:SS=\r\n%02i:%02i:%05.2f\r\n\r\n", h, m, s) +
         FormatText("  Total Hours=%.2f\r\nTotal Minutes=%.2f\r\nTotal Seconds=%.2f\r\n", t / 3600, t / 60, t);
}

void CMarkerDlg::UpdateMotion() {
  MarkerPairTimes pair;
  if (!HasImage() || !BothMarkers(MarkerText::kMotion, &pair)) return;
  const USER_MARKER& a = *pair.a;
  const USER_MARKER& b = *pair.b;
  std::string& text = m_texts[static_cast<int>(MarkerText::kMotion)];
  // Since the time has no sign, the sign of seconds per pixel gives the direction: 300 seconds
  // over -10 pixels shows -30.000.
  const double t = std::fabs(pair.t2 - pair.t1);
  const double dx = b.x - a.x, dy = b.y - a.y;
  text = dx != 0 ? FormatText("Sec/Pixel(X)=%.3f\r\n", t / dx) : std::string("Sec/Pixel(X)=None\r\n");
  text += dy != 0 ? FormatText("Sec/Pixel(Y)=%.3f\r\n", t / dy) : std::string("Sec/Pixel(Y)=None\r\n");
  double ra1 = 0, dec1 = 0, ra2 = 0, dec2 = 0;
  if (Viewer()->PixelToRADec(&ra1, &dec1, a.x, a.y) && Viewer()->PixelToRADec(&ra2, &dec2, b.x, b.y)) {
    double speed = 0, pa = 0;
    // Without elapsed time there is no speed, so both values stay 0.
    if (t != 0) SpeedAndPA(&speed, &pa, ra1, dec1, ra2, dec2, t);
    text += FormatText("Speed=%.2f \"/min\r\n   PA=%.2f deg\r\n", speed, pa);
  } else {
    text += "Speed=[ no wcs ]\r\n   PA=[ no wcs ]\r\n";
  }
}

bool CMarkerDlg::PredictPosition(const USER_MARKER& a, const USER_MARKER& b, double* x, double* y,
                                 double hours) const {
  return PredictMarkerPosition(Rule(), a, b, x, y, hours);
}

// The flags keep a field the user is typing in from being overwritten. The hours are stored first,
// because the date and the prediction are both computed from m_dPredictionHours.
void CMarkerDlg::SetPredictionHours(bool updateHoursText, bool updateDate, double hours) {
  m_dPredictionHours = hours;
  if (updateHoursText) m_hoursText = FormatText("%.2f", hours);
  if (updateDate) UpdateDateTexts();
  UpdatePredictionText();
  Changed();
}

void CMarkerDlg::UpdateDateTexts() {
  CImgViewerDlg* viewer = Viewer();
  const USER_MARKER* b = viewer ? &viewer->GetMarker(2) : nullptr;
  if (!b || !b->set) {
    m_yearText = m_monthText = m_dayText = kDateNotSet;
    return;
  }
  int year = 0, month = 0;
  double day = 0;
  // Uses marker 2 without the trail offset. OnDateTyped subtracts the same time, so hours turned
  // into a date and back agree.
  DecimalCalendar(MarkerTime(Rule(), *b, 0) + m_dPredictionHours * 3600, &year, &month, &day);
  m_yearText = FormatText("%i", year);
  m_monthText = FormatText("%i", month);
  m_dayText = FormatText("%.3f", day);
}

void CMarkerDlg::UpdatePredictionText() {
  if (!HasImage()) return;
  const USER_MARKER& a = Viewer()->GetMarker(1);
  const USER_MARKER& b = Viewer()->GetMarker(2);
  std::string& text = m_texts[static_cast<int>(MarkerText::kPrediction)];
  if (!a.set) {
    text = "Marker 1 not defined.";
  } else if (!b.set) {
    text = "Marker 2 not defined.";
  } else {
    double x = 0, y = 0;
    PredictPosition(a, b, &x, &y, m_dPredictionHours);
    text = FormatText("XY=(%.2f, %.2f)\r\n", x, y) + SkyLines(x, y);
  }
}

void CMarkerDlg::Changed() {
  if (m_pWindow) m_pWindow->MarkerTextsChanged();
}

void CMarkerDlg::OnSlider(int value) {
  m_iSlider = value;
  // The cast prevents an integer division, which would give 0 for every position below the
  // maximum.
  SetPredictionHours(true, true, value / static_cast<double>(kMarkerSliderMax) * m_dPredictionRange);
  if (CImgViewerDlg* viewer = Viewer()) viewer->Refresh();
}

void CMarkerDlg::OnHoursTyped(const std::string& text) {
  // Text that does not start with a number gives 0, which puts the prediction on marker 2 itself.
  const double hours = std::atof(text.c_str());
  m_hoursText = text;
  m_iSlider = SliderForHours(hours);
  SetPredictionHours(false, true, hours);
  if (CImgViewerDlg* viewer = Viewer()) viewer->Refresh();
}

void CMarkerDlg::OnDateTyped(const std::string& year, const std::string& month, const std::string& day) {
  CImgViewerDlg* viewer = Viewer();
  if (!viewer || !viewer->GetMarker(2).set) return;
  double jd = 0, t = 0;
  DecimalDayToJD(std::atoi(year.c_str()), std::atoi(month.c_str()), &jd, std::atof(day.c_str()));
  JDToUnixTime(&t, jd);
  // With marker 2 at day 12.5, a typed day of 13.0 in the same month gives 12 hours.
  const double hours = (t - MarkerTime(Rule(), viewer->GetMarker(2), 0)) / 3600;
  m_yearText = year;
  m_monthText = month;
  m_dayText = day;
  m_iSlider = SliderForHours(hours);
  SetPredictionHours(true, false, hours);
  viewer->Refresh();
}

void CMarkerDlg::GotoMarker(int which) {
  CImgViewerDlg* viewer = Viewer();
  if (!viewer) return;
  const USER_MARKER& m = viewer->GetMarker(which);
  if (!m.set) return;
  // The second argument is a count: frames 3 to 7 are 5 images.
  viewer->GetHost().SelectImageRange(m.firstImage, m.lastImage - m.firstImage + 1);
  viewer->CenterOnXY(static_cast<int>(m.x), static_cast<int>(m.y));
}

void CMarkerDlg::GotoMidpoint() {
  CImgViewerDlg* viewer = Viewer();
  if (!viewer) return;
  const USER_MARKER& a = viewer->GetMarker(1);
  const USER_MARKER& b = viewer->GetMarker(2);
  if (!a.set || !b.set) return;
  viewer->CenterOnXY(static_cast<int>((a.x + b.x) / 2), static_cast<int>((a.y + b.y) / 2));
}

void CMarkerDlg::EditMarker(int which) {
  CImgViewerDlg* viewer = Viewer();
  if (!viewer) return;
  // Points into the viewer's own marker and is kept after this call, so it is valid only as long
  // as the viewer lives.
  m_pEditedMarker = &viewer->GetMarker(which);
  viewer->FollowMarker(which);
}

void CMarkerDlg::ResetMarker(int which) {
  CImgViewerDlg* viewer = Viewer();
  if (!viewer) return;
  // ClearMarker refreshes the marker window and the view itself, so nothing more is needed here.
  viewer->ClearMarker(which);
}

void CMarkerDlg::ShowSettings() {
  if (CImgViewerDlg* viewer = Viewer()) viewer->ShowMarkerSettings(true);
}

// Makes three observations from one trail: at marker 1, halfway and at marker 2. All conditions
// are checked before the first one is made, so a failed check leaves none behind.
void CMarkerDlg::CreateThreeObservations() {
  CImgViewerDlg* viewer = Viewer();
  if (!viewer) return;
  const USER_MARKER& a = viewer->GetMarker(1);
  const USER_MARKER& b = viewer->GetMarker(2);
  if (!a.set || !b.set) {
    MessageBox("Error", "Marker 1 and 2 must be set in order to generate 3 observations", MessageBoxStyle::kCritical);
    return;
  }
  if (!MarkersOnSameRange(a, b)) {
    MessageBox("Error", "Marker 1 and 2 must be defined on the same image or stack", MessageBoxStyle::kCritical);
    return;
  }
  const StarCatalog* catalog = viewer->GetHost().GetStarCatalog();
  if (!catalog || !catalog->HasStars()) {
    MessageBox("Error", "Star catalog not loaded.", MessageBoxStyle::kCritical);
    return;
  }
  // Copies: the measurement may move the markers.
  const USER_MARKER first = a, second = b;
  // Each observation is taken at the view centre, so every CenterOn has to come right before its
  // call. The second argument is 1 for marker 1, 0 for the middle and 2 for marker 2.
  viewer->CenterOn(false, nullptr, nullptr, static_cast<int>(first.x), static_cast<int>(first.y));
  viewer->CreateObservationAtCenter(nullptr, 1, nullptr, nullptr);
  viewer->CenterOn(false, nullptr, nullptr, static_cast<int>((first.x + second.x) / 2),
                   static_cast<int>((first.y + second.y) / 2));
  viewer->CreateObservationAtCenter(nullptr, 0, nullptr, nullptr);
  viewer->CenterOn(false, nullptr, nullptr, static_cast<int>(second.x), static_cast<int>(second.y));
  viewer->CreateObservationAtCenter(nullptr, 2, nullptr, nullptr);
}
