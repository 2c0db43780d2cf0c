// CCalcDesignationDlg, the designation calculator: readable designations and minor-planet numbers
// to the MPC's packed form and back.
#pragma once

#include <memory>

#include "calculators/calc_dlg.h"
#include "core/file_utils.h"

constexpr const char* kCalcDesignationFile = "settings_calc_designation.dat";
constexpr uint32_t kCalcDesignationVersion = 0x1FFFF;

struct SETTINGS_CALC_DESIGNATION {
  char packed[256] = "CK21J010";
  char readable[256] = "C/2021 J1";
  char packedNumber[256] = "D4034";
  char readableNumber[256] = "134034";

  void TerminateTexts() {
    TerminateText(packed);
    TerminateText(readable);
    TerminateText(packedNumber);
    TerminateText(readableNumber);
  }
};
static_assert(sizeof(SETTINGS_CALC_DESIGNATION) == 1024);
static_assert(offsetof(SETTINGS_CALC_DESIGNATION, readable) == 256);
static_assert(offsetof(SETTINGS_CALC_DESIGNATION, packedNumber) == 512);
static_assert(offsetof(SETTINGS_CALC_DESIGNATION, readableNumber) == 768);

class CCalcDesignationDlg : public CCalcDlg {
 public:
  enum Field : int { kPacked, kReadable, kPackedNumber, kReadableNumber };

  explicit CCalcDesignationDlg(CalcView* view);

  void InitDialog();
  bool LoadSettings();
  void SaveSettings();
  // The readable fields packed into the packed fields (a text that cannot be packed gives an empty
  // field); saves.
  void OnPack();
  // The packed fields unpacked into the readable fields; saves.
  void OnUnpack();
  const SETTINGS_CALC_DESIGNATION& GetSettings() const { return *m_pSettings; }

 private:
  void ShowAll();

  std::unique_ptr<SETTINGS_CALC_DESIGNATION> m_pSettings;
};
