// IOD report window logic.
#include "satellites/report_iod_dlg.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "satellites/generate_tle.h"

namespace {

// An empty file counts as success with an empty text. When reading fails midway, out may hold a
// partial text, so callers must use it only after true.
bool ReadWholeFile(const std::string& path, std::string* out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  AtomicFileWriter writer(path);
  // The commit is attempted only after a complete write, and both must succeed for true.
  return writer.Write(text.data(), text.size()) && writer.Commit();
}

void ShowError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

// The override flag of a control.
uint8_t& OverrideFlag(SETTINGS_REPORT_IOD& settings, IODOverride which) {
  // Returning a reference lets ToggleOverride flip the stored flag in place. kPosUnc leaves the
  // switch for the final return, so every value yields a valid flag.
  switch (which) {
    case IODOverride::kObjectNumber: return settings.overrideObjectNumber;
    case IODOverride::kDesignation: return settings.overrideDesignation;
    case IODOverride::kStation: return settings.overrideStation;
    case IODOverride::kStatus: return settings.overrideStatus;
    case IODOverride::kOptical: return settings.overrideOptical;
    case IODOverride::kTimeUnc: return settings.overrideTimeUnc;
    case IODOverride::kPosUnc: break;
  }
  return settings.overridePosUnc;
}

// A settings text from what was typed: at most 99 characters, NUL-terminated.
void CopySettingsText(char (&field)[100], const std::string& text) {
  // Clearing the whole field supplies the terminating NUL and also removes the tail of a longer
  // earlier text, which would otherwise remain in the saved settings.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

std::string TempReportPath() { return GetAppDataDir() + "/observations_iod_temp.txt"; }


}  // namespace

// The defaults hold until InitControls loads the stored settings.
CReportIODDlg::CReportIODDlg(ReportIODHost* host) : m_pHost(host), m_settings(DefaultReportIODSettings()) {}

void CReportIODDlg::RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) {
  if (generate) {
    // fromFile and firstAndLast matter only on this path. Without generate, the window is merely
    // opened and both are ignored.
    GenerateTLE(this, fromFile, firstAndLast);
  } else if (m_pHost != nullptr) {
    m_pHost->ShowInitialTLEWindow();
  }
}

void CReportIODDlg::HandleMessage(int code, int64_t, int64_t lParam) {
  // Only this code with a nonzero lParam carries an ARTSAT_QUERY, so the code must be checked
  // before the cast. Other messages are ignored.
  if (code == MSG_FILES_ADDED && lParam != 0) OnArtSatResult(*TakeMessageObject<ARTSAT_QUERY>(lParam));
}

// While a view is attached its text is the current one, since the user can edit it there. m_text
// holds only what was last set and serves when there is no view.
std::string CReportIODDlg::GetReportText() const { return m_pView ? m_pView->GetContentsText() : m_text; }

void CReportIODDlg::SetReportText(std::string text) {
  m_text = std::move(text);
  if (m_pView) m_pView->SetContentsText(m_text);
}

void CReportIODDlg::InitControls() {
  // Loading comes first because both the controls and the flags are then drawn from m_settings.
  LoadReportIODSettings(&m_settings);
  if (m_pView) m_pView->FillControls(m_settings);
  RefreshControls();
}

void CReportIODDlg::RefreshControls() {
  if (m_pView) m_pView->ShowOverrideFlags(m_settings);
}

void CReportIODDlg::ToggleOverride(IODOverride which) {
  uint8_t& flag = OverrideFlag(m_settings, which);
  // Any nonzero flag becomes 0 and 0 becomes 1. The change stays in memory until UpdateReport
  // saves the settings.
  flag = flag ? 0 : 1;
  RefreshControls();
}

void CReportIODDlg::SelectCode(IODOverride which, int index) {
  // Only these four overrides are chosen from a list of codes. For the others the index is
  // ignored, as their values are typed and collected in UpdateReport.
  if (which == IODOverride::kStatus) m_settings.statusIndex = index;
  if (which == IODOverride::kOptical) m_settings.opticalIndex = index;
  if (which == IODOverride::kTimeUnc) m_settings.timeUncIndex = index;
  if (which == IODOverride::kPosUnc) m_settings.posUncIndex = index;
}

void CReportIODDlg::UpdateReport() {
  if (m_pView) {
    std::string objectNumber, designation, station;
    // Typed texts reach m_settings only here, so this must come before the settings are saved and
    // used for the rewrite. Without a view the stored texts remain.
    m_pView->GetOverrideTexts(&objectNumber, &designation, &station);
    CopySettingsText(m_settings.objectNumber, objectNumber);
    CopySettingsText(m_settings.designation, designation);
    CopySettingsText(m_settings.station, station);
  }
  // The settings are stored first, so they persist even when saving the report fails and the
  // rewrite is skipped.
  SaveReportIODSettings(m_settings);
  // The rewrite reads the file: without the window's text in it the edits would be lost.
  if (!SaveReportText(GetIODReportFilePath())) return;
  RewriteReportWithSettings(m_settings);
}

// Works on the report file, not on the window's text, and reloads the window from the result. Each
// failure shows a message and returns before the report has been replaced.
bool CReportIODDlg::RewriteReportWithSettings(const SETTINGS_REPORT_IOD& settings) {
  const std::string reportPath = GetIODReportFilePath();
  std::string report;
  if (!ReadWholeFile(reportPath, &report)) {
    ShowError("Unable to open IOD report file");
    return false;
  }
  const std::string tempPath = TempReportPath();
  const std::string rewritten = RewriteIODTextWithSettings(settings, report);
  {
    // The inner block ends the stream's life before the rename, as some platforms refuse to rename
    // a file that is still open.
    std::ofstream temp(tempPath, std::ios::binary | std::ios::trunc);
    if (!temp) {
      ShowError("Unable to open temporary IOD report file (2)");
      return false;
    }
    temp.write(rewritten.data(), static_cast<std::streamsize>(rewritten.size()));
    // Closing explicitly flushes the buffered text, so an error such as a full disk shows in the
    // test below rather than being lost in the destructor, after which a truncated file would
    // replace the report.
    temp.close();
    if (!temp) {
      ShowError("Unable to open temporary IOD report file (2)");
      return false;
    }
  }
  // Renamed, not copied over the report: a failure leaves the report and the window as they were.
  std::error_code ec;
  std::filesystem::rename(tempPath, reportPath, ec);
  if (ec) {
    // The overload with an error code does not throw, so a failing cleanup cannot keep the message
    // below from appearing.
    std::filesystem::remove(tempPath, ec);
    ShowError("Unable to replace IOD report file");
    return false;
  }
  // Buffer and window are emptied before reloading because LoadReportText leaves both untouched
  // when reading fails, and the text from before the rewrite would then stay on show.
  m_buffer.clear();
  SetReportText(std::string());
  LoadReportText(reportPath);
  return true;
}

void CReportIODDlg::AddSimulatedNoise(IODNoiseKind kind, double amount) {
  // Noise goes into the current text only. The report file keeps its contents until the text is
  // saved, and repeated calls add noise on top of noise.
  SetReportText(AddNoiseToIODText(kind, amount, GetReportText()));
}

void CReportIODDlg::ConvertToIOD(IODConvertKind kind) {
  if (m_pHost) m_pHost->ConvertToIOD(*this, static_cast<int>(kind));
}

void CReportIODDlg::ConvertToMPC1992() {
  if (m_pHost) m_pHost->ConvertToMPC1992(*this);
}

bool CReportIODDlg::ReadReportFile(const std::string& path) {
  // Reading into a local first keeps m_buffer intact when the file cannot be read completely.
  std::string text;
  if (!ReadWholeFile(path, &text)) return false;
  m_buffer = std::move(text);
  return true;
}

void CReportIODDlg::LoadReportText(const std::string& path) {
  // A failed read is silent here and leaves the shown text as it was. Callers that must know use
  // ReadReportFile.
  if (ReadReportFile(path)) SetReportText(m_buffer);
}

bool CReportIODDlg::SaveReportText(const std::string& path) {
  if (WriteWholeFile(path, GetReportText())) return true;
  ShowError("Unable to open IOD observations file for writing.");
  return false;
}

bool CReportIODDlg::GetBufferObservations(std::string* text, bool fromFile) {
  // The window's text is always available, so only the file path can return false.
  if (!fromFile) {
    *text = GetReportText();
    return true;
  }
  if (ReadWholeFile(GetIODReportFilePath(), text)) return true;
  ShowError("GetBufferObservations: Unable to open report file.");
  return false;
}

bool CReportIODDlg::GetObservationsWithSites(IODObservations& observations, std::vector<SITE_POSITION>& sites,
                                             std::string* errorText, bool fromFile) {
  // Both outputs are emptied before anything can fail, so a caller never sees observations of an
  // earlier call. errorText may be null.
  observations.clear();
  sites.clear();
  std::string text;
  if (!GetBufferObservations(&text, fromFile)) {
    if (errorText) *errorText = "Unable to retrieve observations buffer.";
    return false;
  }
  return ObservationsWithSites(text, observations, sites, errorText);
}

bool CheckInitialTLEObservations(const IODLineRecords& records, std::string_view text, std::string* siteLine) {
  siteLine->clear();
  // The count is tested first because the site lookup below uses records.front(), which needs a
  // nonempty list.
  if (records.size() < 2) {
    ShowError("Two observations are required.");
    return false;
  }
  // The test covers all the records, not only the pair used later, so a single line from another
  // station refuses the whole report.
  if (!AllSameStation(records)) {
    ShowError("Initial TLE requires that the observations be from the same site.");
    return false;
  }
  if (!FindSiteLine(text, records.front().station, siteLine)) {
    ShowError("Could not identify site with designation [" + records.front().station + "]\r\nVerify sites.txt file.");
    return false;
  }
  return true;
}

bool CReportIODDlg::PickRangeSearchPair(std::string* firstLine, std::string* secondLine, std::string* siteLine) {
  const std::string text = GetReportText();
  firstLine->clear();
  secondLine->clear();
  IODLineRecords records;
  ParseIODObservations(text, records);
  // Success guarantees at least two records, which front() and the choice of a second one rely on.
  // This call also clears siteLine, so after a failure here both observation lines are empty.
  if (!CheckInitialTLEObservations(records, text, siteLine)) return false;
  *firstLine = records.front().line;
  *secondLine = records[PickRangeSearchSecond(records)].line;
  return true;
}

bool CReportIODDlg::SaveObservationsForRequest(bool fromFile, double* span, int* count) {
  *span = 0;
  *count = 0;
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  if (!GetObservationsWithSites(observations, sites, &error, fromFile)) {
    ShowError(error);
    return false;
  }
  // Formatting also sets the span, before it is known whether the file can be written. The failure
  // branch therefore resets it, and the count is set only at the end, so false always comes with
  // both at zero.
  const std::string text = FormatObservationsRequest(observations, span);
  if (!WriteWholeFile(GetTLEGenRequestFilePath(), text)) {
    *span = 0;
    ShowError("SaveObservationsForRequest: Failed to open file for writing.");
    return false;
  }
  *count = static_cast<int>(observations.size());
  return true;
}
