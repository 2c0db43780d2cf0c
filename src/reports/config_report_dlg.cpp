// Checking and saving the values typed into the report parameters window.
#include "reports/config_report_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/message_box.h"
#include "reports/report_host.h"

namespace {

// Checks one text against its limits and copies it into field (size bytes with the terminator).
// A text whose UTF-8 form does not fit the field counts as too long.
bool TakeText(const char* label, int fewest, int most, const std::string& text, char* field,
              size_t size) {
  // The limits shown to the user count characters, while the field is limited in bytes, so both
  // measures are needed.
  const int count = CountTextCharacters(text);
  char message[256];
  if (count < fewest) {
    std::snprintf(message, sizeof message, "Field '%s' must have at least %i character(s)", label,
                  fewest);
    MessageBox("Error", message, MessageBoxStyle::kCritical);
    return false;
  }
  // For example, 200 two-byte characters are within a limit of 350 but take 400 bytes, so a
  // 400-byte field refuses them: one byte must remain for the terminator.
  if (count > most || text.size() >= size) {
    std::snprintf(message, sizeof message, "Field '%s' must not exceed %i character(s)", label, most);
    MessageBox("Error", message, MessageBoxStyle::kCritical);
    return false;
  }
  // Clearing the whole field removes the rest of a longer earlier text and supplies the terminator
  // that memcpy does not copy.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
  return true;
}

}  // namespace

int CountTextCharacters(const std::string& text) {
  int count = 0;
  for (const char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

CConfigReportDlg::CConfigReportDlg() { InitReportParameters(m_record); }

void CConfigReportDlg::HandleMessage(int, int64_t, int64_t) {}

void CConfigReportDlg::ReadRecord() { ReadReportParameters(m_record); }

void CConfigReportDlg::RefreshContents() {
  ReadRecord();
  if (m_pView) m_pView->UpdateControls();
}

// Texts accepted before a refusal stay in the record, while the thresholds keep their old values.
bool CConfigReportDlg::ValidateInput(const REPORT_PARAMETER_TEXTS& texts) {
  OBS_PERSONS_INVOLVED& r = m_record;
  if (!TakeText("Submitter", 4, 350, texts.submitter, r.submitter, sizeof r.submitter) ||
      !TakeText("Observer", 4, 350, texts.observers, r.observers, sizeof r.observers) ||
      !TakeText("Measurer", 4, 350, texts.measurers, r.measurers, sizeof r.measurers) ||
      !TakeText("Contact Email (ALCDEF)", 4, 99, texts.emailALCDEF, r.email_alcdef,
                sizeof r.email_alcdef) ||
      !TakeText("AC2 Line", 0, 75, texts.emailAC2, r.email_ac2, sizeof r.email_ac2)) {
    return false;
  }
  // strtol stops at the first character that is not part of the number, so "12abc" gives 12.
  const long flux = std::strtol(texts.omitFluxThreshold.c_str(), nullptr, 10);
  // Clamps to 0 through INT32_MAX before narrowing, since long may be wider than the field.
  r.omit_flux_threshold = flux < 0 ? 0 : static_cast<int32_t>(flux > INT32_MAX ? INT32_MAX : flux);
  const double median = std::strtod(texts.omitMedianMagThreshold.c_str(), nullptr);
  r.omit_median_mag_threshold = median > 0 ? median : 0.0;
  return true;
}

bool CConfigReportDlg::Apply(const REPORT_PARAMETER_TEXTS& texts) {
  if (!ValidateInput(texts)) return false;
  WriteReportParameters(m_record);
  // Must follow the write, because the host re-reads the saved parameters.
  if (m_reportHost) m_reportHost->ReloadReportParameters();
  return true;
}
