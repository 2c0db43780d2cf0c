// Conversions between observation files and the IOD report.
#include "reports/iod_report_conversion.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/atomic_file_writer.h"
#include "core/date_texts.h"
#include "core/message_box.h"
#include "core/observatory_info.h"
#include "core/sexagesimal.h"
#include "reports/ades_psv.h"
#include "reports/designation_field.h"
#include "reports/iod_report_file.h"
#include "reports/mpc80_file.h"
#include "reports/mpc80_line.h"
#include "reports/satellite_obs_files.h"
#include "satellites/iod_line.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/settings_report_iod.h"

namespace {

// Converts the report window's text in both directions, building each result completely in memory
// before the report file is replaced. Towards IOD, the window's text goes through the report file,
// since the observation readers take a path, and the formatted report then overwrites that same
// file. Towards MPC 1992, the dialog supplies the observations already parsed. Either way the
// window reloads the file only after a successful write, and a failed read or write ends the
// conversion with a message.
void ShowConversionError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// The U.K. case leaves the switch for the last return, which also gives a text for a value outside
// the enumeration.
const char* ReadFailureText(IODConvertKind kind) {
  switch (kind) {
    case IODConvertKind::kMPC1992:
      return "Unable to load observations.\r\nPlease check that they are in MPC1992 format.";
    case IODConvertKind::kADES:
      return "Unable to load observations.\r\nPlease check that they are in ADES format and that the PSV header is "
             "present.";
    case IODConvertKind::kRDE: return "Unable to load observations.\r\nPlease check that they are in R.D.E. format.";
    case IODConvertKind::kUK: break;
  }
  return "Unable to load observations.\r\nPlease check that they are in U.K. format.";
}

// The cast drops the fraction of the height, so 123.9 is written as 123.
std::string StationLine(const std::string& number, const std::string& id, const IOD_STATION_ENTRY& entry,
                        const std::string& observer) {
  char line[1024];
  std::snprintf(line, sizeof line, "%-4s %s  %10.6f %11.6f %4i  %s\r\n", number.c_str(), id.c_str(), entry.latitude,
                entry.longitude, static_cast<int>(entry.height), observer.c_str());
  return line;
}

// Four is a minimum width: 7 becomes "0007", while 12345 keeps its five digits.
std::string FourDigits(int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%04i", number);
  return text;
}

bool WriteReport(const std::string& text) {
  AtomicFileWriter writer(GetIODReportFilePath());
  // A failed write short-circuits the test, so an incomplete text is not committed.
  if (writer.Write(text.data(), text.size()) && writer.Commit()) return true;
  ShowConversionError("Unable to open file for writing.");
  return false;
}

// The working observatory of a block: the active profile, or a roving observer.
OBSERVATORY_INFO WorkingObservatory(const OBSERVATORY_INFO* active) {
  if (active != nullptr) return *active;
  OBSERVATORY_INFO info;
  // Clears the fields not set below, so the hemisphere flags and the time settings read later have
  // defined values.
  std::memset(&info, 0, sizeof info);
  std::strcpy(info.mpc_code, "247");
  // Status 3 is what WriteMPC1992Block tests to write roving lines.
  info.observatory_status = 3;
  info.camera_type = OBS_CAMERA_CCD;
  info.date_obs_precision = 1;
  return info;
}

}  // namespace

bool ReadObservationsOfKind(IODConvertKind kind, const std::string& path, ObsFileLineList& list) {
  bool read = false;
  switch (kind) {
    case IODConvertKind::kMPC1992: read = ReadMPC1992File(path, list); break;
    case IODConvertKind::kADES: read = ReadADESPSVFile(path, list); break;
    case IODConvertKind::kRDE: read = ReadRDEFile(path, list); break;
    case IODConvertKind::kUK: read = ReadUKFile(path, list); break;
  }
  // An empty list counts as a failure, so text without a recognised observation gives the format
  // message instead of a report with no lines.
  return read && !list.empty();
}

std::string FormatObservationsAsIOD(IODConvertKind kind, const ObsFileLineList& list, const ObsCodeList& obsCodes,
                                    const SiteList& sites, const SETTINGS_REPORT_IOD& settings) {
  const bool siteKind = IsSiteListKind(kind);
  std::string out;
  IODStationEntries entries;
  // A first pass collects the stations, because their block must stand before the observation
  // lines. The lookup takes the position as well as the code, and a station already entered is
  // skipped.
  for (const auto& obs : list) {
    if (FindStationEntry(entries, obs->stn, obs->latitude, obs->longitude)) continue;
    if (AddStationEntry(entries, obsCodes, sites, kind, obs->stn, obs->latitude, obs->longitude, obs->altitude))
      continue;
    if (siteKind) {
      out += std::string("# Could not find station [") + obs->stn + "]\r\n";
      out += "# Make sure the Sites.txt file is up-to-date.\r\n";
    } else {
      out += std::string("# Could not find MPC station [") + obs->stn + "]\r\n";
      out += "# Make sure ObsCodes are up-to-date.\r\n";
    }
  }
  out += "------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n";
  for (const IOD_STATION_ENTRY& entry : entries) {
    // A site that was found brings its own identifier and observer. Otherwise the common
    // identifier is used and the observer is made from the code, so "G96" gives "StnG96".
    if (siteKind && entry.found) {
      out += StationLine(entry.code, entry.id, entry, entry.observer);
    } else {
      out += StationLine(siteKind ? entry.code : FourDigits(entry.number), kIODReportObserverId, entry,
                         "Stn" + entry.code);
    }
  }
  out += "------ IOD Lines ------\r\n";
  // Kept outside the loop because the pseudo numbers are drawn from it; a new one for each line
  // would forget the objects already numbered.
  IODObjectIds objects;
  for (const auto& obs : list) {
    const IOD_STATION_ENTRY* entry = FindStationEntry(entries, obs->stn, obs->latitude, obs->longitude);
    std::string station, objectNumber, designation;
    // Site kinds keep the station code and the designation and leave the object number as six
    // blanks. The other kinds do the reverse: the designation is blank and the pseudo number fills
    // the same six characters, 12 becoming "12" and four blanks.
    if (siteKind) {
      station = obs->stn;
      objectNumber = "      ";
      designation = obs->provID;
    } else {
      // The same zero-padded number as in the station block, which ties the line to its station;
      // without an entry it is "0000".
      station = FourDigits(entry ? entry->number : 0);
      char number[32];
      std::snprintf(number, sizeof number, "%-5i ", GetPseudoObjectNumber(objects, obs->permID, obs->provID, obs->trkSub));
      objectNumber = number;
      designation = "         ";
    }
    out += FormatIODLine(settings, station.c_str(), objectNumber.c_str(), designation.c_str(), obs->second, obs->ra,
                         obs->dec, obs->mag, obs->year, obs->month, obs->day, obs->hour, obs->minute);
    out += "\r\n";
  }
  out += "------ end ------\r\n";
  return out;
}

void ConvertReportToIOD(CReportIODDlg& dlg, IODConvertKind kind) {
  SETTINGS_REPORT_IOD settings;
  LoadReportIODSettings(&settings);
  SiteList sites;
  LoadSites(sites);
  const std::string path = GetIODReportFilePath();
  if (!dlg.SaveReportText(path)) return;
  ObsFileLineList list;
  if (!ReadObservationsOfKind(kind, path, list)) {
    ShowConversionError(ReadFailureText(kind));
    return;
  }
  ObsCodeList obsCodes;
  LoadObsCodes(GetObsCodesReadPath(), &obsCodes);
  // The report is formatted from the list in memory before WriteReport replaces the file the list
  // was read from.
  if (!WriteReport(FormatObservationsAsIOD(kind, list, obsCodes, sites, settings))) return;
  dlg.LoadReportText(path);
}

void WriteMPC1992Block(std::string& out, const IODObservations& observations, const OBSERVATORY_INFO* active) {
  const OBSERVATORY_INFO working = WorkingObservatory(active);
  // Decided by the status, not by a null profile: an active profile with status 3 also gets 'V'
  // and the second line, but with the profile's position.
  const bool roving = working.observatory_status == 3;
  MID_EXPOSURE_RULE rule = MidExposureRuleOf(working, working.date_obs_reference);
  // Overrides the profile's own precision, so both blocks write their dates with the same setting.
  rule.date_obs_precision = 1;
  for (const IOD_OBSERVATION& obs : observations) {
    double latitude = obs.siteLatitude, longitude = obs.siteLongitude;
    if (active != nullptr) {
      // A flag of 1 negates the stored value: latitude 33.5 becomes -33.5, and longitude 70.25
      // becomes -70.25, which the step below turns into 289.75.
      latitude = working.state_lat_north == 1 ? -working.latitude : working.latitude;
      longitude = working.state_lon_east == 1 ? -working.longitude : working.longitude;
    }
    if (longitude < 0) longitude += 360.0;
    char longitudeText[32], heightText[32];
    std::snprintf(longitudeText, sizeof longitudeText, "%8.4f", longitude);
    const double height = active != nullptr ? working.height_in_meters : obs.siteHeight;
    std::snprintf(heightText, sizeof heightText, "%i", static_cast<int>(height));
    const std::string latitudeText = FormatLatitudeText(false, nullptr, latitude);

    const std::string objectNumber = GetIODObjectNumber(obs.line);
    const std::string designation = MakeDesignationField("", "", objectNumber.c_str(), true);
    char date[kDateTextSize] = "";
    // There is one time per observation, so it serves as both first and last, with equal
    // exposures.
    FormatMPCDate(rule, date, obs.time, obs.time, 0.0001, 0.0001);
    char ra[kRADecTextSize], dec[kRADecTextSize];
    FormatRADec(ra, true, true, false, false, obs.ra);
    FormatRADec(dec, false, true, false, false, obs.dec);
    // Roving takes precedence over the camera type. The character lands in column 15, after the
    // 12-character designation and two blanks.
    const char column15 = roving ? 'V' : working.camera_type == OBS_CAMERA_CCD ? 'C' : 'B';
    char line[256];
    std::snprintf(line, sizeof line, "%s  %c%s%s%s         %4.1f %s      %s\r\n", designation.c_str(), column15, date,
                  ra, dec, obs.magnitude, "V", working.mpc_code);
    out += line;
    if (roving) {
      // The second line repeats the designation and date of the first, and the padding to 12 keeps
      // its 'v' in column 15 under the 'V'.
      std::snprintf(line, sizeof line, "%12s  v%s1 %s   %s   %5s                247\r\n", designation.c_str(), date,
                    longitudeText, latitudeText.c_str(), heightText);
      out += line;
    }
  }
}

std::string FormatIODAsMPC1992(const IODObservations& observations, const OBSERVATORY_INFO* active) {
  std::string out = "---------- Preserved Site (roving) ----------\r\n";
  // A null profile always selects the roving form, using each observation's own site. If active is
  // null too, the second block repeats the first; with an ordinary profile, three observations
  // give six lines here and three below.
  WriteMPC1992Block(out, observations, nullptr);
  out += "\r\n---------- With Active Observatory ----------\r\n";
  WriteMPC1992Block(out, observations, active);
  return out;
}

void ConvertReportToMPC1992(CReportIODDlg& dlg, const OBSERVATORY_INFO* active) {
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  if (!dlg.GetObservationsWithSites(observations, sites, &error, false)) {
    ShowConversionError(error.c_str());
    return;
  }
  if (!WriteReport(FormatIODAsMPC1992(observations, active))) return;
  dlg.LoadReportText(GetIODReportFilePath());
}
