// Parsing the comet-elements file and keeping its cache.
#include "orbits/elements_comet.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/app_data_paths.h"
#include "core/status_log.h"
#include "core/time_utils.h"
#include "orbits/element_columns.h"
#include "orbits/elements_cache.h"
#include "platform/file_ptr.h"

namespace {

// Columns 103-158 from the first non-blank up to the first pair of blanks.
std::string CometName(std::string_view line) {
  const std::string field = CopyColumns(line, 103, 158);
  const size_t begin = field.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  // Single blanks inside a name stay: "C/2020 F3 (NEOWISE)  MPC" gives "C/2020 F3 (NEOWISE)".
  const size_t end = field.find("  ", begin);
  return field.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The periodic number at the start of the name: its digits and an orbit-type letter C, D, I or P,
// with a fragment suffix ("73P-C"). A name without leading digits has no number.
std::string CometNumber(const std::string& name) {
  size_t k = name.find_first_not_of(' ');
  if (k == std::string::npos) return {};
  const size_t digitsBegin = k;
  while (k < name.size() && std::isdigit(static_cast<unsigned char>(name[k]))) ++k;
  // k has not moved, so the name starts with something other than a digit, as "C/2020 F3" does.
  if (k == digitsBegin) return {};
  std::string number = name.substr(digitsBegin, k - digitsBegin);
  if (k < name.size() && std::string_view("CDIP").find(name[k]) != std::string_view::npos) {
    number += name[k];
    // The suffix is read only after a type letter, and each index is checked first because the
    // name may end at any of these places.
    if (k + 1 < name.size() && name[k + 1] == '-') {
      number += '-';
      if (k + 2 < name.size()) number += name[k + 2];
    }
  }
  return number;
}

// "1P/Halley" becomes "Halley"; a name without a digit before its first '/' stays.
std::string NameAfterNumber(const std::string& name) {
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return name;
  for (size_t k = 0; k < slash; ++k) {
    // The digit must stand before the slash, so "C/2020 F3" is returned whole although digits
    // follow later.
    if (std::isdigit(static_cast<unsigned char>(name[k]))) return name.substr(slash + 1);
  }
  return name;
}

std::string CometAppDataFile(const char* name) { return GetAppDataDir() + "/" + name; }

}  // namespace

bool ElementsComet::ParseLine(std::string_view line, OBJ_KNOWN* record) {
  *record = MakeZeroObjKnown();
  // The length includes the line end when the caller leaves it on, as LoadFile does. The record is
  // already zeroed when a line is refused.
  if (line.size() < 160) return false;
  if (CopyColumns(line, 31, 39).find('.') == std::string::npos) return false;

  // Number and name both come from this one text: "1P/Halley" gives the number "1P" and the name
  // "Halley".
  const std::string name = CometName(line);
  CopyToField(record->number, sizeof record->number, CometNumber(name));
  CopyToField(record->name, sizeof record->name, NameAfterNumber(name));

  const int perihelionYear = static_cast<int>(ColumnNumber(line, 15, 18));
  const int perihelionMonth = static_cast<int>(ColumnNumber(line, 20, 21));
  const double perihelionDay = ColumnNumber(line, 23, 29);
  const double wholeDay = std::floor(perihelionDay);
  // The day carries its time as a fraction: 9.6875 gives wholeDay 9 and hours 16.5, which is
  // stored below as hour 16 and minute 30.
  const double hours = (perihelionDay - wholeDay) * 24.0;
  const double wholeHours = std::floor(hours);

  const int epochYear = static_cast<int>(ColumnNumber(line, 82, 85));
  // A year outside this range is taken as no epoch, and the perihelion date with its whole day
  // stands in for it.
  if (epochYear >= 1800 && epochYear <= 3000) {
    record->epoch_year = static_cast<int16_t>(epochYear);
    record->epoch_month = static_cast<int16_t>(ColumnNumber(line, 86, 87));
    record->epoch_day = static_cast<int16_t>(ColumnNumber(line, 88, 89));
  } else {
    record->epoch_year = static_cast<int16_t>(perihelionYear);
    record->epoch_month = static_cast<int16_t>(perihelionMonth);
    record->epoch_day = static_cast<int16_t>(wholeDay);
  }
  // Comes after both branches, so that the Julian date agrees with the epoch fields whichever
  // branch set them.
  CalendarToJD(record->epoch_year, record->epoch_month, record->epoch_day, 0, 0, &record->epoch_jd, 0.0);

  record->perihelion_year = static_cast<int16_t>(perihelionYear);
  record->perihelion_month = static_cast<int8_t>(perihelionMonth);
  record->perihelion_day = static_cast<int8_t>(wholeDay);
  // Keeps the full fraction. The hour and minute fields below are rounded down and the second
  // stays 0, so only this field holds the exact time.
  record->perihelion_hours = hours;
  record->perihelion_hour = static_cast<int8_t>(wholeHours);
  record->perihelion_minute = static_cast<int8_t>(std::floor((hours - wholeHours) * 60.0));
  record->perihelion_second = 0;

  record->q = ColumnNumber(line, 31, 39);
  record->e = ColumnNumber(line, 42, 49);
  record->w = ColumnNumber(line, 52, 59);
  record->node = ColumnNumber(line, 62, 69);
  record->i = ColumnNumber(line, 72, 79);
  record->H = static_cast<float>(ColumnNumber(line, 92, 95));
  record->G = static_cast<float>(ColumnNumber(line, 97, 100));
  record->source_key = kElementsSourceComet;
  record->position_valid = 0;
  return true;
}

bool ElementsComet::LoadFile(bool force, ElementList* list) {
  const std::string cachePath = CometAppDataFile("ELEMENTS.COMET.bin");
  // A cache that is refused appends nothing, so parsing the text afterwards cannot add comets
  // twice.
  if (!force && ReadElementsCache(cachePath, kElementsSourceComet, list) == CacheReadResult::kOk) {
    return true;
  }
  std::unique_ptr<FILE, FileCloser> file(std::fopen(CometAppDataFile("ELEMENTS.COMET").c_str(), "r"));
  if (!file) return false;
  // Parsed comets gather here first, so the cache gets only these and not the records already in
  // the caller's list.
  ElementList comets;
  char buffer[256] = {};
  // Reads at most 254 characters a call. A longer line arrives in pieces, and a piece below 160
  // characters is turned away by ParseLine.
  while (std::fgets(buffer, 255, file.get()) != nullptr) {
    OBJ_KNOWN record;
    if (ParseLine(buffer, &record)) comets.push_back(record);
  }
  file.reset();
  // Has to run before the splice, which empties comets; the other way round the cache would hold
  // no records.
  const bool written = WriteElementsCache(cachePath, kElementsSourceComet, comets);
  list->splice(list->end(), comets);
  if (!written) {
    AddStatus("ElementsComet::LoadFile: Unable to save binary variant to file", true);
    return false;
  }
  return true;
}
