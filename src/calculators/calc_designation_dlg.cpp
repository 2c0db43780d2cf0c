// The designation calculator.
#include "calculators/calc_designation_dlg.h"

#include "calculators/calc_settings.h"
#include "calculators/packed_designation.h"
#include "core/utf8_text.h"

CCalcDesignationDlg::CCalcDesignationDlg(CalcView* view)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_DESIGNATION>()) {}

void CCalcDesignationDlg::InitDialog() {
  LoadSettings();
  ShowAll();
}

bool CCalcDesignationDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_DESIGNATION();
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

void CCalcDesignationDlg::OnPack() {
  SETTINGS_CALC_DESIGNATION& s = *m_pSettings;
  CopyUtf8Bounded(s.readable, Text(kReadable).c_str(), sizeof s.readable);
  CopyUtf8Bounded(s.readableNumber, Text(kReadableNumber).c_str(), sizeof s.readableNumber);
  PackDesignation(s.readable, s.packed, sizeof s.packed);
  PackNumber(s.readableNumber, s.packedNumber, sizeof s.packedNumber);
  Show(kPacked, s.packed);
  Show(kPackedNumber, s.packedNumber);
  SaveSettings();
}

void CCalcDesignationDlg::OnUnpack() {
  SETTINGS_CALC_DESIGNATION& s = *m_pSettings;
  CopyUtf8Bounded(s.packed, Text(kPacked).c_str(), sizeof s.packed);
  CopyUtf8Bounded(s.packedNumber, Text(kPackedNumber).c_str(), sizeof s.packedNumber);
  UnpackDesignation(s.packed, s.readable, sizeof s.readable);
  UnpackNumber(s.packedNumber, s.readableNumber, sizeof s.readableNumber);
  Show(kReadable, s.readable);
  Show(kReadableNumber, s.readableNumber);
  SaveSettings();
}
