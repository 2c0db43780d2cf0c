// The velocity calculator window.
#include "calculators/windows/wnd_calc_velocity.h"

#include <utility>

WndCalcVelocity::WndCalcVelocity(std::string windowNibName)
    : WndCalcForm(std::move(windowNibName), "autosave_wnd_calc_velocity") {}

std::unique_ptr<CCalcDlg> WndCalcVelocity::BuildForm() {
  using D = CCalcVelocityDlg;
  AddField(D::kPlateScale, "Plate scale (arcsec/pixel)", 0);
  AddField(D::kSensorAngle, "Sensor position angle (degrees)", 1);
  AddCheckBox(D::kFlipped, "Image flipped", 2, 0, [this] { getDlgCalcVelocity()->OnChkFlipped(); });
  AddField(D::kSpeed, "Object speed (arcsec/min)", 3);
  AddField(D::kObjectAngle, "Object position angle (degrees)", 4);
  AddButton("Calculate X/Y", 5, 0, [this] { getDlgCalcVelocity()->OnCalcXY(); });
  AddField(D::kX, "X (seconds/pixel)", 6, 0, true);
  AddField(D::kY, "Y (seconds/pixel)", 7, 0, true);
  AddField(D::kXEntry, "X (seconds/pixel)", 3, 1);
  AddField(D::kYEntry, "Y (seconds/pixel)", 4, 1);
  AddButton("Calculate Speed", 5, 1, [this] { getDlgCalcVelocity()->OnCalcSpeed(); });
  AddField(D::kSpeedOut, "Speed (arcsec/min)", 6, 1, true);
  AddField(D::kAngleOut, "Position angle (degrees)", 7, 1, true);
  return std::make_unique<D>(this);
}
