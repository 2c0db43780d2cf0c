// Writing observations as an ADES PSV report.
#include "reports/ades_report.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "astrometry/catalog_codes.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/check_updates_dlg.h"
#include "core/date_texts.h"
#include "core/message_box.h"
#include "core/telescope_text.h"
#include "reports/obs_track_order.h"
#include "reports/report_header_texts.h"
#include "reports/report_sources.h"

namespace {

// Builds each formatted piece of the report from printf-style arguments. The arguments go straight
// to snprintf, so a std::string has to be passed as c_str().
template <class... Args>
std::string Format(const char* format, Args... args) {
  char text[256];
  // snprintf is bounded by the buffer and always terminates it, so a result over 255 characters is
  // cut. Longer free texts, such as names, are therefore joined with + instead.
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

bool IsCCD(const OBSERVATORY_INFO& observatory) { return observatory.camera_type == OBS_CAMERA_CCD; }

// A block of "! name" lines, one per name of a comma-separated names text.
void AppendNamesBlock(std::string& out, const char* block, const char* names) {
  out += std::string("# ") + block + "\r\n";
  for (const std::string& name : SplitHeaderNames(names)) out += "! name " + name + "\r\n";
}

// Builds the "#" and "!" lines that come before the column line. Status 1 to 3 adds the
// observatory name, and only 1 and 2 add the location comment. With status 3 the location goes
// into each row instead, through the roving columns.
void AppendHeader(std::string& out, const REPORT_SETUP& setup) {
  const OBSERVATORY_INFO& obs = setup.observatory;
  const int status = obs.observatory_status;
  out += "# version=2022\r\n";
  out += std::string("# observatory\r\n! mpcCode ") + obs.mpc_code + "\r\n";
  if (status >= 1 && status <= 3) out += std::string("! name ") + obs.name + "\r\n";
  if (status == 1 || status == 2) out += "# comment\r\n! line " + FormatLocationComment(obs) + "\r\n";
  out += std::string("# submitter\r\n! name ") + setup.parameters.submitter + "\r\n";
  AppendNamesBlock(out, "observers", setup.observerNames.c_str());
  AppendNamesBlock(out, "measurers", setup.parameters.measurers);
  out += std::string("# telescope\r\n! design ") + obs.telescope_design + "\r\n";
  out += Format("! aperture %.2f\r\n", obs.telescope_aperture);
  double ratio = 0;
  int decimals = 0;
  // The fRatio line is left out when no ratio can be parsed. Otherwise the parsed number of
  // decimals picks the format: under two decimals 2.2 prints as "2.2", from two on 2.25 prints as
  // "2.25".
  if (ParseFocalRatio(obs, &ratio, &decimals)) {
    out += Format(decimals < 2 ? "! fRatio %.1f\r\n" : "! fRatio %.2f\r\n", ratio);
  }
  out += IsCCD(obs) ? "! detector CCD\r\n" : "! detector CMO\r\n";
  out += Format("# software\r\n! astrometry Norvex %s\r\n! photometry Norvex %s\r\n", kRunningVersion,
                kRunningVersion);
}

// One long identifier widens the columns of the whole report, since all rows share one column
// line. The limits 7 and 11 are the narrow widths of permID and provID. trkSub has 8 characters in
// both layouts and needs no test.
bool UsesWideIdentifiers(const ObservationList& list) {
  for (const auto& entry : list) {
    if (std::strlen(entry->permID) > 7 || std::strlen(entry->provID) > 11) return true;
  }
  return false;
}

// A single entry without astrometry or with a negative RMS removes the three RMS columns for every
// row. An empty list gives true.
bool HasAstrometricRms(const ObservationList& list) {
  for (const auto& e : list) {
    if (e->astrometryCount == 0 || e->rmsRA < 0 || e->rmsDec < 0 || e->rmsFit < 0) return false;
  }
  return true;
}

// What decides the columns of the whole report.
struct ADES_COLUMNS {
  bool wide = false;
  bool roving = false;
  bool rmsTime = false;
  bool rms = false;
  bool uncTime = false;
};

// The order, widths and conditions here must match those in Row, LocationColumns and
// PositionAndPhotometry. A column changed in one place only would shift the values under the wrong
// names.
std::string ColumnLine(const ADES_COLUMNS& c) {
  std::string line = c.wide ? "permID      |provID         |trkSub  |mode|stn |"
                            : "permID |provID     |trkSub  |mode|stn |";
  if (c.roving) line += "sys  |ctr|pos1     |pos2    |pos3   |";
  line += "obsTime                |";
  if (c.rmsTime) line += "rmsTime|";
  line += c.rms ? "ra         |dec        |rmsRA|rmsDec|rmsFit|astCat  |mag  |rmsMag|band|photCat |photAp|logSNR|"
                : "ra         |dec        |astCat  |mag  |rmsMag|band|photCat |photAp|logSNR|";
  line += "exp |";
  if (c.uncTime) line += "uncTime|";
  return line + "notes|remarks\r\n";
}

std::string SignedText(double value, int decimals) {
  // The sign comes from the format and the digits from the absolute value, so a minus is not
  // printed twice: -70.5 with 4 decimals gives "-70.5000", and 0 gives "+0.0000".
  return Format(value < 0 ? "-%.*f" : "+%.*f", decimals, std::fabs(value));
}

// Values under 0.02 are all written as "0.01", so a tiny or zero RMS never appears as 0.00.
std::string RmsText(double value) { return value >= 0.02 ? Format("%.2f", value) : "0.01"; }

// Fills the sys, ctr, pos1, pos2 and pos3 columns of a roving report. A state flag of 1 negates
// the stored longitude or latitude. The height gets an explicit "+" from zero up, while a negative
// one brings its own minus.
std::string LocationColumns(const OBSERVATORY_INFO& obs) {
  const double longitude = obs.state_lon_east == 1 ? -obs.longitude : obs.longitude;
  const double latitude = obs.state_lat_north == 1 ? -obs.latitude : obs.latitude;
  const std::string height = Format(obs.height_in_meters >= 0 ? "+%.1f" : "%.1f", obs.height_in_meters);
  return Format("WGS84|399|%-9s|%-8s|%-7s|", SignedText(longitude, 4).c_str(),
                SignedText(latitude, 4).c_str(), height.c_str());
}

// Fills the columns from ra to logSNR. They are padded to the widths of ColumnLine, with the three
// RMS columns placed between dec and astCat when c.rms is set.
std::string PositionAndPhotometry(const OBSERVATION_ENTRY& e, const ADES_COLUMNS& c,
                                  const REPORT_SETUP& setup) {
  const OBSERVATORY_INFO& obs = setup.observatory;
  const int decimals = obs.position_precision == 1 ? 6 : 5;
  const std::string ra = Format("%.*f", decimals, e.ra);
  const std::string dec = Format(e.dec < 0 ? "%.*f" : "+%.*f", decimals, e.dec);
  const std::string catalog = GetCatalogNameForCode(e.catalogCode, CATALOG_TEXT_ADES);
  // These blanks stay when the magnitude is omitted. The columns are still written, so the row
  // keeps its number of separators; photCat and photAp are then empty and get padded.
  std::string mag = "    ", rmsMag = "    ", band = " ", photCat, photAp;
  if (!IsMagnitudeOmitted(e, setup.parameters)) {
    mag = Format(obs.magnitude_precision == 1 ? "%5.2f" : "%4.1f", e.mag);
    rmsMag = RmsText(e.rmsMag);
    band = GetBandCodeText(e.bandCode, CATALOG_TEXT_ADES);
    photCat = catalog;
    // An aperture outside the open range 0 to 1000 is replaced by 2.0.
    photAp = Format("%4.1f", e.photAp > 0 && e.photAp < 1000 ? e.photAp : 2.0);
  }
  // The test keeps the logarithm defined and not negative: an SNR of 100 gives "2.00", anything
  // below 1 gives "0.00".
  const std::string logSNR = e.snr >= 1 ? Format("%.2f", std::log10(e.snr)) : "0.00";
  if (c.rms) {
    return Format("%-11s|%-11s|%-5s|%-6s|%-6s|%8s|", ra.c_str(), dec.c_str(), RmsText(e.rmsRA).c_str(),
                  RmsText(e.rmsDec).c_str(), RmsText(e.rmsFit).c_str(), catalog.c_str()) +
           Format("%-5s|%-6s|%4s|%8s|%-6s|%-6s|", mag.c_str(), rmsMag.c_str(), band.c_str(),
                  photCat.c_str(), photAp.c_str(), logSNR.c_str());
  }
  return Format("%-11s|%-11s|%8s|", ra.c_str(), dec.c_str(), catalog.c_str()) +
         Format("%-5s|%-6s|%4s|%8s|%-6s|%-6s|", mag.c_str(), rmsMag.c_str(), band.c_str(),
                photCat.c_str(), photAp.c_str(), logSNR.c_str());
}

std::string ExposureText(const OBSERVATION_ENTRY& e) {
  // Number of frames, both ends included, times the mean of the first and last exposure. Frames 1
  // to 4 at 30 s each give 4 * 60 / 2 = 120, printed as "120"; a total below one second keeps one
  // decimal.
  const double exposure =
      (e.frameLast - e.frameFirst + 1) * (e.exposureFirst + e.exposureLast) / 2.0;
  return Format(exposure >= 1 ? "%.0f" : "%.1f", exposure);
}

std::string Row(const OBSERVATION_ENTRY& e, const ADES_COLUMNS& c, const REPORT_SETUP& setup) {
  const OBSERVATORY_INFO& obs = setup.observatory;
  const char* mode = IsCCD(obs) ? "CCD" : "CMO";
  // The widths only pad and never cut, which is why the wide layout has to be chosen beforehand
  // for long identifiers.
  std::string row = Format(c.wide ? "%12s|%-15s|%8s| %s|%-4s|" : "%7s|%-11s|%8s| %s|%-4s|", e.permID,
                           e.provID, e.trkSub, mode, obs.mpc_code);
  if (c.roving) row += LocationColumns(obs);
  char obsTime[kDateTextSize] = "";
  FormatADESDate(setup.timeRule, obsTime, e.timeFirst, e.timeLast, e.exposureFirst, e.exposureLast);
  row += Format("%-23s|", obsTime);
  if (c.rmsTime) row += Format("%-7s|", Format("%.3f", obs.rms_time).c_str());
  row += PositionAndPhotometry(e, c, setup);
  row += Format("%4s|", ExposureText(e).c_str());
  if (c.uncTime) row += Format("%-7s|", Format("%.3f", obs.unc_time).c_str());
  // "K" marks an observation whose last frame number is above its first, meaning that it spans
  // several frames.
  row += Format("%5s|", e.frameLast > e.frameFirst ? "K" : "");
  row += std::string(HasNoMagnitude(e) ? kNoMagnitudeRemark : "") + "\r\n";
  return row;
}

}  // namespace

std::string FormatADESReport(ObservationList& list, const REPORT_SETUP& setup) {
  std::string out;
  AppendHeader(out, setup);
  // The columns are settled from the whole list before the first row is written, because the
  // column line and every row must use the same set.
  ADES_COLUMNS columns;
  columns.wide = UsesWideIdentifiers(list);
  columns.roving = setup.observatory.observatory_status == 3;
  columns.rmsTime = setup.observatory.enable_rms_time;
  columns.rms = HasAstrometricRms(list);
  columns.uncTime = setup.observatory.enable_unc_time;
  out += ColumnLine(columns);
  OrderObservationsByTrack(list);
  for (const auto& entry : list) out += Row(*entry, columns, setup);
  return out;
}

bool WriteADESReport(ReportHost* host, ObservationList& list) {
  REPORT_SETUP setup;
  // Nothing has been reordered or written yet when the setup is refused.
  if (!GatherReportSetup(host, setup, "Please specify Observatory information.\r\nGo to Settings->Observatory")) {
    return false;
  }
  std::string path;
  GetAppDataFilePath(kADESReportFileName, path);
  // This also leaves the caller's list in track order, even if writing the file fails afterwards.
  const std::string text = FormatADESReport(list, setup);
  AtomicFileWriter writer(path);
  // Commit runs only after a complete Write, and a failure of either one ends in the same alert.
  if (!writer.Write(text.data(), text.size()) || !writer.Commit()) {
    MessageBox("Error", "Could not open 'observations_ades.txt' for writing", MessageBoxStyle::kCritical);
    return false;
  }
  OpenReportWindow(REPORT_FORMAT_ADES, path);
  return true;
}
