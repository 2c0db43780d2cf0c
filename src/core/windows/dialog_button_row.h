// The closing row of a dialog-like window: a stretch, then a secondary button (such as Cancel) and
// the default button (such as OK) at the right.
#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

struct DialogButtonRow {
  QPushButton* secondary;
  QPushButton* primary;  // the default button
};

// Adds the row to `layout`; the buttons belong to `parent`.
DialogButtonRow AddDialogButtonRow(QBoxLayout* layout, QWidget* parent, const char* secondaryTitle,
                                   const char* primaryTitle);
