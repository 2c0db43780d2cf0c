// Building the text of a JPL Horizons batch job.
#include "orbits/jpl_job_file.h"

#include <cctype>
#include <cstdio>

#include "core/time_utils.h"

namespace {

// Builds a Horizons batch job out of text parts. Each part consists of whole lines ending in CR
// LF, so BuildJplJob can simply join command, observer and times. BuildJplTargetCommand checks the
// target before putting it in quotes, because a quote or line end inside would break out of the
// value. Times are either a range or a list of Julian dates, and both list builders write their
// dates through AppendJplDate. No state is kept between calls.
constexpr const char* kJplEol = "\r\n";
// About 0.0000116 day, which is more than the last of the six decimals printed by '%f', so a shift
// by it shows in the text.
constexpr double kJplOneSecondInDays = 1.0 / 86400.0;

std::string JplFormat(const char* format, double a, double b, double c) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

bool HasQuoteOrLineEnd(const std::string& text) { return text.find_first_of("'\"\r\n") != std::string::npos; }

// "-31" passes; an empty text, a lone "-" and "+5" do not.
bool IsSignedInteger(const std::string& text) {
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Element lines only: no quotes, and every line of printable characters.
bool IsPlainElementText(const std::string& tle) {
  if (tle.find_first_of("'\"") != std::string::npos) return false;
  for (char c : tle) {
    if (c != '\r' && c != '\n' && !std::isprint(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Appends the dates " '%f'" four to a "TLIST=" line; count is the number already written.
void AppendJplDate(std::string& out, double jd, size_t count) {
  // With five dates the fifth has count 4 and opens a second line. At count 0 nothing is added,
  // because the caller has already written the first "TLIST=".
  if (count > 0 && count % 4 == 0) out += std::string(kJplEol) + "TLIST=";
  char text[64];
  std::snprintf(text, sizeof text, " '%f'", jd);
  out += text;
}

}  // namespace

bool BuildJplTargetCommand(int type, const std::string& target, const std::string& tle, std::string* command,
                           std::vector<std::string>* log) {
  const std::string eol = kJplEol;
  switch (type) {
    case 4:
      // The test for an empty text also protects tle.back() below.
      if (tle.empty() || !IsPlainElementText(tle)) {
        log->push_back("Please provide Two-Line Element (TLE).");
        return false;
      }
      *command = "COMMAND='TLE'" + eol + "TLE='" + eol + tle + (tle.back() == '\n' ? "" : eol) + "'" + eol;
      return true;
    case 0:
      if (!IsSignedInteger(target)) {
        log->push_back("Major-body lookup requires a numeric target ID.");
        log->push_back("Use \"Search->Major-body Lookup\" to find relevant ID numbers.");
        return false;
      }
      *command = "COMMAND='" + target + "'" + eol;
      return true;
    case 1:
    case 2:
    case 3:
      // The type only picks the prefix: "433" as type 1 gives COMMAND='433;', and "Ceres" as type
      // 2 gives COMMAND='NAME=Ceres;'.
      if (target.empty() || HasQuoteOrLineEnd(target)) {
        log->push_back("Please specify a target identifier.");
        return false;
      }
      *command = std::string("COMMAND='") + (type == 2 ? "NAME=" : type == 3 ? "DES=" : "") + target + ";'" + eol;
      return true;
    default:
      log->push_back("Invalid lookup type specified.");
      return false;
  }
}

// Outer spaces are dropped and the rest must be digits: " 433 " gives "433", while "4 33" and a
// blank text give an empty string, which callers take as invalid.
std::string CleanJplRecordNumber(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::string number = text.substr(first, text.find_last_not_of(' ') - first + 1);
  for (char c : number) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return "";
  }
  return number;
}

std::string JplObserverLines(const JPL_JOB_OBSERVER& observer) {
  const std::string eol = kJplEol;
  const std::string marker = "JPL_SATELLITE_";
  const size_t at = observer.profileName.find(marker);
  // The marker may stand anywhere in the profile name. What follows it becomes the center, so
  // "JPL_SATELLITE_-48" gives CENTER='-48' with zero site offsets, and the profile's coordinates
  // are not used.
  if (at != std::string::npos) {
    return "CENTER='" + observer.profileName.substr(at + marker.size()) + "'" + eol + "COORD_TYPE=GEODETIC" + eol +
           "SITE_COORD='0,0,0'" + eol;
  }
  // The site height goes out in kilometres: 2400 m is written as 2.400000.
  return "CENTER='coord@399'" + eol + "COORD_TYPE=GEODETIC" + eol +
         JplFormat("SITE_COORD='%f,%f,%f'", observer.longitude, observer.latitude, observer.heightMeters / 1000.0) +
         eol;
}

std::string JplTimeRangeLines(const std::string& start, const std::string& stop, int stepMinutes) {
  const std::string eol = kJplEol;
  return "START_TIME='" + start + "'" + eol + "STOP_TIME='" + stop + "'" + eol + "STEP_SIZE='" +
         std::to_string(stepMinutes) + "min'" + eol;
}

std::string JplTimeListFromJDs(const std::vector<double>& jds) {
  std::string out = std::string("TLIST_TYPE=JD") + kJplEol + "TLIST=";
  for (size_t i = 0; i < jds.size(); ++i) {
    // A last date equal to the first is moved on by one second so that the two differ; i >= 1
    // keeps a single date unchanged.
    const bool repeatsFirst = i + 1 == jds.size() && i >= 1 && jds[i] == jds[0];
    AppendJplDate(out, repeatsFirst ? jds[i] + kJplOneSecondInDays : jds[i], i);
  }
  return out + kJplEol;
}

std::string JplTimeListFromImages(const std::vector<double>& times) {
  std::string out = std::string("TLIST_TYPE=JD") + kJplEol + "TLIST=";
  const size_t n = times.size();
  for (size_t i = 0; i < n; ++i) {
    const bool repeatsFirst = i + 1 == n && i >= 1 && times[i] == times[0];
    double jd = 0;
    UnixTimeToJD(&jd, repeatsFirst ? times[i] + 1 : times[i]);
    AppendJplDate(out, jd, i);
  }
  // Besides the image times, an even grid from the first to the last is added. It needs two images
  // with times above zero; a last time before the first adds nothing.
  if (n >= 2 && times.front() > 0 && times.back() > 0) {
    const double first = times.front(), last = times.back();
    const long minutes = static_cast<long>((last - first) / 60);
    // The step grows with the span to limit the number of dates: 10 hours are 600 minutes, so the
    // step is 600 seconds and the grid has 61 dates.
    const double step = minutes < 599 ? 60 : minutes < 5999 ? 600 : 3600;
    // At most 601 grid dates are written; with hourly steps they cover 25 days.
    for (size_t j = 0; j <= 600 && first + j * step <= last; ++j) {
      double jd = 0;
      UnixTimeToJD(&jd, first + j * step);
      // Counting on from n keeps four dates to a line across both parts: after three image dates,
      // the first grid date fills the line and the second starts a new one.
      AppendJplDate(out, jd, n + j);
    }
  }
  return out + kJplEol;
}

std::string BuildJplJob(const std::string& command, const std::string& observer, const std::string& times) {
  const std::string eol = kJplEol;
  return "!$$SOF" + eol + command + "OBJ_DATA='NO'" + eol + "MAKE_EPHEM='YES'" + eol + "TABLE_TYPE='OBSERVER'" + eol +
         "CSV_FORMAT=YES" + eol + "ANG_FORMAT=DEG" + eol + observer + times +
         "QUANTITIES='1,4,9,10,19,20,27,43,47'" + eol + "!$$EOF" + eol;
}

std::string JplMajorBodyJob() { return "!$$SOF\r\nCOMMAND='MB'\r\n!$$EOF\r\n"; }
