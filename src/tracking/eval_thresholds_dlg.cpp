// The threshold-evaluation settings window's logic.
#include "tracking/eval_thresholds_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/message_box.h"

namespace {

// Turns the fourteen field texts into one settings record and back, and moves that record to and
// from the selected slot. GetFieldTexts and ControlsToSettings both walk EvalThresholdsFields() in
// step with the text array, so the table's order alone ties a text to its setting. OnSave and
// OnStart write only after ControlsToSettings has accepted the fields. OnSelectSlot changes just
// the index, so the settings stay those of the earlier slot until OnLoad runs.
std::string FormatEvalValue(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatEvalWhole(int32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%i", value);
  return text;
}

// The number a field holds, surrounding blanks allowed; NaN for anything else.
double ParseEvalField(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // strtod leaves end at begin when it finds no number, so an empty field becomes NaN instead of
  // 0.
  if (end == begin) return std::numeric_limits<double>::quiet_NaN();
  while (*end == ' ' || *end == '\t') ++end;
  // Text left over after the number refuses the whole field: "12 " gives 12, "12px" gives NaN.
  return *end == '\0' ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

CEvalThresholdsDlg::CEvalThresholdsDlg() { SetEvalThresholdsDefaults(m_settings, 0, kDefaultInjectedPA); }

void CEvalThresholdsDlg::HandleMessage(int, int64_t, int64_t) {}

void CEvalThresholdsDlg::Init(double defaultSpeed) {
  m_dDefaultSpeed = defaultSpeed;
  m_dDefaultPA = kDefaultInjectedPA;
  LoadEvalSlotInfo(m_info);
  // GetSlotLabel and OnSave index the labels with selectedSlot unchecked, so a stored index out of
  // range must become 0 here.
  if (m_info.selectedSlot < 0 || m_info.selectedSlot >= kEvalSlotCount) m_info.selectedSlot = 0;
  // The result of the load below is not looked at, so the defaults go in first as the starting
  // values.
  SetEvalThresholdsDefaults(m_settings, m_dDefaultSpeed, m_dDefaultPA);
  LoadEvalThresholdsSlot(m_info.selectedSlot, m_settings);
  // Has to follow the load, which fills the same record.
  m_settings.injectedSpeed = m_dDefaultSpeed;
  m_settings.injectedPA = m_dDefaultPA;
}

CEvalThresholdsDlg::FieldTexts CEvalThresholdsDlg::GetFieldTexts() const {
  FieldTexts texts;
  size_t i = 0;
  for (const EvalThresholdsField& field : EvalThresholdsFields()) {
    if (field.integer) {
      texts[i] = FormatEvalWhole(m_settings.*field.whole);
    } else {
      const bool motion = field.real == &SETTINGS_EVAL_THRESHOLDS::injectedSpeed ||
                          field.real == &SETTINGS_EVAL_THRESHOLDS::injectedPA;
      texts[i] = FormatEvalValue(motion ? "%.2f" : "%f", m_settings.*field.real);
    }
    ++i;
  }
  return texts;
}

std::string CEvalThresholdsDlg::GetSlotTitle(int slot) const {
  if (slot < 0 || slot >= kEvalSlotCount) return {};
  return "Slot " + std::to_string(slot + 1) + " [" + m_info.labels[slot] + "]";
}

std::string CEvalThresholdsDlg::GetSlotLabel() const { return m_info.labels[m_info.selectedSlot]; }

bool CEvalThresholdsDlg::ControlsToSettings(const FieldTexts& texts) {
  size_t i = 0;
  for (const EvalThresholdsField& field : EvalThresholdsFields()) {
    const double value = ParseEvalField(texts[i++]);
    const std::optional<std::string> error = EvalThresholdsFieldError(field, value);
    if (field.integer) {
      // An offending value is kept too when it is a whole number the field can hold.
      if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        m_settings.*field.whole = static_cast<int32_t>(value);
      }
    } else {
      m_settings.*field.real = value;
    }
    if (error) {
      MessageBox("Error", error->c_str(), MessageBoxStyle::kCritical);
      return false;
    }
  }
  return true;
}

void CEvalThresholdsDlg::OnSelectSlot(int slot) {
  if (slot >= 0 && slot < kEvalSlotCount) m_info.selectedSlot = slot;
}

bool CEvalThresholdsDlg::OnLoad() {
  if (LoadEvalThresholdsSlot(m_info.selectedSlot, m_settings)) return true;
  MessageBox("Error", "Unable to load slot; it is either missing or is an unsupported file version",
             MessageBoxStyle::kCritical);
  return false;
}

bool CEvalThresholdsDlg::OnSave(const FieldTexts& texts, const std::string& label) {
  if (!ControlsToSettings(texts)) return false;
  // The label must be in m_info before SaveEvalSlotInfo, and is left alone when a field was
  // refused.
  SetEvalSlotLabel(m_info.labels[m_info.selectedSlot], label);
  SaveEvalThresholdsSlot(m_info.selectedSlot, m_settings);
  SaveEvalSlotInfo(m_info);
  return true;
}

bool CEvalThresholdsDlg::OnStart(const FieldTexts& texts) {
  if (!ControlsToSettings(texts)) return false;
  SaveEvalThresholdsSlot(m_info.selectedSlot, m_settings);
  SaveEvalSlotInfo(m_info);
  return true;
}
