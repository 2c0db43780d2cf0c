// ALCDEF metadata writer: the key lines in table order, then up to ten comparison stars.
#include "lightcurve/alcdef_writer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/sexagesimal.h"

namespace {

// Prints one metadata record and its reference stars as key=value lines in a fixed order. Small
// helpers decide how a value looks and whether an empty text gets a line at all;
// WriteAlcdefMetadata calls them key by key on an open stream and reports nothing itself.
// WriteAlcdefMetadataFile puts earlier content in front of that section and learns from the atomic
// writer's Commit whether the whole succeeded. No state is kept between calls.
constexpr size_t kMaxCompStars = 10;

// The word of a stored enumeration number; numbers outside the list take its last word.
const char* Word(const std::vector<const char*>& words, int32_t value) {
  // Testing for a negative value first keeps the cast to size_t below from wrapping. The list must
  // not be empty, as back() needs an element: 7 looked up in kStandard gives TRANSFORMED.
  if (value < 0 || value >= static_cast<int32_t>(words.size())) return words.back();
  return words[static_cast<size_t>(value)];
}

const char* TrueFalse(uint8_t flag) { return flag ? "TRUE" : "FALSE"; }

void Line(FILE* f, const char* key, const char* value) { std::fprintf(f, "%s=%s\r\n", key, value); }

// For optional keys: an empty field leaves the whole line out rather than writing a key without a
// value.
void TextLine(FILE* f, const char* key, const char* value) {
  if (value[0] != '\0') Line(f, key, value);
}

// "%<fmt>" of value with "+" before values of zero and above.
void SignedLine(FILE* f, const char* key, const char* format, double value) {
  char number[64];
  std::snprintf(number, sizeof number, format, value);
  // Only the plus is added here, since printf supplies the minus itself: with "%.3f", 12.5 becomes
  // +12.500 and -3.25 becomes -3.250.
  std::fprintf(f, "%s=%s%s\r\n", key, value >= 0.0 ? "+" : "", number);
}

// n is the star's number counted from 1 and ends each key except EQUINOX; an empty magBand drops
// the COMPMAGBAND line.
void WriteCompStar(FILE* f, int n, const CATALOG_STAR& star, const char* magBand) {
  char raH[kRADecTextSize], raM[kRADecTextSize], raS[kRADecTextSize];
  char decD[kRADecTextSize], decM[kRADecTextSize], decS[kRADecTextSize];
  FormatRADecParts(raH, raM, raS, decD, decM, decS, star.ra, star.dec);
  // The star's name is its own position run together, from the same six parts as the two lines
  // below, so name and coordinates cannot disagree.
  std::fprintf(f, "COMPNAME%i=%s%s%s %s%s%s\r\n", n, raH, raM, raS, decD, decM, decS);
  std::fprintf(f, "COMPRA%i=%s:%s:%s\r\n", n, raH, raM, raS);
  std::fprintf(f, "COMPDEC%i=%s:%s:%s\r\n", n, decD, decM, decS);
  Line(f, "EQUINOX", "J2000.0");
  char key[32];
  std::snprintf(key, sizeof key, "COMPMAG%i", n);
  SignedLine(f, key, "%.3f", star.magnitude);
  if (magBand[0] != '\0') std::fprintf(f, "COMPMAGBAND%i=%s\r\n", n, magBand);
  const double b = star.bandMag[1] / 1000.0, v = star.bandMag[2] / 1000.0;
  // Both bands must be above zero, so a star lacking either gets no colour index. Stored values
  // are thousandths of a magnitude: 12345 and 11700 give 12.345 - 11.700, written as +0.645.
  if (b > 0.0 && v > 0.0) {
    std::snprintf(key, sizeof key, "COMPCI%i", n);
    SignedLine(f, key, "%.3f", b - v);
    std::fprintf(f, "COMPCIBAND%i=BV\r\n", n);
  }
}

}  // namespace

void WriteAlcdefMetadata(FILE* f, const ALCDEF_METADATA& m, const CatalogStarList& compStars) {
  // The position of a word in these three lists is the stored number, so reordering them changes
  // the meaning of existing records.
  static const std::vector<const char*> kExpJd = {"START", "MID", "END"};
  static const std::vector<const char*> kStandard = {"NONE", "INTERNAL", "TRANSFORMED"};
  static const std::vector<const char*> kApplied = {"NONE", "AVERAGE", "POINT"};

  const bool noNumber = m.objectNumber[0] == '\0';
  const char* number = noNumber ? "0" : m.objectNumber;
  // An object with neither number nor designation is identified by its name: with only the name
  // "Abc" set, the section has OBJECTNUMBER=0, OBJECTNAME=Abc and MPCDESIG=Abc. If a number
  // exists, an empty designation stays empty and its line is left out.
  const char* desig = (noNumber && m.mpcDesig[0] == '\0') ? m.objectName : m.mpcDesig;

  std::fputs("STARTMETADATA\r\n", f);
  Line(f, "REVISEDDATA", TrueFalse(m.revisedData));
  Line(f, "ALLOWSHARING", TrueFalse(m.allowSharing));
  Line(f, "SUBMITPDS", TrueFalse(m.submitPds));
  TextLine(f, "LASTUPDATE", m.lastUpdate);
  TextLine(f, "LCBLOCKID", m.lcBlockId);
  Line(f, "OBJECTNUMBER", number);
  TextLine(f, "OBJECTNAME", m.objectName);
  TextLine(f, "MPCDESIG", desig);
  std::fprintf(f, "SESSIONDATE=%i-%02i-%02i\r\n", m.sessionYear, m.sessionMonth, m.sessionDay);
  std::fprintf(f, "SESSIONTIME=%02i:%02i:%02i\r\n", m.sessionHour, m.sessionMinute, m.sessionSecond);
  TextLine(f, "CONTACTNAME", m.contactName);
  TextLine(f, "CONTACTINFO", m.contactInfo);
  // The stores hold whole key lines; a record from a file may lack its NUL, so stay inside the field.
  if (m.observers[0] != '\0') std::fprintf(f, "%.*s\r\n", static_cast<int>(strnlen(m.observers, sizeof m.observers)), m.observers);
  if (m.comment[0] != '\0') std::fprintf(f, "%.*s\r\n", static_cast<int>(strnlen(m.comment, sizeof m.comment)), m.comment);
  TextLine(f, "FACILITY", m.facility);
  TextLine(f, "MPCCODE", m.mpcCode);
  TextLine(f, "TELESCOPE", m.telescope);
  TextLine(f, "DETECTOR", m.detector);
  SignedLine(f, "OBSLONGITUDE", "%.6f", m.obsLongitude);
  SignedLine(f, "OBSLATITUDE", "%.5f", m.obsLatitude);
  std::fprintf(f, "EXPOSURE=%i\r\n", m.exposure);
  Line(f, "EXPJD", Word(kExpJd, m.expJd));
  TextLine(f, "OBJECTRA", m.objectRa);
  TextLine(f, "OBJECTDEC", m.objectDec);
  TextLine(f, "EPOCH", m.epoch);
  // Zero is a valid angle, so separate flags tell whether phase and bisector values are present.
  if (m.hasPhase) SignedLine(f, "PHASE", "%.2f", m.phase);
  if (m.hasPabl) SignedLine(f, "PABL", "%.1f", m.pabl);
  if (m.hasPabb) SignedLine(f, "PABB", "%.1f", m.pabb);
  TextLine(f, "FILTER", m.filter);
  TextLine(f, "MAGBAND", m.magBand);
  Line(f, "CICORRECTION", TrueFalse(m.ciCorrection));
  TextLine(f, "CIBAND", m.ciBand);
  Line(f, "DIFFERMAGS", TrueFalse(m.differMags));
  // The zero point is written only beside DIFFERMAGS=TRUE; LTCDAYS and UCORMAG below likewise
  // depend on the key before them.
  if (m.differMags) std::fprintf(f, "DIFFZEROMAG=%f\r\n", m.diffZeroMag);
  Line(f, "STANDARD", Word(kStandard, m.standard));
  Line(f, "LTCAPP", Word(kApplied, m.ltcApp));
  Line(f, "LTCTYPE", m.ltcType != 0 ? "LIGHTTIME" : "NONE");
  if (m.ltcType != 0) std::fprintf(f, "LTCDAYS=%f\r\n", m.ltcDays);
  Line(f, "REDUCEDMAGS", Word(kApplied, m.reducedMags));
  if (m.reducedMags != 0) std::fprintf(f, "UCORMAG=%f\r\n", m.ucorMag);
  // Fixed, so data lines placed after this section have to separate their values with '|'.
  Line(f, "DELIMITER", "PIPE");
  const size_t stars = std::min(compStars.size(), kMaxCompStars);
  for (size_t i = 0; i < stars; ++i) WriteCompStar(f, static_cast<int>(i + 1), compStars[i], m.magBand);
  std::fputs("ENDMETADATA\r\n", f);
}

bool WriteAlcdefMetadataFile(const std::string& path, bool append, const ALCDEF_METADATA& meta,
                             const CatalogStarList& compStars) {
  // Appending rewrites the whole file through a temporary one, so a failed write keeps the old file.
  std::string previous;
  // A missing file is no error when appending; it just starts empty. An existing file that cannot
  // be read stops here, because going on would replace its content with the new section alone.
  if (append && std::filesystem::exists(path) && !ReadTextFile(path, previous)) return false;
  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return false;
  // The old bytes must go in before the section, which is written at the stream's current
  // position.
  if (!previous.empty() && !writer.Write(previous.data(), previous.size())) return false;
  WriteAlcdefMetadata(writer.File(), meta, compStars);
  return writer.Commit();
}
