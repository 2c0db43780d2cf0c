// The form of a simple progress window: a bar without its percentage, a line of text under it and
// one button (Cancel or Abort) at the bottom.
#pragma once

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

struct ProgressForm {
  QProgressBar* bar;
  QLabel* text;
  QPushButton* button;
};

// Adds the form to `layout`; the controls belong to `parent`.
ProgressForm AddProgressForm(QBoxLayout* layout, QWidget* parent, const char* buttonTitle);
