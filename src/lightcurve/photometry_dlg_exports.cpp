// The photometry sets controller's other files: the photometry report, the three-column text, the
// AAVSO extended format, photometry reports read back, and the photometry files of the File menu.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "astrometry/catalog_codes.h"
#include "core/file_utils.h"
#include "core/angle_math.h"
#include "core/earth_shadow.h"
#include "core/message_box.h"
#include "core/sun_moon.h"
#include "core/telescope_text.h"
#include "core/time_utils.h"
#include "lightcurve/aavso_extended_writer.h"
#include "lightcurve/heliocentric_date.h"
#include "lightcurve/phot_report_converter.h"
#include "lightcurve/photometry_dlg.h"
#include "photometry/create_observation.h"

namespace {

// Every writer here shows this one text when fopen fails, and that happens before anything has
// been written.
constexpr const char* kPhotExportOpenFailed =
    "Unable to open file for writing.\r\nMake sure that it is not open in another program.";
constexpr const char* kPhotReportRule = "---------------------------------------------------------------\r\n";

void PhotExportError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Output longer than 63 characters is cut by snprintf rather than overrunning the buffer, which
// matters because "%f" spells out every integer digit of a large double.
std::string PhotExportFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "%.3f" with a "+" before values that are not negative.
std::string PhotExportSigned(double value) { return PhotExportFormat(value >= 0 ? "+%.3f" : "%.3f", value); }

// The metadata text, or fallback when there is no metadata or the text is empty.
template <size_t N>
std::string PhotExportMetaText(const ALCDEF_METADATA* meta, const char (ALCDEF_METADATA::*field)[N],
                               const char* fallback) {
  // The pointer to member is applied only after this null check, so callers can pass the result of
  // MetadataOf directly.
  if (meta == nullptr) return fallback;
  const std::string text(FixedText(meta->*field));
  return text.empty() ? fallback : text;
}

// The report's designation: MPCDESIG, OBJECTNUMBER, OBJECTNAME, whichever first begins with
// neither NUL nor a blank.
std::string PhotReportDesignation(const ALCDEF_METADATA* meta) {
  if (meta == nullptr) return "NoLabel";
  // The order sets the priority. A field starting with a blank is skipped even if text follows it,
  // so " 433" falls through to the next field. The 50-character cap bounds the copy when no NUL
  // comes earlier.
  for (const char* text : {meta->mpcDesig, meta->objectNumber, meta->objectName}) {
    if (text[0] != '\0' && text[0] != ' ') return std::string(text, strnlen(text, 50));
  }
  return "NoLabel";
}

// Computed afresh from the uncorrected date and the point's own coordinates. The stored hjd field
// is not used because it stays 0 until something computes it.
double PhotExportHeliocentricJD(const PHOTOMETRY_ENTRY& e) { return HeliocentricDateOf(e.jd, e.raDeg, e.decDeg); }

}  // namespace

// A gate for the export commands: it shows the reason itself, so a caller only has to stop on
// false. The empty check must come first because front() on an empty list is undefined.
bool CPhotometryDlg::CheckExportable() {
  const PhotometrySetList& sets = m_sets.Sets();
  if (sets.empty()) {
    PhotExportError("No sets to be exported.");
    return false;
  }
  if (!sets.front()) {
    PhotExportError("First set is invalid.");
    return false;
  }
  return true;
}

void CPhotometryDlg::ExportPhotReport() {
  if (const auto path = ChooseSaveFile("txt", "Text files")) WritePhotReport(*path);
}

// Writes a fixed header, then one row per point of every set. False means the file could not be
// opened, and the user has then already been told.
bool CPhotometryDlg::WritePhotReport(const std::string& path) {
  // Binary mode keeps the explicit "\r\n" endings as they are; text mode on Windows would turn
  // each into "\r\r\n".
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    PhotExportError(kPhotExportOpenFailed);
    return false;
  }
  OBS_PERSONS_INVOLVED persons{};
  m_host.CopyReportPersons(&persons);
  // Must run before the texts are printed, since "%s" reads until it meets a NUL.
  persons.TerminateTexts();
  OBSERVATORY_INFO observatory{};
  // Without an active observatory the TELESCOPE line is still written, with nothing after its
  // label.
  const std::string telescope = m_host.GetObservatory(&observatory) ? FormatTelescopeText(observatory) : "";
  std::fprintf(file, "OBSERVER:    %s\r\n", persons.observers);
  if (persons.email_alcdef[0] != '\0') {
    std::fprintf(file, "CONTACT:     %s [%s]\r\n", persons.submitter, persons.email_alcdef);
  } else {
    std::fprintf(file, "CONTACT:     %s\r\n", persons.submitter);
  }
  std::fprintf(file, "TELESCOPE:   %s\r\n", telescope.c_str());
  std::fputs("EXPOSURE JD: Mid-exposure, not corrected for light time\r\n", file);
  std::fputs(kPhotReportRule, file);
  std::fputs("      JD         mag     Flt   SNR    ZeroPt      Cat   Design.\r\n", file);
  std::fputs(kPhotReportRule, file);
  for (const PhotometrySetPtr& set : m_sets.Sets()) {
    // Band, filter and designation belong to the set, so they are looked up once here and repeated
    // on each of its rows.
    const ALCDEF_METADATA* meta = MetadataOf(*set);
    const std::string band = PhotExportMetaText(meta, &ALCDEF_METADATA::magBand, "?");
    const std::string filter = PhotExportMetaText(meta, &ALCDEF_METADATA::filter, "?");
    const std::string designation = PhotReportDesignation(meta);
    for (const PhotometryEntryPtr& point : set->entries) {
      const PHOTOMETRY_ENTRY& e = *point;
      const OBSERVATION_ENTRY* obs = e.observation;
      // Six decimals of a day resolve about 0.09 seconds. The offset from dragging the point is
      // included, so the report matches the shifted time.
      const std::string jd = PhotExportFormat("%.6f", e.jd + e.timeOffset);
      // Both offsets are added: a measured 14.200 with a point offset of 0.100 and a set offset of
      // -0.050 in band V gives "14.250 V". The zero point below uses magMeasured alone, so
      // dragging does not change it.
      const std::string mag = PhotExportFormat("%.3f", e.magMeasured + e.magOffset + set->magOffset) + " " + band;
      const std::string snr = obs != nullptr ? PhotExportFormat("%.2f", obs->snr) : "?";
      // A flux of zero or below has no magnitude: the zero point is unknown, never inf or nan.
      const std::string zeroPoint =
          obs != nullptr && obs->flux > 0 ? PhotExportFormat("%.3f", e.magMeasured - FluxToMagnitude(obs->flux)) : "?";
      const std::string catalog =
          obs != nullptr ? GetCatalogNameForCode(obs->catalogCode, CATALOG_TEXT_ADES) : "Unknown";
      // The widths are minimums that pad short values; a longer value is printed whole and pushes
      // the later columns right.
      std::fprintf(file, "%-15s %-9s %-3s %-7s %-9s %-7s %s\r\n", jd.c_str(), mag.c_str(), filter.c_str(), snr.c_str(),
                   zeroPoint.c_str(), catalog.c_str(), designation.c_str());
    }
  }
  std::fputs("----- end -----\r\n", file);
  std::fclose(file);
  return true;
}

// Cancelling the file dialog counts as success, so false is left to mean that the file could not
// be written.
bool CPhotometryDlg::ExportDateMagErr(const PHOTOMETRY_EXPORT_OPTIONS& options) {
  const auto path = ChooseSaveFile("txt", "Text files");
  if (!path) return true;
  if (!WriteDateMagErr(*path, options)) return false;
  // Asked only after WriteDateMagErr has closed the file, so an editor opens the complete text.
  if (MessageBox("Export OK", "File exported OK.\r\nWould you like to open it for viewing?", MessageBoxStyle::kYesNo) ==
      MB_RESULT_YES) {
    if (m_view != nullptr) m_view->OpenInTextEditor(*path);
  }
  return true;
}

bool CPhotometryDlg::WriteDateMagErr(const std::string& path, const PHOTOMETRY_EXPORT_OPTIONS& options) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    PhotExportError(kPhotExportOpenFailed);
    return false;
  }
  // An unlisted time kind is not rejected: the column is headed UNKNOWN and its cells stay empty.
  const char* label = options.timeKind == PHOT_EXPORT_JD     ? "JD"
                      : options.timeKind == PHOT_EXPORT_HJD  ? "HJD"
                      : options.timeKind == PHOT_EXPORT_UNIX ? "TS"
                                                             : "UNKNOWN";
  // Both formats stay null for an unlisted delimiter, which leaves an empty file and still returns
  // true. A new delimiter needs both, with exactly one "%s" in the header and three in the row, to
  // match the fprintf calls below.
  const char* headerFormat = nullptr;
  const char* rowFormat = nullptr;
  if (options.delimiter == PHOT_EXPORT_TAB) {
    headerFormat = "%s\tMAG\tERR\r\n";
    rowFormat = "%s\t%s\t%s\r\n";
  } else if (options.delimiter == PHOT_EXPORT_SPACE) {
    headerFormat = "%s MAG ERR\r\n";
    rowFormat = "%s %s %s\r\n";
  } else if (options.delimiter == PHOT_EXPORT_COMMA) {
    headerFormat = "%s,MAG,ERR\r\n";
    rowFormat = "%s,%s,%s\r\n";
  }
  if (headerFormat != nullptr) std::fprintf(file, headerFormat, label);
  for (const PhotometrySetPtr& set : m_sets.Sets()) {
    if (rowFormat == nullptr) break;
    for (const PhotometryEntryPtr& point : set->entries) {
      const PHOTOMETRY_ENTRY& e = *point;
      std::string time;
      if (options.timeKind == PHOT_EXPORT_JD) {
        time = PhotExportFormat("%f", e.jd + e.timeOffset);
      } else if (options.timeKind == PHOT_EXPORT_HJD) {
        // The heliocentric correction is worked out for the unshifted date and the drag offset is
        // added afterwards.
        time = PhotExportFormat("%f", PhotExportHeliocentricJD(e) + e.timeOffset);
      } else if (options.timeKind == PHOT_EXPORT_UNIX) {
        // UNIX time counts seconds, so the offset has to be scaled before adding: half a day
        // becomes 43200 seconds.
        double unixTime = 0;
        JDToUnixTime(&unixTime, e.jd);
        // The time offset is kept in days, like every Julian date it is added to.
        time = PhotExportFormat("%.2f", unixTime + e.timeOffset * 86400.0);
      }
      // Any non-zero value selects the reduced magnitude, whereas the offsets below are added only
      // when their option is exactly 1. They apply to whichever magnitude was chosen.
      double mag = options.reduced != 0 ? e.magAbsolute : e.magMeasured;
      if (options.applyOffsets == 1) mag += e.magOffset + set->magOffset;
      // Magnitude and error both carry an explicit sign: 14.25 with an error of 0.02 is written as
      // "+14.250" and "+0.020".
      std::fprintf(file, rowFormat, time.c_str(), PhotExportSigned(mag).c_str(),
                   PhotExportSigned(e.magUncertainty).c_str());
    }
  }
  std::fclose(file);
  return true;
}

void CPhotometryDlg::OpenAavsoExport() {
  // Checked before the form opens, so the user is not asked for export details when there is
  // nothing to write.
  if (!CheckExportable()) return;
  m_host.ShowWindowByName("WndAAVSOExport");
}

// The writer supplies all the content, while this method owns the file and fixes the order:
// header, column line, then the rows set by set.
bool CPhotometryDlg::WriteAavsoFile(AavsoExtendedWriter& writer, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    PhotExportError(kPhotExportOpenFailed);
    return false;
  }
  writer.WriteHeader(file);
  writer.WriteColumns(file);
  for (const PhotometrySetPtr& set : m_sets.Sets()) writer.WriteRows(file, *set);
  std::fclose(file);
  return true;
}

// Works in two stages: the converter turns the report into an ALCDEF file and returns its path,
// and ImportAlcdef then reads that file like any other.
void CPhotometryDlg::ImportPhotReportFile(const std::string& path, bool append) {
  PhotReportConverter* converter = m_host.GetPhotReportConverter();
  if (converter == nullptr) {
    PhotExportError("Photometry reports cannot be converted: no report converter is available.");
    return;
  }
  std::string alcdefPath;
  // A failed conversion ends here without a further message, and the current sets are not touched.
  if (!converter->ImportPhotReport(path, &alcdefPath)) return;
  // The note follows only an import that added sets.
  if (!ImportAlcdef(alcdefPath, append)) return;
  MessageBox("Import OK",
             "Note: Because PhotReport format does not contain all the requisite information,\r\nyou will probably "
             "want to edit/update the following metadata keywords:\r\n* FACILITY\r\n* EXPOSURE\r\n* "
             "OBSLONGITUDE\r\n* OBSLATITUDE\r\n* OBJECTRA\r\n* OBJECTDEC\r\nThis can be done by right-clicking on "
             "the photometry set and\r\nchoosing View/Edit Metadata",
             MessageBoxStyle::kInfo);
}

void CPhotometryDlg::ImportPhotReportFromMenu() {
  // The menu command passes true for append, and a cancelled dialog does nothing.
  if (const auto path = ChooseOpenFile("txt", "Text files")) ImportPhotReportFile(*path, true);
}

void CPhotometryDlg::LoadFromMenu() {
  const auto path = ChooseOpenFile("pho", "Photometry Files");
  if (!path) return;
  // Uses the same user file number as SaveFromMenu; the two calls have to stay in step.
  if (!m_sets.LoadPhotometryFile(*path, kPhotometryUserFileNumber, false, true)) {
    PhotExportError("Failed to load the requested path.");
  }
}

void CPhotometryDlg::SaveFromMenu() {
  const auto path = ChooseSaveFile("pho", "Photometry Files");
  if (!path) return;
  if (!m_sets.SavePhotometryFile(*path, "CustomSave", kPhotometryUserFileNumber, true)) {
    PhotExportError("Failed to save to the requested path.");
  }
}
