// The controls of a sky-position entry.
#include "review/windows/sky_position_fields.h"

#include <QLabel>
#include <string>
#include <utility>

// Creates the entry's line edits and buttons in a grid and moves texts between them and a
// SKY_POSITION_TEXTS, without parsing or checking them. Build comes first, as Show writes to the
// edits it creates. The parent widget owns the controls, and the QPointer members become null when
// those are destroyed.
void SkyPositionFields::Build(QWidget* parent, QGridLayout* grid, int row) {
  // Creates an edit, stores it in the given member and returns it, so that each addWidget call
  // below both fills a member and places it.
  auto field = [parent](QPointer<QLineEdit>& out) {
    out = new QLineEdit(parent);
    return out.data();
  };
  grid->addWidget(new QLabel("RA (h m s)", parent), row, 0);
  grid->addWidget(field(raHrs), row, 1);
  grid->addWidget(field(raMin), row, 2);
  grid->addWidget(field(raSec), row, 3);
  grid->addWidget(new QLabel("Dec (d m s)", parent), row + 1, 0);
  grid->addWidget(field(decDeg), row + 1, 1);
  grid->addWidget(field(decMin), row + 1, 2);
  grid->addWidget(field(decSec), row + 1, 3);
  okSexagesimal = new QPushButton("OK", parent);
  grid->addWidget(okSexagesimal, row + 1, 4);
  grid->addWidget(new QLabel("RA / Dec (degrees)", parent), row + 2, 0);
  grid->addWidget(field(raDecimal), row + 2, 1);
  grid->addWidget(field(decDecimal), row + 2, 2);
  okDecimal = new QPushButton("OK", parent);
  grid->addWidget(okDecimal, row + 2, 4);
}

void SkyPositionFields::Show(const SKY_POSITION_TEXTS& t) {
  const std::pair<QLineEdit*, const std::string*> shown[] = {
      {raHrs, &t.raHours},       {raMin, &t.raMinutes},  {raSec, &t.raSeconds},   {decDeg, &t.decDegrees},
      {decMin, &t.decMinutes},   {decSec, &t.decSeconds}, {raDecimal, &t.raDecimal}, {decDecimal, &t.decDecimal}};
  for (const auto& [edit, text] : shown) edit->setText(QString::fromStdString(*text));
}

void SkyPositionFields::Read(SKY_POSITION_TEXTS* t) const {
  // A field that was not built or is already destroyed reads as an empty string.
  auto text = [](const QPointer<QLineEdit>& field) { return field ? field->text().toStdString() : std::string(); };
  t->raHours = text(raHrs);
  t->raMinutes = text(raMin);
  t->raSeconds = text(raSec);
  t->decDegrees = text(decDeg);
  t->decMinutes = text(decMin);
  t->decSeconds = text(decSec);
  t->raDecimal = text(raDecimal);
  t->decDecimal = text(decDecimal);
}
