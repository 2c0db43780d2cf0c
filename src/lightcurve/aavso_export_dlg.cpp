// The AAVSO export window's logic.
#include "lightcurve/aavso_export_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "lightcurve/aavso_extended_format.h"
#include "lightcurve/form_texts.h"
#include "lightcurve/photometry_dlg.h"

namespace {

// Keeps the state of an AAVSO export form and turns it into a checked export. The constructor
// loads the settings and mirrors them as texts for the window; InitFromSet can replace the site,
// position, chart and filter from a photometry set. Export checks the texts in turn, copies them
// back into the settings, saves these and has the photometry window write its sets through an
// AavsoSettingsWriter. A failed check shows its message and ends the export before anything is
// saved or written, though fields copied earlier keep their new values.
void AavsoExportError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

}  // namespace

CAAVSOExportDlg::CAAVSOExportDlg(LightcurveFormsHost& host, AavsoExportView& view)
    : m_host(host), m_view(view), m_settings(LoadSettingsExportAavso()) {
  m_texts.obsCode = m_settings.obsCode;
  m_texts.starIdent = m_settings.starIdent;
  m_texts.chartIdent = m_settings.chartIdent;
  m_texts.filter = m_settings.filter;
  m_texts.notes = m_settings.notes;
  m_texts.lon = FormatDegreesText(m_settings.longitude);
  m_texts.lat = FormatDegreesText(m_settings.latitude);
}

void CAAVSOExportDlg::HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) {}

void CAAVSOExportDlg::InitFromSet(const PHOTOMETRY_SET& set) {
  if (const ALCDEF_METADATA* meta = MetadataOf(set)) {
    // The sign goes into the flags and the size into the number: an obsLongitude of -70.5 gives
    // east = 0 and longitude = 70.5. The row writer puts the sign back for the airmass.
    m_settings.north = meta->obsLatitude >= 0;
    m_settings.east = meta->obsLongitude >= 0;
    m_settings.longitude = std::fabs(meta->obsLongitude);
    m_settings.latitude = std::fabs(meta->obsLatitude);
  } else {
    m_settings.longitude = m_settings.latitude = 0;
    m_settings.north = m_settings.east = 1;
  }
  // The first point's position stands for the whole set; an empty set gives 0, 0.
  m_settings.ra = set.entries.empty() ? 0 : set.entries.front()->raDeg;
  m_settings.dec = set.entries.empty() ? 0 : set.entries.front()->decDeg;
  // A longer chart of the set is cut to the field.
  if (set.chartId[0] != '\0') PutFixedText(m_settings.chartIdent, std::string(set.chartId, strnlen(set.chartId, 255)));
  m_texts.chartIdent = m_settings.chartIdent;
  m_texts.lon = FormatDegreesText(m_settings.longitude);
  m_texts.lat = FormatDegreesText(m_settings.latitude);
  // A copy with filterMode 0 yields the set's own filter text even when the override is on, and
  // leaves the mode in m_settings alone.
  SETTINGS_EXPORT_AAVSO automatic = m_settings;
  automatic.filterMode = 0;
  m_texts.filter = AavsoFilterText(set, automatic);
}

void CAAVSOExportDlg::InitFromFirstSet() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry != nullptr && !photometry->Sets().Sets().empty()) InitFromSet(*photometry->Sets().Sets().front());
}

bool CAAVSOExportDlg::CheckRowText(const std::string& text, const char* label, size_t limit) {
  if (text.size() > limit) {
    AavsoExportError(std::string("'") + label + "' must not exceed " + std::to_string(limit) + " characters");
    return false;
  }
  // The rows are comma-separated lines: a comma or line break would shift or split them.
  if (text.find_first_of(",\r\n") != std::string::npos) {
    AavsoExportError(std::string("'") + label + "' must not contain a comma or a line break.");
    return false;
  }
  return true;
}

bool CAAVSOExportDlg::Export(bool toFile) {
  SETTINGS_EXPORT_AAVSO& s = m_settings;
  if (m_texts.obsCode.empty()) {
    AavsoExportError("Please specify the AAVSO observer code.");
    return false;
  }
  if (!CheckRowText(m_texts.obsCode, "AAVSO observer code", 255)) return false;
  PutFixedText(s.obsCode, m_texts.obsCode);
  if (m_texts.starIdent.empty()) {
    AavsoExportError("Please specify the AAVSO star identifier.");
    return false;
  }
  if (!CheckRowText(m_texts.starIdent, "AAVSO star identifier", 255)) return false;
  PutFixedText(s.starIdent, m_texts.starIdent);
  // Cleared before the test, so the saved chart is blank while the override is off; AavsoChartText
  // then uses the set's own chart.
  std::memset(s.chartIdent, 0, sizeof s.chartIdent);
  if (s.chartOverride != 0) {
    if (m_texts.chartIdent.empty()) {
      AavsoExportError("Please specify the chart identifier.");
      return false;
    }
    // Length is tested here for its own message, so the CheckRowText below can fail only on a
    // comma or line break.
    if (m_texts.chartIdent.size() > 20) {
      AavsoExportError("Chart identifier must not exceed 20 characters.");
      return false;
    }
    if (!CheckRowText(m_texts.chartIdent, "Chart identifier", 20)) return false;
    PutFixedText(s.chartIdent, m_texts.chartIdent);
  }
  // Commas matter only when the notes go into the rows; unused notes get just the length test that
  // follows.
  if (s.customNotes != 0 && !CheckRowText(m_texts.notes, "Custom notes", 2047)) return false;
  if (m_texts.notes.size() > 2047) {
    AavsoExportError("'Custom notes' must not exceed 2047 characters");
    return false;
  }
  PutFixedText(s.notes, m_texts.notes);
  // A typed sign is dropped, as the hemisphere comes from the flags: "-70.5" is stored as 70.5.
  // Text without a leading number gives 0.
  s.longitude = std::fabs(std::atof(m_texts.lon.c_str()));
  s.latitude = std::fabs(std::atof(m_texts.lat.c_str()));
  if (s.filterMode == 1 && !CheckRowText(m_texts.filter, "Filter", 31)) return false;
  PutFixedText(s.filter, m_texts.filter.substr(0, 549));
  if (s.filterMode == 1 && m_texts.filter.empty()) {
    AavsoExportError("Please specify a filter when using override mode.");
    return false;
  }
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  // The sets' own chart and filter texts go into the rows as well.
  if (photometry != nullptr) {
    for (const PhotometrySetPtr& set : photometry->Sets().Sets()) {
      // Sets without metadata get no rows, so their texts need no check.
      if (MetadataOf(*set) == nullptr) continue;
      if (!CheckRowText(AavsoChartText(*set, s), "Chart identifier", 63) ||
          !CheckRowText(AavsoFilterText(*set, s), "Filter", 31)) {
        return false;
      }
    }
  }
  // Saved after the last text check but before the save panel, so cancelling the panel still keeps
  // the choices.
  SaveSettingsExportAavso(s);

  std::string path;
  if (toFile) {
    const auto chosen = m_view.ChooseSaveTextFile();
    if (!chosen) return false;
    path = *chosen;
  } else {
    path = GetAppDataDir() + "/aavso_export.txt";
  }
  if (photometry == nullptr) return false;
  // The writer holds a reference to the settings, not a copy, so it must not outlive m_settings.
  AavsoSettingsWriter writer(s);
  if (!photometry->WriteAavsoFile(writer, path)) return false;
  if (toFile) {
    if (MessageBox("Success", "Export OK; would you like to open the file for viewing?", MessageBoxStyle::kYesNo) ==
        MB_RESULT_YES) {
      m_view.OpenInTextEditor(path);
    }
  } else {
    m_host.ShowApplyTransformsWith(path);
  }
  return true;
}
