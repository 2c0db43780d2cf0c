// CEvalImagesDlg, the logic of the image-evaluation settings window: the seven threshold fields
// and five check boxes over its own SETTINGS_EVAL_IMAGES. OK saves and, unless the window edits the
// settings only, starts the evaluation of the listed images.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "processing/settings_eval_images.h"

class EvalImagesDlgHost;

enum class EvalImagesField { kT1_PS, kT2_PS, kT1_SM, kT2_SM, kT1_IS, kT2_IS, kTarget_SNR };
constexpr int kEvalImagesFieldCount = 7;
enum class EvalImagesCheck { kUpdateHeader, kAbort, kAbortPS, kAbortSM, kAbortIS };
constexpr int kEvalImagesCheckCount = 5;

class CEvalImagesDlg : public CWnd {
 public:
  // What a button did to the window.
  enum class Outcome { kStay, kClose };
  using FieldTexts = std::array<std::string, kEvalImagesFieldCount>;

  explicit CEvalImagesDlg(EvalImagesDlgHost* host = nullptr);

  void HandleMessage(int, int64_t, int64_t) override {}
  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }
  // Reads the settings file (defaults when missing or foreign).
  void OnInitDialog() { LoadEvalImagesSettings(&m_settings); }

  // The field as shown: "%.2f", the matching-star percentages "%.0f".
  std::string FieldText(EvalImagesField field) const;
  bool IsChecked(EvalImagesCheck check) const { return *CheckByte(check) != 0; }
  // The three abort boxes follow Allow_Abort; the others are always enabled.
  bool IsCheckEnabled(EvalImagesCheck check) const;
  // Flips the box's byte; the window then refreshes all five boxes.
  void OnToggle(EvalImagesCheck check);

  // Reads the fields (text that is not a number reads as 0) and saves. Settings only: close.
  // Otherwise with listed files the run starts and the window stays; without, a notice and close.
  Outcome OnOK(const FieldTexts& texts);
  // Reads and saves as OK does, then closes without a run.
  Outcome OnSaveSettings(const FieldTexts& texts);
  // The defaults into the record; the file is left alone.
  void OnRestoreDefaults() { SetEvalImagesDefaults(&m_settings); }

  const SETTINGS_EVAL_IMAGES& Settings() const { return m_settings; }

 private:
  void ReadFields(const FieldTexts& texts);
  uint8_t* CheckByte(EvalImagesCheck check);
  const uint8_t* CheckByte(EvalImagesCheck check) const;

  EvalImagesDlgHost* m_pHost;  // not owned; may be null
  bool m_bSettingsOnly = false;
  SETTINGS_EVAL_IMAGES m_settings;
};
