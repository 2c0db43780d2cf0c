// The closing button row of dialog-like windows.
#include "core/windows/dialog_button_row.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

// Builds the row as a free-standing layout whose leading stretch pushes both buttons to the right;
// AddDialogButtonRow calls it and then hands the row to a layout. Until some layout takes the row,
// it has no owner.
DialogButtonRow MakeDialogButtonRow(QWidget* parent, const char* secondaryTitle, const char* primaryTitle,
                                    RowDefault rowDefault) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  DialogButtonRow row{new QPushButton(secondaryTitle, parent), new QPushButton(primaryTitle, parent), buttons};
  if (rowDefault == RowDefault::kPrimary) row.primary->setDefault(true);
  buttons->addWidget(row.secondary);
  buttons->addWidget(row.primary);
  return row;
}

DialogButtonRow AddDialogButtonRow(QBoxLayout* layout, QWidget* parent, const char* secondaryTitle,
                                   const char* primaryTitle, RowDefault rowDefault) {
  const DialogButtonRow row = MakeDialogButtonRow(parent, secondaryTitle, primaryTitle, rowDefault);
  // The receiving layout becomes the row's owner, so the returned layout pointer lives no longer
  // than that.
  layout->addLayout(row.layout);
  return row;
}
