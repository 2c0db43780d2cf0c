// The closing row of a dialog-like window: a stretch, then a secondary button (such as Cancel) and
// the primary one (such as OK), normally the default button, at the right.
#pragma once

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

// Whether the primary button is the row's default button.
enum class RowDefault { kPrimary, kNone };

struct DialogButtonRow {
  QPushButton* secondary;
  QPushButton* primary;  // the default button unless the row has none
  QHBoxLayout* layout = nullptr;  // the row itself
};

// A new row, for a grid or another layout to take; the buttons belong to `parent`.
DialogButtonRow MakeDialogButtonRow(QWidget* parent, const char* secondaryTitle, const char* primaryTitle,
                                    RowDefault rowDefault = RowDefault::kPrimary);
// Adds the row to `layout`; the buttons belong to `parent`.
DialogButtonRow AddDialogButtonRow(QBoxLayout* layout, QWidget* parent, const char* secondaryTitle,
                                   const char* primaryTitle, RowDefault rowDefault = RowDefault::kPrimary);
