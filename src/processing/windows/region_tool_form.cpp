// The image choices and the action row the region tools' windows share.
#include "processing/windows/region_tool_form.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <utility>

#include "processing/img_region_tool.h"

// Builds the shared controls of a region tool's window, shows a state in them and connects them to
// the tool's callbacks. AddRegionToolForm has to run first, because the other two functions
// dereference the controls it creates. A click runs its action and then refresh, and refresh is
// the owner's chance to call show and bring boxes and buttons back in line.
RegionToolForm AddRegionToolForm(QBoxLayout* layout, QWidget* parent, const char* actionTitle) {
  RegionToolForm form{};
  form.current = new QCheckBox("Current image", parent);
  form.selected = new QCheckBox("Selected images", parent);
  form.all = new QCheckBox("All images", parent);
  for (QCheckBox* box : {form.current.data(), form.selected.data(), form.all.data()}) layout->addWidget(box);
  auto* buttons = new QHBoxLayout;
  form.action = new QPushButton(actionTitle, parent);
  form.revert = new QPushButton("Revert", parent);
  form.redo = new QPushButton("Redo", parent);
  buttons->addWidget(form.action);
  buttons->addWidget(form.revert);
  buttons->addWidget(form.redo);
  layout->addLayout(buttons);
  return form;
}

// A choice that equals none of the three constants leaves every box unchecked. setChecked does not
// emit clicked, so showing a state never calls choose.
void RegionToolForm::show(int32_t choice, bool revertEnabled, bool redoEnabled) const {
  current->setChecked(choice == kRegionToolCurrentImage);
  selected->setChecked(choice == kRegionToolSelectedImages);
  all->setChecked(choice == kRegionToolAllImages);
  revert->setEnabled(revertEnabled);
  redo->setEnabled(redoEnabled);
}

void ConnectRegionToolForm(const RegionToolForm& form, QObject* context, const RegionToolFormActions& actions) {
  const std::pair<QCheckBox*, int32_t> choices[] = {
      {form.current, kRegionToolCurrentImage}, {form.selected, kRegionToolSelectedImages}, {form.all, kRegionToolAllImages}};
  for (const auto& [box, choice] : choices) {
    // The actions are captured by value, so the caller's struct may go once the connections are
    // made. An empty std::function would throw std::bad_function_call on the click, so choose and
    // refresh must both be set.
    QObject::connect(box, &QCheckBox::clicked, context, [actions, choice = choice] {
      actions.choose(choice);
      actions.refresh();
    });
  }
  const std::pair<QPushButton*, std::function<void()>> buttons[] = {
      {form.action, actions.act}, {form.revert, actions.revert}, {form.redo, actions.redo}};
  for (const auto& [button, act] : buttons) {
    // Holds its own copies of the action and of refresh, for the same reason as the boxes above.
    QObject::connect(button, &QPushButton::clicked, context, [act = act, refresh = actions.refresh] {
      act();
      refresh();
    });
  }
}
