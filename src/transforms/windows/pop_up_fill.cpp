// Filling a pop-up button of the transform windows.
#include "transforms/windows/pop_up_fill.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillPopUp(QComboBox* combo, const std::vector<std::string>& items) {
  const QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  combo->setCurrentIndex(items.empty() ? -1 : 0);
}
