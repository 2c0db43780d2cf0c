// The closing row of a dialog-like window: a stretch, then a secondary button (such as Cancel) and
// the default button (such as OK) at the right.
#pragma once

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

struct DialogButtonRow {
  QPushButton* secondary;
  QPushButton* primary;  // the default button
  QHBoxLayout* layout = nullptr;  // the row itself
};

// A new row, for a grid or another layout to take; the buttons belong to `parent`.
DialogButtonRow MakeDialogButtonRow(QWidget* parent, const char* secondaryTitle, const char* primaryTitle);
// Adds the row to `layout`; the buttons belong to `parent`.
DialogButtonRow AddDialogButtonRow(QBoxLayout* layout, QWidget* parent, const char* secondaryTitle,
                                   const char* primaryTitle);
