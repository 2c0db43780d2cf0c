// The image-evaluation settings window's logic.
#include "processing/eval_images_dlg.h"

#include <cstdlib>

#include "core/format_text.h"
#include "core/message_box.h"
#include "processing/eval_images_dlg_host.h"

namespace {

// The record field behind a text field (const or not, as the record).
template <class Settings>
auto FieldValue(Settings& s, EvalImagesField field) -> decltype(&s.T1_PS) {
  // Returns a pointer so that FieldText can read and ReadFields can write through the same
  // mapping; a const record yields a const pointer.
  switch (field) {
    case EvalImagesField::kT1_PS: return &s.T1_PS;
    case EvalImagesField::kT2_PS: return &s.T2_PS;
    case EvalImagesField::kT1_SM: return &s.T1_SM;
    case EvalImagesField::kT2_SM: return &s.T2_SM;
    case EvalImagesField::kT1_IS: return &s.T1_IS;
    case EvalImagesField::kT2_IS: return &s.T2_IS;
    case EvalImagesField::kTarget_SNR: return &s.Target_SNR;
  }
  // Reached only by a value outside the enumeration; it keeps the function returning a valid
  // pointer.
  return &s.Target_SNR;
}

// The byte behind a check box.
template <class Settings>
auto CheckField(Settings& s, EvalImagesCheck check) -> decltype(&s.Allow_Abort) {
  switch (check) {
    case EvalImagesCheck::kUpdateHeader: return &s.Update_FITS_Header;
    case EvalImagesCheck::kAbort: return &s.Allow_Abort;
    case EvalImagesCheck::kAbortPS: return &s.Abort_PS;
    case EvalImagesCheck::kAbortSM: return &s.Abort_SM;
    case EvalImagesCheck::kAbortIS: return &s.Abort_IS;
  }
  return &s.Update_FITS_Header;
}

}  // namespace

// The defaults make the record usable before OnInitDialog reads the stored settings over it.
CEvalImagesDlg::CEvalImagesDlg(EvalImagesDlgHost* host) : m_pHost(host) { SetEvalImagesDefaults(&m_settings); }

// The text carries only the digits shown: 1.237 appears as "1.24", and if that text comes back
// through ReadFields the record then holds 1.24.
std::string CEvalImagesDlg::FieldText(EvalImagesField field) const {
  const double value = *FieldValue(m_settings, field);
  const bool percent = field == EvalImagesField::kT1_SM || field == EvalImagesField::kT2_SM;
  return FormatText(percent ? "%.0f" : "%.2f", value);
}

uint8_t* CEvalImagesDlg::CheckByte(EvalImagesCheck check) { return CheckField(m_settings, check); }

const uint8_t* CEvalImagesDlg::CheckByte(EvalImagesCheck check) const { return CheckField(m_settings, check); }

bool CEvalImagesDlg::IsCheckEnabled(EvalImagesCheck check) const {
  if (check == EvalImagesCheck::kUpdateHeader || check == EvalImagesCheck::kAbort) return true;
  // Disabling leaves the three abort bytes as they are, so their ticks return when Allow_Abort is
  // switched on again.
  return m_settings.Allow_Abort == 1;
}

// Only the box's own byte changes, in memory; the file follows with OnOK or OnSaveSettings.
void CEvalImagesDlg::OnToggle(EvalImagesCheck check) {
  uint8_t* byte = CheckByte(check);
  *byte = *byte != 0 ? 0 : 1;
}

void CEvalImagesDlg::ReadFields(const FieldTexts& texts) {
  // The index doubles as the enumerator, so the texts must come in the order of EvalImagesField:
  // texts[2] goes to T1_SM.
  for (int i = 0; i < kEvalImagesFieldCount; ++i) {
    *FieldValue(m_settings, static_cast<EvalImagesField>(i)) = std::strtod(texts[static_cast<size_t>(i)].c_str(), nullptr);
  }
}

CEvalImagesDlg::Outcome CEvalImagesDlg::OnOK(const FieldTexts& texts) {
  ReadFields(texts);
  // The save has to precede StartEvalImages, because the engine loads the settings anew at the
  // start of its image loop and would otherwise run with the old thresholds.
  SaveEvalImagesSettings(m_settings);
  if (m_bSettingsOnly) return Outcome::kClose;
  if (m_pHost != nullptr && m_pHost->GetImageListCount() > 0) {
    // The window stays open beside the report while the run goes on.
    m_pHost->StartEvalImages();
    return Outcome::kStay;
  }
  MessageBox("Info",
             "Settings saved OK\r\nIf you were intending to perform evaluation, please add at least one image to the "
             "list.",
             MessageBoxStyle::kInfo);
  return Outcome::kClose;
}

CEvalImagesDlg::Outcome CEvalImagesDlg::OnSaveSettings(const FieldTexts& texts) {
  ReadFields(texts);
  SaveEvalImagesSettings(m_settings);
  return Outcome::kClose;
}
