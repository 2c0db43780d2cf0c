// ALCDEF reader: a line at a time, each line offered to the key handlers in table order.
#include "lightcurve/alcdef_reader.h"

#include "core/text_values.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/time_utils.h"

namespace {

// One piece of the file is at most this many characters; a longer line continues as a new line.
constexpr int kLineBufferSize = 4095;
constexpr size_t kNoLimit = 0;
// The stored OBSERVERS/COMMENT text takes a further line only while it holds at most this many.
constexpr size_t kObserversAppendLimit = 1023;
constexpr size_t kCommentAppendLimit = 2047;

enum class KeyKind { Text, Number, Integer, Flag, Words, Date, Time, Lines };

struct KeyHandler {
  const char* key;
  size_t limit;  // the value must be shorter; kNoLimit accepts any length
  KeyKind kind;
  size_t offset;                  // field of ALCDEF_METADATA
  size_t fieldSize;               // text fields and line stores
  const char* const* words;       // Words: the enumeration's words, by stored number
  size_t presentOffset;           // Number keys: offset of the present flag (0 = none);
                                  // Lines keys: the stored length that still takes a line
};

const char* const kTrueFalse[] = {"FALSE", "TRUE", nullptr};
const char* const kExpJd[] = {"START", "MID", "END", nullptr};
const char* const kStandard[] = {"NONE", "INTERNAL", "TRANSFORMED", nullptr};
const char* const kApplied[] = {"NONE", "AVERAGE", "POINT", nullptr};
const char* const kLtcType[] = {"NONE", "LIGHTTIME", nullptr};
const char* const kDelimiter[] = {"PIPE", "SEMIC", "TAB", nullptr};

#define FIELD(name) offsetof(ALCDEF_METADATA, name), sizeof(ALCDEF_METADATA::name)
#define SCALAR(name) offsetof(ALCDEF_METADATA, name), 0

const KeyHandler kHandlers[] = {
    {"REVISEDDATA", kNoLimit, KeyKind::Flag, SCALAR(revisedData), kTrueFalse, 0},
    {"ALLOWSHARING", kNoLimit, KeyKind::Flag, SCALAR(allowSharing), kTrueFalse, 0},
    {"SUBMITPDS", kNoLimit, KeyKind::Flag, SCALAR(submitPds), kTrueFalse, 0},
    {"LASTUPDATE", 40, KeyKind::Text, FIELD(lastUpdate), nullptr, 0},
    {"LCBLOCKID", 30, KeyKind::Text, FIELD(lcBlockId), nullptr, 0},
    {"OBJECTNUMBER", 50, KeyKind::Text, FIELD(objectNumber), nullptr, 0},
    {"OBJECTNAME", 50, KeyKind::Text, FIELD(objectName), nullptr, 0},
    {"MPCDESIG", 50, KeyKind::Text, FIELD(mpcDesig), nullptr, 0},
    {"SESSIONDATE", 20, KeyKind::Date, SCALAR(sessionYear), nullptr, 0},
    {"SESSIONTIME", 20, KeyKind::Time, SCALAR(sessionHour), nullptr, 0},
    {"CONTACTNAME", 100, KeyKind::Text, FIELD(contactName), nullptr, 0},
    {"CONTACTINFO", 160, KeyKind::Text, FIELD(contactInfo), nullptr, 0},
    {"OBSERVERS", 256, KeyKind::Lines, FIELD(observers), nullptr, kObserversAppendLimit},
    {"COMMENT", 256, KeyKind::Lines, FIELD(comment), nullptr, kCommentAppendLimit},
    {"FACILITY", 100, KeyKind::Text, FIELD(facility), nullptr, 0},
    {"MPCCODE", 100, KeyKind::Text, FIELD(mpcCode), nullptr, 0},
    {"TELESCOPE", 50, KeyKind::Text, FIELD(telescope), nullptr, 0},
    {"DETECTOR", 50, KeyKind::Text, FIELD(detector), nullptr, 0},
    {"OBSLONGITUDE", 30, KeyKind::Number, SCALAR(obsLongitude), nullptr, 0},
    {"OBSLATITUDE", 30, KeyKind::Number, SCALAR(obsLatitude), nullptr, 0},
    {"EXPOSURE", 20, KeyKind::Integer, SCALAR(exposure), nullptr, 0},
    {"EXPJD", 20, KeyKind::Words, SCALAR(expJd), kExpJd, 0},
    {"OBJECTRA", 50, KeyKind::Text, FIELD(objectRa), nullptr, 0},
    {"OBJECTDEC", 50, KeyKind::Text, FIELD(objectDec), nullptr, 0},
    {"EPOCH", 20, KeyKind::Text, FIELD(epoch), nullptr, 0},
    {"PHASE", 20, KeyKind::Number, SCALAR(phase), nullptr, offsetof(ALCDEF_METADATA, hasPhase)},
    {"PABL", 20, KeyKind::Number, SCALAR(pabl), nullptr, offsetof(ALCDEF_METADATA, hasPabl)},
    {"PABB", 20, KeyKind::Number, SCALAR(pabb), nullptr, offsetof(ALCDEF_METADATA, hasPabb)},
    {"FILTER", 10, KeyKind::Text, FIELD(filter), nullptr, 0},
    {"MAGBAND", 10, KeyKind::Text, FIELD(magBand), nullptr, 0},
    {"CICORRECTION", 10, KeyKind::Flag, SCALAR(ciCorrection), kTrueFalse, 0},
    {"CIBAND", 10, KeyKind::Text, FIELD(ciBand), nullptr, 0},
    {"DIFFERMAGS", 20, KeyKind::Flag, SCALAR(differMags), kTrueFalse, 0},
    {"DIFFZEROMAG", 20, KeyKind::Number, SCALAR(diffZeroMag), nullptr, 0},
    {"STANDARD", 20, KeyKind::Words, SCALAR(standard), kStandard, 0},
    {"LTCAPP", 20, KeyKind::Words, SCALAR(ltcApp), kApplied, 0},
    {"LTCTYPE", 20, KeyKind::Words, SCALAR(ltcType), kLtcType, 0},
    {"LTCDAYS", 30, KeyKind::Number, SCALAR(ltcDays), nullptr, 0},
    {"REDUCEDMAGS", 20, KeyKind::Words, SCALAR(reducedMags), kApplied, 0},
    {"UCORMAG", 30, KeyKind::Number, SCALAR(ucorMag), nullptr, 0},
    {"DELIMITER", 20, KeyKind::Words, SCALAR(delimiter), kDelimiter, 0},
};

#undef FIELD
#undef SCALAR

// The integer at 1-based character positions first..last of value; positions past its end are empty.
int IntAt(const std::string& value, size_t first, size_t last) {
  if (value.size() < first) return 0;
  return std::atoi(value.substr(first - 1, last - first + 1).c_str());
}

void UpdateSessionJd(ALCDEF_METADATA* m) {
  CalendarToJD(m->sessionYear, m->sessionMonth, m->sessionDay, m->sessionHour, m->sessionMinute,
               &m->sessionJd, m->sessionSecond);
}

int WordIndex(const char* const* words, const std::string& value) {
  for (int i = 0; words[i] != nullptr; ++i) {
    if (strcasecmp(words[i], value.c_str()) == 0) return i;
  }
  return -1;
}

void ApplyKey(const KeyHandler& h, const std::string& value, ALCDEF_METADATA* m) {
  auto* base = reinterpret_cast<unsigned char*>(m);
  switch (h.kind) {
    case KeyKind::Text:
      std::memcpy(base + h.offset, value.c_str(), value.size() + 1);  // value.size() < fieldSize
      break;
    case KeyKind::Number: {
      // A text that is no number ("unspecified") leaves the value unset rather than 0.
      const std::optional<double> read = StrictNumberValue(value);
      if (!read) break;
      const double v = *read;
      std::memcpy(base + h.offset, &v, sizeof v);
      if (h.presentOffset != 0) base[h.presentOffset] = 1;
      break;
    }
    case KeyKind::Integer: {
      // A fraction is cut to its whole part, as before.
      const std::optional<double> read = StrictNumberValue(value);
      if (!read || *read <= INT32_MIN - 1.0 || *read >= INT32_MAX + 1.0) break;
      const int32_t v = static_cast<int32_t>(*read);
      std::memcpy(base + h.offset, &v, sizeof v);
      break;
    }
    case KeyKind::Flag: {
      const int i = WordIndex(h.words, value);
      if (i >= 0) base[h.offset] = static_cast<unsigned char>(i);
      break;
    }
    case KeyKind::Words: {
      const int32_t i = WordIndex(h.words, value);
      if (i >= 0) std::memcpy(base + h.offset, &i, sizeof i);
      break;
    }
    case KeyKind::Date: {
      const int year = IntAt(value, 1, 4), month = IntAt(value, 6, 7), day = IntAt(value, 9, 10);
      if (year < 1000 || year > 9000 || month < 1 || month > 20 || day < 1 || day > 50) break;
      m->sessionYear = year;
      m->sessionMonth = month;
      m->sessionDay = day;
      UpdateSessionJd(m);
      break;
    }
    case KeyKind::Time:
      m->sessionHour = IntAt(value, 1, 2);
      m->sessionMinute = IntAt(value, 4, 5);
      m->sessionSecond = IntAt(value, 7, 8);
      UpdateSessionJd(m);
      break;
    case KeyKind::Lines: {
      char* text = reinterpret_cast<char*>(base + h.offset);
      const size_t have = std::strlen(text);
      std::string line = std::string(h.key) + "=" + value;
      if (have != 0) {
        if (have > h.presentOffset) break;  // the store is full: further lines are dropped
        line = "\r\n" + line;
      }
      // A line that would not fit whole into the field is dropped rather than cut.
      if (have + line.size() >= h.fieldSize) break;
      std::memcpy(text + have, line.c_str(), line.size() + 1);
      break;
    }
  }
}

// Why a DATA value gives no point; empty when it gave one.
std::string ApplyData(const std::string& value, ALCDEF_BLOCK* block) {
  const char delimiter = block->meta.delimiter == ALCDEF_DELIMITER_SEMIC ? ';'
                         : block->meta.delimiter == ALCDEF_DELIMITER_TAB ? '\t'
                                                                         : '|';
  std::string texts[3];
  size_t count = 0, start = 0;
  while (count < 3) {
    const size_t end = value.find(delimiter, start);
    texts[count++] = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  double fields[3] = {0, 0, 0};
  static const char* const kNames[] = {"date", "magnitude", "magnitude error"};
  for (size_t i = 0; i < count; ++i) {
    // An empty error is an unknown one; date and magnitude must be there.
    if (i == 2 && texts[i].find_first_not_of(" \t") == std::string::npos) break;
    const std::optional<double> read = StrictNumberValue(texts[i]);
    if (!read) return "DATA=" + value.substr(0, 80) + ": the " + kNames[i] + " '" + texts[i].substr(0, 32) + "' is not a number";
    fields[i] = *read;
  }
  if (count < 3) return "DATA=" + value.substr(0, 80) + ": fewer than three fields";
  block->points.push_back({fields[0], fields[1], fields[2]});
  return {};
}

}  // namespace

std::string ParseAlcdefLine(const char* line, AlcdefBlockList* blocks, ALCDEF_BLOCK** current) {
  while (*line == ' ' || *line == '\t') ++line;
  if (*line == '\0') return {};
  const char* eq = std::strchr(line, '=');
  const std::string key = eq ? std::string(line, eq) : std::string(line);
  if (!eq) {
    if (strcasecmp(key.c_str(), "STARTMETADATA") == 0) {
      blocks->push_back(std::make_unique<ALCDEF_BLOCK>());
      *current = blocks->back().get();
    }
    return {};
  }
  ALCDEF_BLOCK* block = *current;
  if (block == nullptr) return {};
  const std::string value(eq + 1);
  if (strcasecmp(key.c_str(), "DATA") == 0) return ApplyData(value, block);
  for (const KeyHandler& h : kHandlers) {
    if (strcasecmp(key.c_str(), h.key) != 0) continue;
    if (h.limit != kNoLimit && value.size() >= h.limit) return {};
    ApplyKey(h, value, &block->meta);
    return {};
  }
  return {};
}

bool ReadAlcdefFile(const std::string& path, AlcdefBlockList* blocks, std::vector<std::string>* problems) {
  if (problems) problems->clear();
  FreeAlcdefBlocks(blocks);
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  ALCDEF_BLOCK* current = nullptr;
  char buffer[kLineBufferSize];
  int lineNumber = 0;
  while (std::fgets(buffer, sizeof buffer, file.get()) != nullptr) {
    // A line longer than the buffer is read in pieces, each counted as a line.
    ++lineNumber;
    buffer[std::strcspn(buffer, "\r\n")] = '\0';  // also ends at the first NUL
    const std::string problem = ParseAlcdefLine(buffer, blocks, &current);
    if (problems && !problem.empty()) problems->push_back("line " + std::to_string(lineNumber) + ": " + problem);
  }
  return true;
}

void FreeAlcdefBlocks(AlcdefBlockList* blocks) { blocks->clear(); }
