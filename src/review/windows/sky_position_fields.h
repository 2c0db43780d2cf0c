// SkyPositionFields, the controls of a sky-position entry shared by the find-track and
// custom-object dialogs: RA and Dec sexagesimally with their OK, and in decimal degrees with theirs.
#pragma once

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "review/sky_position_entry.h"

class SkyPositionFields {
 public:
  // RA in row `row`, Dec in the next with the sexagesimal OK beside it, the decimal pair and its
  // OK in the row after.
  void Build(QWidget* parent, QGridLayout* grid, int row);
  void Show(const SKY_POSITION_TEXTS& texts);
  void Read(SKY_POSITION_TEXTS* texts) const;

  QPointer<QLineEdit> raHrs, raMin, raSec, decDeg, decMin, decSec, raDecimal, decDecimal;
  QPointer<QPushButton> okSexagesimal, okDecimal;
};
