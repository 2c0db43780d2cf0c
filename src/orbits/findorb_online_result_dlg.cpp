// The orbit-fit result window's logic.
#include "orbits/findorb_online_result_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include "core/message_box.h"
#include "core/time_utils.h"
#include "image/value_list_stats.h"
#include "orbits/findorb_result_file.h"
#include "orbits/settings_view_elements.h"

namespace {

// Formats into a fixed 512-byte buffer, so longer text is cut to 511 characters. The arguments are
// untyped varargs: each must match its conversion in fmt, and strings have to be passed as C
// strings.
std::string ResultLine(const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof(text), fmt, args);
  va_end(args);
  return text;
}

// "[%i %02i %.6f]"-style date of a Julian date with the given day format.
std::string CalendarDayText(const char* fmt, double jd) {
  int year = 0, month = 0;
  double day = 0;
  JDToCalendarDay(&year, &month, &day, jd);
  return ResultLine(fmt, year, month, day);
}

// Scaling before rounding settles ties that printf alone may round to even: 0.125 at scale 100
// becomes 12.5, then 13, then 0.13, where "%.2f" would commonly print 0.12.
double RoundHalfAway(double value, double scale) { return std::round(value * scale) / scale; }

}  // namespace

// The branch is chosen from the unrounded value, so 0.996 keeps two decimals and shows as "1.00+",
// while 1.25 shows as "1.3+". Zero counts as positive and gives "0.00+".
std::string FormatResidualColumn(double v) {
  if (v >= 1) return ResultLine("%.1f+", RoundHalfAway(v, 10));
  if (v <= -1) return ResultLine("%.1f-", RoundHalfAway(-v, 10));
  if (v >= 0) return ResultLine("%.2f+", RoundHalfAway(v, 100));
  return ResultLine("%.2f-", -v);
}

// The limits are compared in minutes: 0.03 days is 43.2 minutes and stays in minutes, 2 days is
// 2880 and shows as "48.00 hours", and 3 days reaches 4320 and shows as "3.00 days".
std::string FormatTimespan(double days) {
  const double minutes = days * 1440;
  if (minutes < 60) return ResultLine("%.2f minutes", minutes);
  if (minutes < 72 * 60) return ResultLine("%.2f hours", minutes / 60);
  return ResultLine("%.2f days", days);
}

std::vector<std::string> OrbitSummaryLines(const FINDORB_ORBIT& o, const FINDORB_ORBIT_STATS& s,
                                           const std::string& programAddress) {
  std::vector<std::string> lines;
  // The name is a fixed 64-byte field that may be full without a terminator, hence the bounded
  // length before it goes to "%s".
  lines.push_back(ResultLine("[%s]", std::string(o.name, strnlen(o.name, sizeof(o.name))).c_str()));
  lines.push_back(ResultLine("From %i observations (used=%i)", s.obs_count, s.used_count));
  lines.push_back(CalendarDayText(" First obs=[%i %02i %.6f]", s.first_obs_jd));
  lines.push_back(CalendarDayText("  Last obs=[%i %02i %.6f]", s.last_obs_jd));
  lines.push_back("  Timespan=[" + FormatTimespan(s.last_obs_jd - s.first_obs_jd) + "]");
  // The zero-padded width keeps two digits before the point, so day 5.25 prints as 05.250000.
  lines.push_back(CalendarDayText("Perihelion=[%i %02i %09.6f]", o.perihelion_jd));
  lines.push_back(CalendarDayText("     Epoch=[%i %02i %04.1f]", o.elements_epoch_jd));
  const char* kValue = "%s=[%.8f] (%.8f)";
  // P and M appear only as a pair. The sigma indices below follow the order fixed by the orbit
  // record (P, M, n, a, e, q, Q, i, w, node), so a skipped line must not shift the later ones.
  if (o.P != 0 && o.M != 0) {
    lines.push_back(ResultLine(kValue, "P", o.P, o.sigma[0]));
    lines.push_back(ResultLine(kValue, "M", o.M, o.sigma[1]));
  }
  // For n and a a negative value means not available, whereas Q further down uses 0 for that.
  if (o.n >= 0) lines.push_back(ResultLine(kValue, "n", o.n, o.sigma[2]));
  if (o.a >= 0) lines.push_back(ResultLine(kValue, "a", o.a, o.sigma[3]));
  lines.push_back(ResultLine(kValue, "e", o.e, o.sigma[4]));
  lines.push_back(ResultLine(kValue, "q", o.q, o.sigma[5]));
  if (o.Q != 0) lines.push_back(ResultLine(kValue, "Q", o.Q, o.sigma[6]));
  lines.push_back(ResultLine(kValue, "i", o.i, o.sigma[7]));
  lines.push_back(ResultLine(kValue, "arg_peri", o.w, o.sigma[8]));
  lines.push_back(ResultLine(kValue, "asc_node", o.node, o.sigma[9]));
  lines.push_back(ResultLine("H=[%.2f]", o.H));
  lines.push_back(ResultLine("G=[%.2f]", o.G));
  lines.push_back(ResultLine("RMS Residual=[%.5f]", s.rms));
  lines.push_back(ResultLine("Weighted RMS Residual=[%.4f]", s.weighted_rms));
  lines.push_back(ResultLine("U=[%f]", s.U));
  // The probability is stored as a fraction and shown as a percentage: 0.25 prints as 25.000.
  lines.push_back(ResultLine("P_NEO=[%.3f]", s.neo_probability * 100));
  // The labels are padded to seven characters to line up the values, and their order must match
  // moid[], Mercury to Neptune.
  const char* planets[8] = {"Mercury", "  Venus", "  Earth", "   Mars", "Jupiter", " Saturn", " Uranus", "Neptune"};
  for (int k = 0; k < 8; ++k) lines.push_back(ResultLine("MOID %s=[%.6f]", planets[k], s.moid[k]));
  lines.push_back(std::string(45, '-'));
  lines.push_back("Orbit computation powered by Find_Orb:");
  lines.push_back(programAddress);
  return lines;
}

namespace {

std::vector<std::string> OneRowDetails(const FINDORB_ONLINE_RESIDUAL& r, const ObsCodeList& codes) {
  std::vector<std::string> lines;
  lines.push_back(ResultLine("Motion: %.2f arcmin/hr at PA=%.1f deg", r.rate, r.pa));
  // The residual is observed minus computed, so subtracting it gives the computed magnitude: 18.5
  // with a residual of 0.3 yields 18.20.
  const double computed = r.mag - r.mag_residual;
  lines.push_back(r.mag < 99 ? ResultLine("Magnitude: %.1f (computed=%.2f)", r.mag, computed)
                             : ResultLine("Magnitude: n/a (computed=%.2f)", computed));
  // Elongation and phase share one line, so either of them being -1 drops both.
  if (r.elongation != -1 && r.phase != -1) {
    lines.push_back(ResultLine("Delta=%.6f AU; r=%.6f AU; Elong=%.1f; Phase=%.1f", r.delta, r.r, r.elongation, r.phase));
  } else {
    lines.push_back(ResultLine("Delta=%.6f AU; r=%.6f AU", r.delta, r.r));
  }
  // The sigma is held in seconds and shown in microseconds: 0.0000025 prints as 2.5us.
  if (r.time_value != -1) lines.push_back(ResultLine("Time (obs) %.7f +/- %.1fus", r.time_value, r.time_sigma * 1e6));
  if (r.shift_value != -1) lines.push_back(ResultLine("Shift(obs) %f +/- %f", r.shift_value, r.shift_sigma));
  std::string sky;
  if (r.altitude != -1) {
    sky += ResultLine("Obj alt %.1f", r.altitude);
    if (r.azimuth != -1) sky += ResultLine("; Obj az %.1f", r.azimuth);
  }
  if (r.sun_altitude != -1) {
    // The separator is needed only when the object's altitude has already started the line; the
    // sun's part can also stand alone.
    sky += ResultLine(sky.empty() ? "Sun alt %.1f" : "; Sun alt %.1f", r.sun_altitude);
    if (r.sun_azimuth != -1) sky += ResultLine("; Sun az %.1f", r.sun_azimuth);
  }
  lines.push_back(sky);
  const std::string code(r.obs_code, strnlen(r.obs_code, sizeof(r.obs_code)));
  // An empty list is told apart from a code the list lacks, so that the user learns whether the
  // file or just the entry is missing.
  if (codes.empty()) {
    lines.push_back("ObsCodes.htm file not found (unable to show observatory info)");
  } else if (const OBS_CODE_ENTRY* entry = FindObsCode(codes, code)) {
    lines.push_back("[" + entry->name + "]");
  } else {
    lines.push_back("Unrecognized observatory code; ObsCodes.htm may need updating.");
  }
  return lines;
}

}  // namespace

// Chooses its output by the number of valid rows: a notice for none, the full details for one, and
// combined statistics for two or more.
std::vector<std::string> SelectionDetailLines(const OrbitResiduals& rows, const std::vector<int>& selected,
                                              const ObsCodeList& codes) {
  std::vector<int> picked;
  for (int k : selected) {
    // Indices outside the table are dropped here, which is what makes the unchecked rows[k]
    // accesses below valid.
    if (k >= 0 && static_cast<size_t>(k) < rows.size()) picked.push_back(k);
  }
  // The selection may arrive in any order; sorting makes front() and back() the topmost and
  // bottommost rows. Their dates are first and last in time only if the table itself runs in time
  // order.
  std::sort(picked.begin(), picked.end());
  if (picked.empty()) return {"No observation selected."};
  if (picked.size() == 1) return OneRowDetails(rows[picked[0]], codes);
  const FINDORB_ONLINE_RESIDUAL& first = rows[picked.front()];
  const FINDORB_ONLINE_RESIDUAL& last = rows[picked.back()];
  ValueList ra, dec;
  double largest = 0;
  for (int k : picked) {
    ra.push_back(rows[k].residual_ra);
    dec.push_back(rows[k].residual_dec);
    // Takes the largest absolute value over both coordinates: RA 0.4 and DE -1.2 give 1.200,
    // without a sign.
    largest = std::max({largest, std::fabs(rows[k].residual_ra), std::fabs(rows[k].residual_dec)});
  }
  double raMean = 0, raSd = 0, decMean = 0, decSd = 0;
  ListMeanStdDev(ra, &raMean, &raSd, false);
  ListMeanStdDev(dec, &decMean, &decSd, false);
  return {CalendarDayText("First Selected Obs=[%i %02i %.6f]", first.jd),
          CalendarDayText(" Last Selected Obs=[%i %02i %.6f]", last.jd),
          "Timespan=" + FormatTimespan(last.jd - first.jd) + ResultLine("; max residual = [%.3f]", largest),
          ResultLine("Mean RA residual = %6.3f +/- %.3f", raMean, raSd),
          ResultLine("Mean DE residual = %6.3f +/- %.3f", decMean, decSd)};
}

CFindOrbOnlineResultDlg::CFindOrbOnlineResultDlg(FindOrbAttachHost& host, std::unique_ptr<ORBIT_FIT_JOB> job)
    : host_(host), job_(std::move(job)) {}

// Reads the code list first and does not let its outcome decide the result; only the orbit file
// can make this return false. The host hears of the orbit only after a successful load.
bool CFindOrbOnlineResultDlg::Load(const std::string& resultPath, const std::string& codesPath) {
  LoadObsCodes(codesPath, &codes_);
  if (!LoadOrbitResult(resultPath, &orbit_, &stats_, &rows_)) {
    orbitText_ = {"Ready.", "Failed to load orbit file."};
    return false;
  }
  orbitText_ = OrbitSummaryLines(orbit_, stats_, kFindOrbProgramAddress);
  host_.OrbitFitLoaded(orbit_);
  return true;
}

std::string CFindOrbOnlineResultDlg::Title() const {
  return "Orbit: " + std::string(orbit_.name, strnlen(orbit_.name, sizeof(orbit_.name)));
}

// The row must be a valid index, as it is not checked here. Any flag other than 1 counts as left
// out.
std::string CFindOrbOnlineResultDlg::StationText(int row) const {
  const FINDORB_ONLINE_RESIDUAL& r = rows_[row];
  const std::string code(r.obs_code, strnlen(r.obs_code, sizeof(r.obs_code)));
  return r.used == 1 ? code : "X " + code;
}

std::vector<std::string> CFindOrbOnlineResultDlg::SelectionText(const std::vector<int>& selected) const {
  return SelectionDetailLines(rows_, selected, codes_);
}

// Changes only the flags in memory; the fit itself stays as it was until Recompute() is called. An
// index given twice is toggled twice and so ends where a 0 or 1 began.
void CFindOrbOnlineResultDlg::ChangeUse(const std::vector<int>& selected, UseChange change) {
  for (int k : selected) {
    if (k < 0 || static_cast<size_t>(k) >= rows_.size()) continue;
    int32_t& used = rows_[k].used;
    used = change == UseChange::kEnable ? 1 : change == UseChange::kDisable ? 0 : (used == 1 ? 0 : 1);
  }
}

// Builds a fresh job from the old one's observation path and file number and hands its ownership
// to the host. The job held by this window is left unchanged.
bool CFindOrbOnlineResultDlg::Recompute() {
  auto job = std::make_unique<ORBIT_FIT_JOB>();
  if (job_) {
    job->observationsPath = job_->observationsPath;
    job->fileNumber = job_->fileNumber;
  }
  job->resultWindow = 1;
  // One flag goes in for every row, in table order, because a flag has nothing but its position to
  // tie it to an observation.
  for (const auto& r : rows_) job->useFlags.push_back(r.used == 1 ? 1 : 0);
  return host_.QueueOrbitFitJob(std::move(job));
}

bool CFindOrbOnlineResultDlg::Attach(EphemerisTarget target) {
  double start = 0;
  if (!rows_.empty()) {
    // Searches for the smallest date instead of taking the first row, so the start does not depend
    // on the table's order. Without rows the current time serves as the start.
    start = std::min_element(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) { return a.jd < b.jd; })->jd;
  } else {
    UnixTimeToJD(&start, static_cast<double>(std::time(nullptr)));
  }
  return AttachEphemeris(host_, target, orbit_, start);
}

void CFindOrbOnlineResultDlg::ViewElements() {
  SETTINGS_FINDORB_VIEW_ELEMENTS record;
  // The defaults go in before the orbit's values; in the reverse order they could overwrite them.
  SetViewElementsDefaults(&record);
  FillViewElementsFromOrbit(&record, orbit_);
  host_.ViewElements(record);
}

bool CFindOrbOnlineResultDlg::SaveElements(const std::string& path) {
  // The source is opened before the target, since opening the target truncates it: with no
  // elements received, an existing file at path survives.
  std::ifstream in(GetReceivedElementsPath(), std::ios::binary);
  if (!in) {
    MessageBox("Error", "Unable to open input file for reading (possibly no elements are available)",
               MessageBoxStyle::kCritical);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Streaming a buffer sets the fail bit when no byte is copied, so an empty source also ends in
  // the error box and false. The flush brings out write errors before success is reported.
  if (!out || !(out << in.rdbuf()) || !out.flush()) {
    MessageBox("Error", "Unable to open output file for writing.", MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}
