// The logic of the Z.A.Z.O. settings window.
#include "tracking/config_tracker_fast_dlg.h"

#include <charconv>
#include <cstdio>

#include "core/app_data_paths.h"
#include "tracking/fast_search_params.h"

namespace {

// Edits one m_settings record between loading and OK. The constructor initialises it, OnLoad reads
// the file into it, the getters format its fields as text, and OnOK turns the edited texts back
// into numbers and saves the record. A preset choice changes memory only and waits for OnOK, while
// OnMakeUnique writes its flag at once, so that change stays even if OK never follows.
std::string FastSettingText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The leading number of the text (spaces skipped, whatever the locale); 0 when it has none.
double FastSettingNumber(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return 0.0;
  double value = 0.0;
  // from_chars takes the longest number at the start and ignores what follows, so "12.5 deg" gives
  // 12.5. It accepts no leading plus sign, so "+3" gives 0.
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  return error == std::errc() ? value : 0.0;
}

}  // namespace

CConfigTrackerFastDlg::CConfigTrackerFastDlg() { InitFastTrackerSettings(&m_settings); }

void CConfigTrackerFastDlg::OnLoad() {
  m_perObservatory = uint8_t(ReadPerObservatoryFlag(kFastTrackerSettingsFile));
  LoadSettingsFastTracker(&m_settings);
}

std::string CConfigTrackerFastDlg::GetSpeedStartText() const { return FastSettingText("%.2f", m_settings.speedStart); }
std::string CConfigTrackerFastDlg::GetSpeedStopText() const { return FastSettingText("%.2f", m_settings.speedStop); }
std::string CConfigTrackerFastDlg::GetPAStartText() const { return FastSettingText("%.1f", m_settings.paStart); }
std::string CConfigTrackerFastDlg::GetPAStopText() const { return FastSettingText("%.1f", m_settings.paStop); }

void CConfigTrackerFastDlg::OnStandard() { m_settings.preset = kFastPresetStandard; }
void CConfigTrackerFastDlg::OnMaximum() { m_settings.preset = kFastPresetMaximum; }

void CConfigTrackerFastDlg::OnMakeUnique() {
  m_perObservatory = m_perObservatory ? 0 : 1;
  WritePerObservatoryFlag(kFastTrackerSettingsFile, m_perObservatory);
}

bool CConfigTrackerFastDlg::OnOK(const std::string& speedStart, const std::string& speedStop,
                                 const std::string& paStart, const std::string& paStop) {
  // The fields are replaced before the save, so they keep the new values even when it fails.
  m_settings.speedStart = FastSettingNumber(speedStart);
  m_settings.speedStop = FastSettingNumber(speedStop);
  m_settings.paStart = FastSettingNumber(paStart);
  m_settings.paStop = FastSettingNumber(paStop);
  return SaveSettingsFastTracker(m_settings);
}
