// The lower part of a region tool's window: the three image choices (current, selected, all
// images) and the row of the tool's action button, Revert and Redo.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <cstdint>
#include <functional>

class QBoxLayout;
class QObject;
class QWidget;

struct RegionToolForm {
  QPointer<QCheckBox> current, selected, all;
  QPointer<QPushButton> action, revert, redo;

  // Checks the box of that image choice (kRegionToolCurrentImage ... kRegionToolAllImages) alone
  // and enables Revert and Redo as told.
  void show(int32_t choice, bool revertEnabled, bool redoEnabled) const;
};

// What the form's controls do; each call is followed by `refresh`.
struct RegionToolFormActions {
  std::function<void(int32_t choice)> choose;
  std::function<void()> act;
  std::function<void()> revert;
  std::function<void()> redo;
  std::function<void()> refresh;
};

// Adds the boxes, then the button row, to `layout`; the controls belong to `parent`.
RegionToolForm AddRegionToolForm(QBoxLayout* layout, QWidget* parent, const char* actionTitle);
// Connects the form's controls to the actions while `context` lives.
void ConnectRegionToolForm(const RegionToolForm& form, QObject* context, const RegionToolFormActions& actions);
