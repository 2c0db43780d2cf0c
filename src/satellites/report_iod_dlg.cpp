// IOD report window logic.
#include "satellites/report_iod_dlg.h"

#include <fstream>
#include <iterator>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "satellites/generate_tle.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string* out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  AtomicFileWriter writer(path);
  return writer.Write(text.data(), text.size()) && writer.Commit();
}

void ShowError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

}  // namespace

CReportIODDlg::CReportIODDlg(ReportIODHost* host) : m_pHost(host), m_settings(DefaultReportIODSettings()) {}

void CReportIODDlg::RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) {
  if (generate) {
    GenerateTLE(this, fromFile, firstAndLast);
  } else if (m_pHost != nullptr) {
    m_pHost->ShowInitialTLEWindow();
  }
}

void CReportIODDlg::HandleMessage(int code, int64_t, int64_t lParam) {
  if (code == MSG_FILES_ADDED && lParam != 0) OnArtSatResult(*TakeMessageObject<ARTSAT_QUERY>(lParam));
}

bool CReportIODDlg::ReadReportFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, &text)) return false;
  m_buffer = std::move(text);
  return true;
}

void CReportIODDlg::LoadReportText(const std::string& path) {
  if (ReadReportFile(path)) m_text = m_buffer;
}

bool CReportIODDlg::SaveReportText(const std::string& path) {
  if (WriteWholeFile(path, m_text)) return true;
  ShowError("Unable to open IOD observations file for writing.");
  return false;
}

bool CReportIODDlg::GetBufferObservations(std::string* text, bool fromFile) {
  if (!fromFile) {
    *text = m_text;
    return true;
  }
  if (ReadWholeFile(GetIODReportFilePath(), text)) return true;
  ShowError("GetBufferObservations: Unable to open report file.");
  return false;
}

bool CReportIODDlg::GetObservationsWithSites(IODObservations& observations, std::vector<SITE_POSITION>& sites,
                                             std::string* errorText, bool fromFile) {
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
  if (records.size() < 2) {
    ShowError("Two observations are required.");
    return false;
  }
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
  return PickRangeSearchPairInText(m_text, firstLine, secondLine, siteLine);
}

bool PickRangeSearchPairInText(std::string_view text, std::string* firstLine, std::string* secondLine,
                               std::string* siteLine) {
  firstLine->clear();
  secondLine->clear();
  IODLineRecords records;
  ParseIODObservations(text, records);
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
  const std::string text = FormatObservationsRequest(observations, span);
  if (!WriteWholeFile(GetTLEGenRequestFilePath(), text)) {
    *span = 0;
    ShowError("SaveObservationsForRequest: Failed to open file for writing.");
    return false;
  }
  *count = static_cast<int>(observations.size());
  return true;
}
