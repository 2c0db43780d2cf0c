// The photometry sets controller's ALCDEF side: blocks into sets and sets into blocks, the
// metadata updates of the editor and the export form.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "lightcurve/alcdef_writer.h"
#include "lightcurve/photometry_dlg.h"

namespace {

void AlcdefSetsError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Metadata texts are fixed character arrays, so the length is capped at the array size and a field
// filled to its last character needs no terminator.
template <size_t N>
size_t AlcdefFieldLength(const char (&field)[N]) {
  return strnlen(field, N);
}

// Compares up to the first terminator or the end of the array; bytes left over behind a terminator
// don't count as a difference.
template <size_t N>
bool AlcdefFieldsDiffer(const char (&a)[N], const char (&b)[N]) {
  return std::strncmp(a, b, N) != 0;
}

// "%.3f" with a "+" before values that are not negative.
void AlcdefSignedText(char* out, size_t size, double value) {
  std::snprintf(out, size, value >= 0 ? "+%.3f" : "%.3f", value);
}

// The leading number of a text, as the C library reads it (0 for none).
double AlcdefLeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

// Reads fixed columns: the hours are the first two characters and the minutes start at the fourth,
// whatever the separator is. The minutes carry the fraction, so the seconds are passed as 0. "05
// 30.5" is 5 h 30.5 min, or 82.625 degrees.
double ParseObjectRA(const char* text) {
  const std::string s = text != nullptr ? text : "";
  if (s.size() < 5) return 0;
  double ra = 0, dec = 0;
  SexagesimalToDegrees(&ra, &dec, false, AlcdefLeadingNumber(s.substr(0, 2)), AlcdefLeadingNumber(s.substr(3)), 0, 0,
                       0, 0);
  return ra;
}

// The first character is reserved for the sign, so the degrees are characters two and three and
// the minutes start at the fifth. The sign is handed over as a flag because a number can't carry
// it for zero degrees: "-00 30.0" must give -0.5, not 0.5.
double ParseObjectDec(const char* text) {
  const std::string s = text != nullptr ? text : "";
  if (s.size() < 6) return 0;
  double ra = 0, dec = 0;
  SexagesimalToDegrees(&ra, &dec, s[0] == '-', 0, 0, 0, AlcdefLeadingNumber(s.substr(1, 2)),
                       AlcdefLeadingNumber(s.substr(4)), 0);
  return dec;
}

void WriteAlcdefDataLine(FILE* file, const PHOTOMETRY_SET& set, const PHOTOMETRY_ENTRY& point) {
  char jd[64], mag[64], err[64];
  std::snprintf(jd, sizeof jd, "%f", point.jd + point.timeOffset);
  // The point's own offset and the whole set's offset are both added: 14.200 measured with offsets
  // 0.050 and -0.100 is written as +14.150.
  AlcdefSignedText(mag, sizeof mag, point.magMeasured + point.magOffset + set.magOffset);
  AlcdefSignedText(err, sizeof err, point.magUncertainty);
  std::fprintf(file, "DATA=%s|%s|%s\r\n", jd, mag, err);
}

bool CPhotometryDlg::ImportAlcdef(const std::string& path, bool append) {
  AlcdefBlockList blocks;
  std::vector<std::string> problems;
  if (!ReadAlcdefFile(path, &blocks, &problems)) {
    AlcdefSetsError("Unable to open file for reading.");
    return false;
  }
  // Lines whose numbers are no numbers are left out, never read as 0: the user is told which.
  if (!problems.empty()) {
    std::string text = "Lines of '" + path + "' were left out:";
    // The message lists at most ten lines: 13 problems show ten and "... and 3 more". The import
    // still goes on with what could be read.
    for (size_t i = 0; i < problems.size() && i < 10; ++i) text += "\r\n" + problems[i];
    if (problems.size() > 10) text += "\r\n... and " + std::to_string(problems.size() - 10) + " more";
    AlcdefSetsError(text.c_str());
  }
  // This check comes before the old sets are cleared, so a refused file leaves the existing sets
  // in place.
  if (blocks.empty()) {
    AlcdefSetsError("No lightcurve blocks identified in the specified file.");
    return false;
  }
  if (!append) {
    // The table's rows and selection name the sets about to be freed.
    m_rows.clear();
    m_selectedSets.clear();
    m_sets.ClearSets();
  }
  for (const auto& block : blocks) AddSetFromAlcdefBlock(*block);
  FreeAlcdefBlocks(&blocks);
  PhotometrySetList& sets = m_sets.Sets();
  // The front of the whole list becomes current, so after an appending import that is the first
  // older set, if there was one, rather than an imported one.
  m_sets.SetCurrentSet(sets.empty() ? nullptr : sets.front().get());
  RefreshSets();
  return true;
}

void CPhotometryDlg::ImportAlcdefFromMenu() {
  if (const auto path = ChooseOpenFile("txt", "Text files")) ImportAlcdef(*path, true);
}

void CPhotometryDlg::AddSetFromAlcdefBlock(const ALCDEF_BLOCK& block) {
  // The 0 is only provisional, as the table rebuild behind RefreshSets numbers the sets.
  PhotometrySetPtr set = CreateSet(0);
  // The metadata must be in place before the points are added: the position comes from it, and
  // each point takes its band, exposure and corrections from it.
  ApplyMetadata(*set, block.meta, false);
  const double ra = ParseObjectRA(set->metadata->objectRa);
  const double dec = ParseObjectDec(set->metadata->objectDec);
  for (const ALCDEF_DATA_POINT& data : block.points) AddAlcdefDataPoint(*set, data, ra, dec);
  if (set->metadata->mpcCode[0] == '\0') {
    CopyTextBounded(set->metadata->mpcCode, "247", static_cast<int>(sizeof set->metadata->mpcCode));
  }
  AppendSet(std::move(set));
}

void CPhotometryDlg::AddAlcdefDataPoint(PHOTOMETRY_SET& set, const ALCDEF_DATA_POINT& data, double raDeg,
                                        double decDeg) {
  const ALCDEF_METADATA& m = *set.metadata;
  PhotometryEntryPtr point = NewPhotometryEntry();
  PHOTOMETRY_ENTRY& e = *point;
  CopyTextBounded(e.band, m.magBand, static_cast<int>(sizeof e.band));

  // The data line's date is the exposure's start or end as EXPJD says; the point keeps its middle.
  const double halfExposure = m.exposure / 2.0 / 86400.0;
  // With a 120 s exposure the shift is 60 s, about 0.000694 days: added to a start date,
  // subtracted from an end date. With other EXPJD values the date is taken as the middle already.
  double shift = 0;
  if (m.expJd == ALCDEF_EXPJD_START) {
    shift = halfExposure;
  } else if (m.expJd == ALCDEF_EXPJD_END) {
    shift = -halfExposure;
  }
  const double t = data.jd + shift;
  // The file's date already includes the light-time correction, so it is kept as jdLtc and the
  // correction is taken out again for jd. With t = 2459000.500 and ltcDays = -0.010, jd becomes
  // 2459000.510.
  if (m.ltcApp == ALCDEF_APPLIED_AVERAGE || m.ltcApp == ALCDEF_APPLIED_POINT) {
    e.ltcValid = 1;
    e.jdLtc = t;
    e.jd = t - m.ltcDays;
  } else {
    e.ltcValid = 0;
    e.jdLtc = 0;
    e.jd = t;
  }

  // Differential magnitudes are raised by the block's zero point: 0.250 with a zero point of
  // 14.000 becomes 14.250. A zero point of -90 or less counts as not given, and the magnitude
  // stays as it is.
  const double zero = m.differMags == 1 && m.diffZeroMag > -90 ? m.diffZeroMag : 0;
  const double mag = data.mag + zero;
  // A reduced magnitude is kept as the absolute one, and the measured one is recovered by removing
  // the correction: 12.0 with ucorMag = -2.5 gives 14.5.
  if (m.reducedMags == ALCDEF_APPLIED_AVERAGE || m.reducedMags == ALCDEF_APPLIED_POINT) {
    e.magAbsoluteValid = 1;
    e.magAbsolute = mag;
    e.magMeasured = mag - m.ucorMag;
  } else {
    e.magAbsoluteValid = 0;
    e.magAbsolute = 0;
    e.magMeasured = mag;
  }
  e.magUncertainty = data.magErr;

  // Derived from jd, not from the data line's date, so it follows the exposure and light-time
  // shifts above.
  JDToUnixTime(&e.unixTime, e.jd);
  e.raDeg = raDeg;
  e.decDeg = decDeg;
  CopyTextBounded(e.raText, m.objectRa, static_cast<int>(sizeof e.raText));
  CopyTextBounded(e.decText, m.objectDec, static_cast<int>(sizeof e.decText));
  e.phaseValid = m.hasPhase;
  e.phaseAngle = m.phase;
  e.pablValid = m.hasPabl;
  e.pabbValid = m.hasPabb;
  e.pabl = m.pabl;
  e.pabb = m.pabb;

  // The text is rounded to a tenth of a second first, so that 59.96 s reads as the next minute.
  const auto tenths = static_cast<int64_t>(std::llround((e.jd - kJulianDateUnixEpoch) * 864000.0));
  // Rounds down for dates before the Unix epoch too, so the remaining tenths stay between 0 and 9:
  // -1 tenth gives whole = -1 and a remainder of 9, the last 0.9 s of the previous second. Plain
  // division would give 0 and a negative remainder.
  const int64_t whole = tenths >= 0 ? tenths / 10 : -((-tenths + 9) / 10);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(whole, &year, &month, &day, &hour, &minute, &second);
  std::snprintf(e.dateText, sizeof e.dateText, "%i-%02i-%02i %02i:%02i:%04.1fZ", year, month, day, hour, minute,
                second + static_cast<double>(tenths - whole * 10) / 10.0);
  set.entries.push_back(std::move(point));
}

void CPhotometryDlg::ApplyMetadata(PHOTOMETRY_SET& set, const ALCDEF_METADATA& meta, bool partial) {
  if (set.hasMetadata == 0 || !set.metadata) return;
  ALCDEF_METADATA& m = *set.metadata;
  if (!partial) {
    // Both comparisons need the old coordinates, so they must run before the assignment overwrites
    // them.
    const bool changed = AlcdefFieldsDiffer(m.objectRa, meta.objectRa) || AlcdefFieldsDiffer(m.objectDec, meta.objectDec);
    const bool wasEmpty = AlcdefFieldLength(m.objectRa) == 0 && AlcdefFieldLength(m.objectDec) == 0;
    m = meta;
    UpdatePointPositions(changed, wasEmpty, set);
    return;
  }
  // A partial update leaves the object, exposure and magnitude fields alone, so the points need no
  // change and no question is asked.
  std::memcpy(m.contactName, meta.contactName, sizeof m.contactName);
  std::memcpy(m.contactInfo, meta.contactInfo, sizeof m.contactInfo);
  std::memcpy(m.mpcCode, meta.mpcCode, sizeof m.mpcCode);
  std::memcpy(m.facility, meta.facility, sizeof m.facility);
  m.obsLatitude = meta.obsLatitude;
  m.obsLongitude = meta.obsLongitude;
  std::memcpy(m.observers, meta.observers, sizeof m.observers);
  std::memcpy(m.comment, meta.comment, sizeof m.comment);
  m.revisedData = meta.revisedData;
  m.submitPds = meta.submitPds;
  m.allowSharing = meta.allowSharing;
}

void CPhotometryDlg::ApplyMetadataToSelected(const ALCDEF_METADATA& meta) {
  // A copy, because CollectSelection returns a reference to the member list, which another
  // collection would refill, and ApplyMetadata can put up a message box during the loop. The
  // question is asked per set, so it can appear several times.
  const std::vector<PHOTOMETRY_SET*> selected = CollectSelection();
  for (PHOTOMETRY_SET* set : selected) ApplyMetadata(*set, meta, false);
}

void CPhotometryDlg::ApplyMetadataToAll(const ALCDEF_METADATA& meta, bool partial) {
  for (PhotometrySetPtr& set : m_sets.Sets()) ApplyMetadata(*set, meta, partial);
}

void CPhotometryDlg::UpdatePointPositions(bool changed, bool wasEmpty, PHOTOMETRY_SET& set) {
  if (!changed || !set.metadata) return;
  // Points of a set that had no coordinates have no position to lose, so they are filled without
  // asking.
  if (!wasEmpty &&
      MessageBox("Warning",
                 "ObjectRA and/or ObjectDec have been changed.\r\nThis will modify the RA/Dec of every observation "
                 "in the selected photometry set(s).\r\nAre you sure?",
                 MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return;
  }
  // The caller has already stored the new metadata, so the positions are read from the set itself.
  // The text is parsed once and shared by all points.
  const ALCDEF_METADATA& m = *set.metadata;
  const double ra = ParseObjectRA(m.objectRa);
  const double dec = ParseObjectDec(m.objectDec);
  for (PhotometryEntryPtr& e : set.entries) {
    e->raDeg = ra;
    e->decDeg = dec;
    CopyTextBounded(e->raText, m.objectRa, static_cast<int>(sizeof e->raText));
    CopyTextBounded(e->decText, m.objectDec, static_cast<int>(sizeof e->decText));
  }
}

bool CPhotometryDlg::ExportAlcdef() {
  const auto path = ChooseSaveFile("txt", "Text files");
  if (!path) return true;
  return ExportAlcdefToPath(*path);
}

bool CPhotometryDlg::ExportAlcdefToPath(const std::string& path) {
  // Binary mode keeps the "\r\n" written by the code as it is; text mode on Windows would add a
  // second carriage return.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    AlcdefSetsError("Unable to open file for writing.\r\nMake sure that it is not open in another program.");
    return false;
  }
  for (const PhotometrySetPtr& set : m_sets.Sets()) WriteAlcdefBlock(file, *set);
  std::fclose(file);
  return true;
}

void CPhotometryDlg::WriteAlcdefBlock(FILE* file, const PHOTOMETRY_SET& set) {
  const ALCDEF_METADATA* meta = MetadataOf(set);
  // A set without metadata writes nothing at all, not even ENDDATA, so the file holds complete
  // blocks only.
  if (meta == nullptr) return;
  const CatalogStarList* compStars = GetSetCompStars(set);
  WriteAlcdefMetadata(file, *meta, compStars != nullptr ? *compStars : CatalogStarList{});
  for (const PhotometryEntryPtr& point : set.entries) WriteAlcdefDataLine(file, set, *point);
  std::fputs("ENDDATA\r\n", file);
}

void CPhotometryDlg::OpenAlcdefExport() {
  const PhotometrySetList& sets = m_sets.Sets();
  if (sets.empty()) {
    AlcdefSetsError("No sets to be exported.");
    return;
  }
  // Only the first set is checked, since the form starts from its metadata; later sets without
  // metadata are skipped when the blocks are written.
  if (!sets.front() || MetadataOf(*sets.front()) == nullptr) {
    AlcdefSetsError("First set is invalid.");
    return;
  }
  m_host.ShowWindowByName("WndALCDEFExport");
}

// Only the first point is looked at, even if later ones carry an observation. The list still
// belongs to that observation: callers must not free it or keep it beyond the observation's life.
const CatalogStarList* CPhotometryDlg::GetSetCompStars(const PHOTOMETRY_SET& set) {
  if (set.entries.empty() || set.entries.front()->observation == nullptr) return nullptr;
  return set.entries.front()->observation->refStars;
}
