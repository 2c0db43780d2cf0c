// Writing observations as an MPC 1992 report and as single 80-column lines.
#include "reports/mpc1992_report.h"

#include <algorithm>
#include <cstdio>

#include "astrometry/catalog_codes.h"
#include "core/atomic_file_writer.h"
#include "core/date_texts.h"
#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "core/telescope_text.h"
#include "reports/designation_field.h"
#include "reports/mpc80_line.h"
#include "reports/obs_track_order.h"
#include "reports/report_header_texts.h"
#include "reports/report_sources.h"

namespace {

// How one line is written: its designation, column 15, the station and, for roving observers,
// the site of the second line.
struct LINE80_FORM {
  std::string designation;
  char column15 = 'C';
  std::string station;
  // The three site texts below are used only when this is set.
  bool roving = false;
  std::string longitude, latitude, altitude;
};

// Every camera type other than CCD gives 'B', matching the header, which writes "+ CMO" for the
// same case.
char CameraColumn(const OBSERVATORY_INFO& observatory) {
  return observatory.camera_type == OBS_CAMERA_CCD ? 'C' : 'B';
}

std::string FormatMpc(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Columns 33-56.
std::string PositionColumns(const OBSERVATION_ENTRY& entry, const OBSERVATORY_INFO& observatory) {
  // Both branches have to fill 24 columns. The precise texts, formatted afresh from the angles,
  // take 12 each; the stored texts are one shorter, so a blank follows each of them.
  if (observatory.position_precision == 1) {
    char ra[kRADecTextSize], dec[kRADecTextSize];
    FormatRADec(ra, true, true, false, false, entry.ra);
    FormatRADec(dec, false, true, false, false, entry.dec);
    return std::string(ra) + dec;
  }
  return std::string(entry.raText) + " " + entry.decText + " ";
}

// Columns 57-80: the magnitude with its band (or blanks) and the station.
std::string MagnitudeColumns(const OBSERVATION_ENTRY& entry, const std::string& station,
                             const REPORT_SETUP& setup) {
  // 21 blanks and a three-character station fill columns 57-80, so the station stays in 78-80 when
  // there is no magnitude.
  if (IsMagnitudeOmitted(entry, setup.parameters)) return std::string(21, ' ') + station;
  const std::string band = GetBandCodeText(entry.bandCode, CATALOG_TEXT_MPC1992);
  // Either form is six columns wide with a one-character band: 15.234 in V gives "15.23V" or "15.2
  // V".
  const std::string mag = setup.observatory.magnitude_precision == 1
                              ? FormatMpc("%5.2f", entry.mag) + band
                              : FormatMpc("%4.1f", entry.mag) + " " + band;
  // 9 blanks, 6 columns of magnitude and band, 6 blanks and the station make up the same 24
  // columns, with the magnitude starting in column 66.
  return std::string(9, ' ') + mag + std::string(6, ' ') + station;
}

// Builds the line strictly from left to right without any later alignment, so each part must have
// its exact width or everything after it shifts.
void AppendLine80(std::string& out, const OBSERVATION_ENTRY& entry, const LINE80_FORM& form,
                  const REPORT_SETUP& setup) {
  char date[kDateTextSize] = "";
  FormatMPCDate(setup.timeRule, date, entry.timeFirst, entry.timeLast, entry.exposureFirst,
                entry.exposureLast);
  // Appended without padding: the field has to be 12 characters wide already for the next ones to
  // fall in columns 13 to 15.
  out += form.designation;
  // Columns 13 and 14. An entry measured over more than one frame gets a 'K' in column 14.
  out += entry.frameFirst == entry.frameLast ? "  " : " K";
  out += form.column15;
  out += date;
  out += PositionColumns(entry, setup.observatory);
  out += MagnitudeColumns(entry, form.station, setup) + "\r\n";
  if (!form.roving) return;
  char second[256];
  // The second line repeats designation and date, which tie it to the first. Longitude falls in
  // columns 35-42, latitude in 46-53 and altitude in 57-61, where ReadMPC1992File looks for them.
  std::snprintf(second, sizeof second, "%12s  v%s1 %s   %s   %5s                247\r\n",
                form.designation.c_str(), date, form.longitude.c_str(), form.latitude.c_str(),
                form.altitude.c_str());
  out += second;
}

// Eight columns with four decimals, so 12.5 gives " 12.5000".
std::string LongitudeText(const OBSERVATORY_INFO& observatory) {
  return FormatMpc("%8.4f", EastLongitude360(observatory));
}

// The cast drops the fraction instead of rounding: 1234.9 metres gives "1234".
std::string AltitudeText(const OBSERVATORY_INFO& observatory) {
  char text[32];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(observatory.height_in_meters));
  return text;
}

// A value other than known or unknown takes every entry. The NUM count, the report loop and
// ReportHasEntries all ask this function, which keeps the announced number equal to the lines
// written.
bool IsSelected(const OBSERVATION_ENTRY& entry, int selection) {
  if (selection == REPORT_SELECT_KNOWN) return entry.known != 0;
  if (selection == REPORT_SELECT_UNKNOWN) return entry.known == 0;
  return true;
}

void AppendMpcHeader(std::string& out, const ObservationList& list, int selection,
                  const std::string& netCatalog, const REPORT_SETUP& setup) {
  const OBSERVATORY_INFO& obs = setup.observatory;
  const OBS_PERSONS_INVOLVED& persons = setup.parameters;
  out += std::string("COD ") + obs.mpc_code + "\r\n";
  WriteWrappedHeaderLine(out, "CON", persons.submitter);
  WriteWrappedHeaderLine(out, "OBS", setup.observerNames.c_str());
  WriteWrappedHeaderLine(out, "MEA", persons.measurers);
  // With status 1 or 2 the site is described in COM lines. The address line is a placeholder that
  // the user has to fill in before sending the report.
  if (obs.observatory_status == 1 || obs.observatory_status == 2) {
    out += "COM " + FormatLocationComment(obs) + "\r\n";
    out += "COM ObsAddr=<PUT MAILING ADDRESS HERE>\r\n";
    out += std::string("COM ObsName=") + obs.name + "\r\n";
  }
  out += "TEL " + FormatTelescopeText(obs) +
         (obs.camera_type == OBS_CAMERA_CCD ? " + CCD\r\n" : " + CMO\r\n");
  int count = 0;
  for (const auto& entry : list) count += IsSelected(*entry, selection) ? 1 : 0;
  char text[128];
  std::snprintf(text, sizeof text, "NUM %i\r\n", count);
  out += text;
  const std::tm& t = setup.localTime;
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  std::snprintf(text, sizeof text, "ACK MPCReport file updated %i.%02i.%02i %02i:%02i:%02i\r\n",
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  out += text;
  out += "NET " + netCatalog + "\r\n";
  if (persons.email_ac2[0] != '\0') out += std::string("AC2 ") + persons.email_ac2 + "\r\n";
}

}  // namespace

LINE80_STATION EntryLineStation(const OBSERVATORY_INFO& observatory) {
  LINE80_STATION station;
  // Lines without a header have no COM lines to describe the site, so here it travels in a roving
  // second line. FormatMPC1992Report does not use this mapping: for status 1 or 2 it keeps the
  // profile's code and writes single lines.
  if (observatory.observatory_status == 1 || observatory.observatory_status == 2) {
    station.code = "247";
    station.kind = 3;
  } else {
    station.code = observatory.mpc_code;
    station.kind = observatory.observatory_status;
  }
  station.longitude = LongitudeText(observatory);
  // With an observatory given, the 0 is ignored and the latitude comes from the profile.
  station.latitude = FormatLatitudeText(false, &observatory, 0);
  station.altitude = AltitudeText(observatory);
  return station;
}

bool ReportHasEntries(const ObservationList& list, int selection) {
  return std::any_of(list.begin(), list.end(), [selection](const auto& entry) { return IsSelected(*entry, selection); });
}

std::string FormatMPC1992Report(ObservationList& list, int selection, bool temporaryOnly,
                                const REPORT_SETUP& setup) {
  const OBSERVATORY_INFO& obs = setup.observatory;
  // The catalogue is that of the first entry as the list stood before it was ordered.
  const std::string netCatalog = list.empty()
                                     ? setup.currentCatalogName
                                     : GetCatalogNameForCode(list.front()->catalogCode, CATALOG_TEXT_MPC1992);
  std::string out;
  // The header can be written before the list is ordered, because its count does not depend on the
  // order.
  AppendMpcHeader(out, list, selection, netCatalog, setup);
  OrderObservationsByTrack(list);

  // One form serves the whole report, as station and site are the same for each line; only the
  // designation is set anew per entry.
  LINE80_FORM form;
  // For a roving observer the 'V' takes the place of the camera letter and goes together with the
  // second line.
  form.column15 = obs.observatory_status == 3 ? 'V' : CameraColumn(obs);
  form.station = obs.mpc_code;
  form.roving = obs.observatory_status == 3;
  form.longitude = LongitudeText(obs);
  form.latitude = FormatLatitudeText(false, &obs, 0);
  form.altitude = AltitudeText(obs);
  for (const auto& entry : list) {
    if (!IsSelected(*entry, selection)) continue;
    form.designation = MakeDesignationField(entry->permID, entry->provID, entry->trkSub, temporaryOnly);
    AppendLine80(out, *entry, form, setup);
  }
  // Written even when the selection takes no entry, so such a report is the header with NUM 0 and
  // this line.
  out += "----- end -----\r\n";
  return out;
}

bool WriteMPC1992Report(ReportHost* host, ObservationList& list, int selection, const std::string& path,
                        bool temporaryOnly, bool openWindow) {
  REPORT_SETUP setup;
  // The setup comes first, so when it is missing the list keeps its order and no file is touched.
  if (!GatherReportSetup(host, setup, "Please specify Observatory information\r\nSettings->Observatory")) {
    return false;
  }
  const std::string text = FormatMPC1992Report(list, selection, temporaryOnly, setup);
  AtomicFileWriter writer(path);
  // Commit is reached only after a complete Write, so a partly written text is not put in place.
  if (!writer.Write(text.data(), text.size()) || !writer.Commit()) {
    MessageBox("Error", "Could not open 'observations_mpc1992.txt' for writing", MessageBoxStyle::kCritical);
    return false;
  }
  if (openWindow) return OpenReportWindow(REPORT_FORMAT_MPC1992, path);
  return true;
}

void WriteEntryLine80(std::string& out, const OBSERVATION_ENTRY& entry,
                      const OBSERVATION_ENTRY* designationEntry, const LINE80_STATION& station,
                      const REPORT_SETUP& setup) {
  // The other entry lends only its designation; date, position and magnitude still come from the
  // entry itself.
  const OBSERVATION_ENTRY& named = designationEntry ? *designationEntry : entry;
  LINE80_FORM form;
  form.designation = MakeDesignationField(named.permID, named.provID, named.trkSub, false);
  // Kind 3 decides both the 'V' and the second line, so a 'V' line is never written without its
  // partner.
  form.column15 = station.kind == 3 ? 'V' : CameraColumn(setup.observatory);
  form.station = station.code;
  form.roving = station.kind == 3;
  form.longitude = station.longitude;
  form.latitude = station.latitude;
  form.altitude = station.altitude;
  AppendLine80(out, entry, form, setup);
}
