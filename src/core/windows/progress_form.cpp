// The form of the simple progress windows.
#include "core/windows/progress_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ProgressForm AddProgressForm(QBoxLayout* layout, QWidget* parent, const char* buttonTitle) {
  ProgressForm form{new QProgressBar(parent), nullptr, nullptr};
  form.bar->setTextVisible(false);
  form.text = new QLabel(parent);
  form.button = new QPushButton(buttonTitle, parent);
  layout->addWidget(form.bar);
  layout->addWidget(form.text);
  layout->addWidget(form.button);
  return form;
}
