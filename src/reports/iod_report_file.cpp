// IOD report file writer.
#include "reports/iod_report_file.h"

#include <cstdio>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/mid_exposure.h"
#include "reports/obs_track_order.h"
#include "reports/report_setup.h"
#include "reports/report_sources.h"
#include "satellites/iod_line.h"
#include "satellites/settings_report_iod.h"

namespace {

// Writes observation list entries as an IOD report for one station, that of the settings and the
// observatory profile. Filter kind 1 keeps the selected entries, 2 the unselected ones, and
// another value keeps them all. The settings and observatory data are gathered first, the whole
// text is formatted next, and only then is the file written and, if asked, shown.
bool PassesFilter(const OBSERVATION_ENTRY& entry, int filterKind) {
  if (filterKind == 1) return entry.selected != 0;
  if (filterKind == 2) return entry.selected == 0;
  return true;
}

}  // namespace

std::string FormatIODReport(ObservationList& entries, int filterKind, const SETTINGS_REPORT_IOD& settings,
                            const REPORT_SETUP& setup) {
  const OBSERVATORY_INFO& obs = setup.observatory;
  std::string out = "------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n";
  // A flag of 1 negates the stored value, so latitude 33.5 is written as -33.5.
  const double latitude = obs.state_lat_north == 1 ? -obs.latitude : obs.latitude;
  const double longitude = obs.state_lon_east == 1 ? -obs.longitude : obs.longitude;
  char line[1024];
  std::snprintf(line, sizeof line, "%-4s %s  %10.6f %11.6f %4i  %s\r\n", settings.station, kIODReportObserverId,
                latitude, longitude, static_cast<int>(obs.height_in_meters), setup.observerNames.c_str());
  out += line;
  out += "------ IOD Lines ------\r\n";
  // Orders the caller's own list, including entries the filter leaves out, and the new order
  // remains after the return.
  OrderObservationsByTrack(entries);
  for (const auto& entry : entries) {
    if (!PassesFilter(*entry, filterKind)) continue;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    MidTimeToCalendar(setup.timeRule, &year, &month, &day, &hour, &minute, entry->timeFirst, entry->timeLast,
                      entry->exposureFirst, entry->exposureLast, &second, &fraction);
    // The whole second and its fraction are joined here: 12 and 0.345 give 12.345.
    out += FormatIODLine(settings, settings.station, entry->trkSub, entry->provID, second + fraction, entry->ra,
                         entry->dec, entry->mag, year, month, day, hour, minute);
    out += "\r\n";
  }
  out += "------ end ------\r\n";
  return out;
}

bool WriteIODReportFile(ReportHost* host, int filterKind, ObservationList& entries, const std::string& path,
                        bool showWindow) {
  SETTINGS_REPORT_IOD settings;
  LoadReportIODSettings(&settings);
  REPORT_SETUP setup;
  // Missing setup ends the call before the file is touched.
  if (!GatherReportSetup(host, setup, "Please specify Observatory information\r\nSettings->Observatory")) {
    return false;
  }
  const std::string text = FormatIODReport(entries, filterKind, settings, setup);
  AtomicFileWriter writer(path);
  if (!writer.Write(text.data(), text.size()) || !writer.Commit()) {
    MessageBox("Error", "Could not open 'observations_iod_format.txt' for writing", MessageBoxStyle::kCritical);
    return false;
  }
  // The result is now that of the window, so false can also mean that the file was written but the
  // window did not open.
  if (showWindow) return OpenReportWindow(REPORT_FORMAT_IOD, path);
  return true;
}
