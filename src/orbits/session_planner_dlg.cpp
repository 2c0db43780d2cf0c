// The session planner's logic.
#include "orbits/session_planner_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>

#include "core/little_endian.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "image/ephemeris_result_file.h"
#include "image/jpl_ephemeris_reply.h"
#include "orbits/planner_dates.h"

namespace {

constexpr uint32_t kPlannerMaxBlocks = 9999;
constexpr uint32_t kPlannerMaxBlockSize = 104857600;

CSessionPlannerDlg* g_activeSessionPlanner = nullptr;

std::time_t PlannerSystemClock() { return std::time(nullptr); }

void PlannerFieldError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

std::string PlannerRADecText(bool isRA, double value) {
  char buf[kRADecTextSize];
  FormatRADec(buf, isRA, false, false, false, value);
  return buf;
}

LINE_EPHEMERIS PlannerZeroRow() {
  LINE_EPHEMERIS row{};
  row.pixelX = -1;
  row.pixelY = -1;
  row.inImage = EPH_IN_IMAGE_NO_WCS;
  return row;
}

}  // namespace

bool ReadPlannerEphemerisFile(const std::string& path, std::vector<LINE_EPHEMERIS>* rows) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ByteReader reader(bytes);
  uint32_t version = 0, kind = 0, count = 0, largest = 0;
  if (!reader.Read(version) || !reader.Read(kind) || !reader.Read(count) || !reader.Read(largest)) return false;
  if (version != kEphemerisFileVersion || kind != kEphemerisKindPlanner) return false;
  if (count < 1 || count > kPlannerMaxBlocks || largest < 1 || largest > kPlannerMaxBlockSize) return false;
  std::vector<LINE_EPHEMERIS> lines;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    if (!reader.Read(length)) return false;
    // A block longer than declared or than the rest of the file ends the read with nothing loaded.
    if (length > largest || length > reader.Remaining()) return false;
    const std::span<const uint8_t> block(bytes.data() + reader.Position(), length);
    if (!UnpackEphemerisBlock(block, lines, nullptr, 0, 0)) return false;
    reader.Skip(length);
  }
  *rows = std::move(lines);
  return true;
}

void MeanRADec(const std::vector<std::pair<double, double>>& points, double* ra, double* dec) {
  constexpr double kRad = std::numbers::pi / 180.0;
  double x = 0, y = 0, z = 0;
  for (const auto& [r, d] : points) {
    x += std::cos(d * kRad) * std::cos(r * kRad);
    y += std::cos(d * kRad) * std::sin(r * kRad);
    z += std::sin(d * kRad);
  }
  double meanRA = std::atan2(y, x) / kRad;
  if (meanRA < 0) meanRA += 360.0;
  if (meanRA >= 360.0) meanRA -= 360.0;
  *ra = meanRA;
  *dec = std::atan2(z, std::hypot(x, y)) / kRad;
}

CSessionPlannerDlg::CSessionPlannerDlg(SessionPlannerView* view, SessionPlannerHost* host)
    : m_pView(view), m_pHost(host), m_settings(SessionPlannerDefaults(std::time(nullptr))), m_clock(PlannerSystemClock) {
  g_activeSessionPlanner = this;
}

CSessionPlannerDlg::~CSessionPlannerDlg() {
  if (g_activeSessionPlanner == this) g_activeSessionPlanner = nullptr;
}

CSessionPlannerDlg* CSessionPlannerDlg::Active() { return g_activeSessionPlanner; }

void CSessionPlannerDlg::HandleMessage(int code, int64_t, int64_t) {
  if (code == MSG_EPHEMERIS_READY) LoadEphemeris(GetOnlineFindOrbResultPath(), kPlannerSourceOrbitFit, nullptr);
}

void CSessionPlannerDlg::Init() {
  m_settings = LoadSessionPlannerSettings();
  m_pView->SetFieldText(PlannerField::kStart, m_settings.start);
  m_pView->SetFieldText(PlannerField::kStop, m_settings.stop);
  m_pView->SetFieldText(PlannerField::kHourOffset, std::to_string(m_settings.hourOffset));
  const std::pair<PlannerField, double> bounds[] = {
      {PlannerField::kMinMoonAlt, m_settings.minMoonAlt}, {PlannerField::kMaxMoonAlt, m_settings.maxMoonAlt},
      {PlannerField::kMinSunAlt, m_settings.minSunAlt},   {PlannerField::kMaxSunAlt, m_settings.maxSunAlt},
      {PlannerField::kMinTgtAlt, m_settings.minTgtAlt},   {PlannerField::kMaxTgtAlt, m_settings.maxTgtAlt}};
  for (const auto& [field, value] : bounds) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.1f", value);
    m_pView->SetFieldText(field, buf);
  }
  m_pView->ShowSettingsState(m_settings);
  Refresh();
}

void CSessionPlannerDlg::LoadEphemeris(const std::string& path, int kind, const PlannerSatPositions* positions) {
  m_magTitle = "Mag";
  m_rows.clear();
  std::vector<LINE_EPHEMERIS> rows;
  if (!path.empty()) {
    if (kind == kPlannerSourceHorizons) {
      const JPL_REPLY_OPTIONS options = m_pHost != nullptr ? m_pHost->ReplyOptions() : JPL_REPLY_OPTIONS{};
      if (options.tleMode) m_magTitle = "Vis";
      if (!ReadJplEphemerisReply(path, options, nullptr, 0, 0, rows)) rows.clear();
    } else if (kind == kPlannerSourceOrbitFit) {
      ReadPlannerEphemerisFile(path, &rows);
    }
  } else if (positions != nullptr) {
    LoadSatellitePositions(*positions, rows);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  m_rows = std::move(rows);
  Refresh();
  m_pView->BringToFront();
}

void CSessionPlannerDlg::LoadSatellitePositions(const PlannerSatPositions& positions,
                                                std::vector<LINE_EPHEMERIS>& rows) {
  m_magTitle = "Vis";
  const double target = static_cast<double>(m_clock()) + 60.0;
  bool found = false;
  LINE_EPHEMERIS best{};
  for (const auto& set : positions.sets) {
    const size_t n = std::min(set.times.size(), set.positions.size());
    for (size_t i = 0; i < n; ++i) {
      const ARTSAT_EPH_POINT& p = set.positions[i];
      LINE_EPHEMERIS row = PlannerZeroRow();
      row.time = set.times[i];
      row.ra = p.ra;
      row.dec = p.dec;
      row.elevation = p.altitude;
      row.azimuth = p.azimuth;
      row.sunAlt = p.sunAlt;
      row.moonAlt = p.moonAlt;
      row.motionRate = p.rate;
      row.motionPA = p.pa;
      row.magVis = p.inShadow != 0 ? 0 : 1;
      rows.push_back(row);
      if (p.inShadow == 0 && p.altitude > 5.0f &&
          (!found || std::fabs(row.time - target) < std::fabs(best.time - target))) {
        best = row;
        found = true;
      }
    }
  }
  if (positions.fastFollow) FastFollow(found ? &best : nullptr);
}

void CSessionPlannerDlg::FastFollow(const LINE_EPHEMERIS* candidate) {
  if (candidate == nullptr) {
    m_pView->SetCoordinateText("FastFollow: Object not visible in next 10 minutes.");
    return;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  SplitUnixTime(FloorUnixSeconds(candidate->time), &y, &mo, &d, &h, &mi, &s);
  char buf[160];
  std::snprintf(buf, sizeof(buf), "FastFollow: (%i-%02i-%02iT%02i:%02i:%02i) [%s] [%s]", y, mo, d, h, mi, s,
                PlannerRADecText(true, candidate->ra).c_str(), PlannerRADecText(false, candidate->dec).c_str());
  m_pView->SetCoordinateText(buf);
}

std::string CSessionPlannerDlg::FormatTime(double time) const {
  return FormatPlannerTime(time, m_settings.dateFormat, m_showSeconds);
}

bool CSessionPlannerDlg::IsRowFilteredOut(const LINE_EPHEMERIS& row) const {
  if (m_settings.filterOn == 0) return false;
  if (row.moonAlt == 0 && row.sunAlt == 0 && row.elevation == 0) return false;
  const auto outside = [](double v, double lo, double hi) { return v < lo || v > hi; };
  return outside(row.moonAlt, m_settings.minMoonAlt, m_settings.maxMoonAlt) ||
         outside(row.sunAlt, m_settings.minSunAlt, m_settings.maxSunAlt) ||
         outside(row.elevation, m_settings.minTgtAlt, m_settings.maxTgtAlt);
}

void CSessionPlannerDlg::Refresh() {
  m_shown.clear();
  for (const auto& row : m_rows) {
    if (!IsRowFilteredOut(row)) m_shown.push_back(&row);
  }
  m_pView->ReloadTable();
}

bool CSessionPlannerDlg::TakeOverAltitudes() {
  struct Bound {
    PlannerField field;
    const char* name;
    double* value;
  };
  const Bound bounds[] = {{PlannerField::kMinMoonAlt, "Min moon altitude", &m_settings.minMoonAlt},
                          {PlannerField::kMaxMoonAlt, "Max moon altitude", &m_settings.maxMoonAlt},
                          {PlannerField::kMinSunAlt, "Min sun altitude", &m_settings.minSunAlt},
                          {PlannerField::kMaxSunAlt, "Max sun altitude", &m_settings.maxSunAlt},
                          {PlannerField::kMinTgtAlt, "Min target altitude", &m_settings.minTgtAlt},
                          {PlannerField::kMaxTgtAlt, "Max target altitude", &m_settings.maxTgtAlt}};
  for (const Bound& b : bounds) {
    const double v = std::strtod(m_pView->GetFieldText(b.field).c_str(), nullptr);
    char buf[160];
    if (v < -90.0 - 0.0001) {
      std::snprintf(buf, sizeof(buf), "[%s] must be >= [%f]", b.name, -90.0);
      PlannerFieldError(buf);
      return false;
    }
    if (v > 90.0 + 0.0001) {
      std::snprintf(buf, sizeof(buf), "[%s] must be <= [%f]", b.name, 90.0);
      PlannerFieldError(buf);
      return false;
    }
    *b.value = v;
  }
  return true;
}

bool CSessionPlannerDlg::TakeOverFields(int64_t* start, int64_t* stop) {
  m_settings.hourOffset = LeadingInt(m_pView->GetFieldText(PlannerField::kHourOffset));
  SetPlannerText(m_settings.start, m_pView->GetFieldText(PlannerField::kStart));
  SetPlannerText(m_settings.stop, m_pView->GetFieldText(PlannerField::kStop));
  if (!IsValidDateTimeText(m_settings.start)) {
    PlannerFieldError("Invalid start date.\r\nMust be in YYYY-MM-DD HH:MM:SS");
    return false;
  }
  if (!IsValidDateTimeText(m_settings.stop)) {
    PlannerFieldError("Invalid stop date.\r\nMust be in YYYY-MM-DD HH:MM:SS");
    return false;
  }
  if (!ParseDateTimeText(m_settings.start, start)) {
    PlannerFieldError("Start date does not appear to be valid");
    return false;
  }
  if (!ParseDateTimeText(m_settings.stop, stop)) {
    PlannerFieldError("Stop date does not appear to be valid");
    return false;
  }
  const int64_t span = *stop - *start;
  if (span < 60) {
    PlannerFieldError("Stop date must be at least one minute after start date");
    return false;
  }
  switch (m_settings.stepIndex) {
    case 0:
      if (span > 86520) return PlannerFieldError("Duration must not exceed 1 day when using 1 minute step size"), false;
      break;
    case 1:
      if (span > 864120) return PlannerFieldError("Duration must not exceed 10 days when using 10 minute step size"), false;
      break;
    case 2:
      if (span > 5184120) return PlannerFieldError("Duration must not exceed 60 days when using 60 minute step size"), false;
      break;
    default:
      PlannerFieldError("Invalidate step size");
      return false;
  }
  if (!TakeOverAltitudes()) return false;
  SaveSessionPlannerSettings(m_settings);
  return true;
}

bool CSessionPlannerDlg::GetWindowTexts(std::string* start, std::string* stop, int* stepMinutes) {
  int64_t t0 = 0, t1 = 0;
  if (!TakeOverFields(&t0, &t1)) return false;
  if (m_settings.timesUTC != 0) {
    *start = FormatPlannerDateTime(t0);
    *stop = FormatPlannerDateTime(t1);
  } else {
    *start = LocalTextToUTCText(m_settings.start, m_settings.hourOffset);
    *stop = LocalTextToUTCText(m_settings.stop, m_settings.hourOffset);
  }
  *stepMinutes = StepIndexToMinutes(m_settings.stepIndex);
  return true;
}

bool CSessionPlannerDlg::GetTimeRange(int64_t* start, int64_t* stop, int* stepMinutes) {
  std::string a, b;
  if (!GetWindowTexts(&a, &b, stepMinutes)) return false;
  ParseDateTimeText(a, start);
  ParseDateTimeText(b, stop);
  return true;
}

bool CSessionPlannerDlg::GetSessionSpan(double* start, double* end, int* stepMinutes) {
  int64_t a = 0, b = 0;
  int step = 0;
  if (!GetTimeRange(&a, &b, &step)) return false;
  *start = static_cast<double>(a);
  *end = static_cast<double>(b);
  *stepMinutes = step;
  return true;
}

void CSessionPlannerDlg::GetRowJDs(std::vector<double>* jds) const {
  for (const auto& row : m_rows) {
    double jd = 0;
    UnixTimeToJD(&jd, row.time);
    jds->push_back(jd);
  }
}

void CSessionPlannerDlg::GetRowTimes(std::vector<double>* times) const {
  for (const auto& row : m_rows) times->push_back(row.time);
}

void CSessionPlannerDlg::SetTimeList(const std::vector<double>& jds) {
  m_timeListMode = true;
  m_rows.clear();
  for (double jd : jds) {
    LINE_EPHEMERIS row{};
    JDToUnixTime(&row.time, jd);
    m_rows.push_back(row);
  }
  Refresh();
}

void CSessionPlannerDlg::ResetTimesToNow() {
  const int64_t now = m_clock();
  SetPlannerText(m_settings.start, FormatPlannerDateTime(now));
  SetPlannerText(m_settings.stop, FormatPlannerDateTime(now + 86400));
  m_settings.stepIndex = 0;
  m_pView->SetFieldText(PlannerField::kStart, m_settings.start);
  m_pView->SetFieldText(PlannerField::kStop, m_settings.stop);
  m_pView->ShowSettingsState(m_settings);
}

void CSessionPlannerDlg::OnChkUTC() {
  m_settings.timesUTC = m_settings.timesUTC != 0 ? 0 : 1;
  m_pView->ShowSettingsState(m_settings);
}

void CSessionPlannerDlg::OnStep(int index) {
  m_settings.stepIndex = index;
  m_pView->ShowSettingsState(m_settings);
}

void CSessionPlannerDlg::OnEnableFilter() {
  m_settings.filterOn = m_settings.filterOn != 0 ? 0 : 1;
  m_pView->ShowSettingsState(m_settings);
}

void CSessionPlannerDlg::OnRefreshFilter() {
  if (!TakeOverAltitudes()) return;
  SaveSessionPlannerSettings(m_settings);
  Refresh();
}

void CSessionPlannerDlg::ApplyDateToField(PlannerField field, bool now, int64_t deltaSeconds) {
  m_settings.hourOffset = LeadingInt(m_pView->GetFieldText(PlannerField::kHourOffset));
  int64_t t = 0;
  if (now) {
    t = m_clock();
    if (m_settings.timesUTC == 0) t += static_cast<int64_t>(m_settings.hourOffset) * 3600;
  } else {
    if (!ParseDateTimeText(m_pView->GetFieldText(field), &t)) t = 0;
    t += deltaSeconds;
  }
  m_pView->SetFieldText(field, FormatPlannerDateTime(t));
}

void CSessionPlannerDlg::CopyCoordinates() {
  const std::string text = m_pView->GetCoordinateText();
  const size_t bracket = text.find('[');
  m_pView->PutOnPasteboard(bracket == std::string::npos ? text : text.substr(bracket));
}

void CSessionPlannerDlg::OnSelectionSettled(const std::vector<int>& nums) {
  std::vector<std::pair<double, double>> points;
  const LINE_EPHEMERIS* last = nullptr;
  for (int num : nums) {
    if (num < 0 || num >= static_cast<int>(m_shown.size())) continue;
    last = m_shown[static_cast<size_t>(num)];
    points.emplace_back(last->ra, last->dec);
  }
  if (points.empty()) return;
  double ra = 0, dec = 0;
  MeanRADec(points, &ra, &dec);
  m_pView->SetCoordinateText("Ephemeris coordinates=[" + PlannerRADecText(true, ra) + "] [" + PlannerRADecText(false, dec) + "]");
  if (m_timeListMode && m_pHost != nullptr) m_pHost->HighlightLightcurveTime(last->time);
}

void CSessionPlannerDlg::GenerateIODReport(const std::vector<int>& nums) {
  std::vector<PlannerReportRow> rows;
  for (int num : nums) {
    if (num < 0 || num >= static_cast<int>(m_shown.size())) continue;
    const LINE_EPHEMERIS& row = *m_shown[static_cast<size_t>(num)];
    rows.push_back({row.time, row.ra, row.dec});
  }
  if (rows.empty() || m_pHost == nullptr) return;
  m_pHost->ShowIODReport(rows);
}
