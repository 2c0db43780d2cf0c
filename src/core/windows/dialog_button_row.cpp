// The closing button row of dialog-like windows.
#include "core/windows/dialog_button_row.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtonRow AddDialogButtonRow(QBoxLayout* layout, QWidget* parent, const char* secondaryTitle,
                                   const char* primaryTitle) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  DialogButtonRow row{new QPushButton(secondaryTitle, parent), new QPushButton(primaryTitle, parent)};
  row.primary->setDefault(true);
  buttons->addWidget(row.secondary);
  buttons->addWidget(row.primary);
  layout->addLayout(buttons);
  return row;
}
