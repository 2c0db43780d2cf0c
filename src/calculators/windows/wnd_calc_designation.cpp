// The designation calculator window.
#include "calculators/windows/wnd_calc_designation.h"

#include <utility>

WndCalcDesignation::WndCalcDesignation(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_designation") {}

std::unique_ptr<CCalcDlg> WndCalcDesignation::BuildForm() {
  using D = CCalcDesignationDlg;
  AddField(D::kReadable, "Designation", 0);
  AddField(D::kPacked, "Packed designation", 0, 1);
  AddField(D::kReadableNumber, "Number", 1);
  AddField(D::kPackedNumber, "Packed number", 1, 1);
  AddButton("Pack", 2, 0, [this] { getDlgCalcDesignation()->OnPack(); });
  AddButton("Unpack", 2, 1, [this] { getDlgCalcDesignation()->OnUnpack(); });
  return std::make_unique<D>(this);
}
