// The designation calculator.
#include "calculators/calc_designation_dlg.h"

#include <cstring>

#include "calculators/calc_settings.h"
#include "calculators/packed_designation.h"
#include "core/utf8_text.h"

// Translates a designation and a number together, in either direction, through a record of four
// fixed-size texts. Each button copies its two input fields into the record, converts from those
// copies, shows the two outputs and saves. The conversion therefore works on the text as it is
// stored, even where a long input had to be cut.
CCalcDesignationDlg::CCalcDesignationDlg(CalcView* view)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_DESIGNATION>()) {}

void CCalcDesignationDlg::InitDialog() {
  LoadSettings();
  ShowAll();
}

bool CCalcDesignationDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_DESIGNATION();
  // The record has TerminateTexts, so a successful load also ends each text with a zero; ShowAll
  // depends on that when it turns the arrays into strings.
  return LoadCalcRecord(kCalcDesignationFile, kCalcDesignationVersion, *m_pSettings);
}

void CCalcDesignationDlg::SaveSettings() {
  SaveCalcRecord(kCalcDesignationFile, kCalcDesignationVersion, *m_pSettings);
}

void CCalcDesignationDlg::ShowAll() {
  Show(kPacked, m_pSettings->packed);
  Show(kReadable, m_pSettings->readable);
  Show(kPackedNumber, m_pSettings->packedNumber);
  Show(kReadableNumber, m_pSettings->readableNumber);
}

namespace {

// The field holds the text (cut at a whole UTF-8 character) and zeros after it.
template <size_t N>
void SetField(char (&field)[N], const std::string& text) {
  // The whole array goes to the file, so clearing it keeps the tail of a longer earlier text out
  // of the saved record.
  std::memset(field, 0, N);
  CopyUtf8Bounded(field, text.c_str(), static_cast<int>(N));
}

}  // namespace

void CCalcDesignationDlg::OnPack() {
  SETTINGS_CALC_DESIGNATION& s = *m_pSettings;
  SetField(s.readable, Text(kReadable));
  SetField(s.readableNumber, Text(kReadableNumber));
  PackDesignation(s.readable, s.packed, sizeof s.packed);
  // The number is packed on its own, whatever the designation gave: 134034 becomes D4034, where D
  // stands for 13 ten-thousands.
  PackNumber(s.readableNumber, s.packedNumber, sizeof s.packedNumber);
  Show(kPacked, s.packed);
  Show(kPackedNumber, s.packedNumber);
  SaveSettings();
}

void CCalcDesignationDlg::OnUnpack() {
  SETTINGS_CALC_DESIGNATION& s = *m_pSettings;
  SetField(s.packed, Text(kPacked));
  SetField(s.packedNumber, Text(kPackedNumber));
  UnpackDesignation(s.packed, s.readable, sizeof s.readable);
  UnpackNumber(s.packedNumber, s.readableNumber, sizeof s.readableNumber);
  Show(kReadable, s.readable);
  Show(kReadableNumber, s.readableNumber);
  SaveSettings();
}
