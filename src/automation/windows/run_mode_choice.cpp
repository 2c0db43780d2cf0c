// The run-mode block of the batch and monitor-queue settings windows.
#include "automation/windows/run_mode_choice.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QHBoxLayout>

#include "automation/windows/lua_script_panel.h"

// Builds, shows and connects the run-mode controls. The mode itself stays with the caller: show()
// puts the caller's state into the controls, and a click reports the new choice through the
// actions and then asks for a refresh.
RunModeChoice AddRunModeChoice(QBoxLayout* layout, QWidget* parent, const char* autoRunSettingsTitle) {
  RunModeChoice choice;
  choice.autoRun = new QRadioButton("Auto-run", parent);
  if (autoRunSettingsTitle != nullptr) {
    choice.autoRunSettings = new QPushButton(autoRunSettingsTitle, parent);
    auto* autoRow = new QHBoxLayout;
    autoRow->addWidget(choice.autoRun, 1);
    autoRow->addWidget(choice.autoRunSettings);
    layout->addLayout(autoRow);
  } else {
    layout->addWidget(choice.autoRun);
  }
  choice.lua = new QRadioButton("Lua script", parent);
  // A group of their own makes these two exclusive without drawing in other radio buttons of the
  // same parent.
  auto* group = new QButtonGroup(parent);
  group->addButton(choice.autoRun);
  group->addButton(choice.lua);
  layout->addWidget(choice.lua);
  auto* luaRow = new QHBoxLayout;
  choice.path = new QLineEdit(parent);
  choice.browse = new QPushButton("Browse...", parent);
  luaRow->addWidget(choice.path, 1);
  luaRow->addWidget(choice.browse);
  layout->addLayout(luaRow);
  choice.background = new QCheckBox("Run in background", parent);
  layout->addWidget(choice.background);
  return choice;
}

void RunModeChoice::show(int32_t runMode, bool runInBackground) const {
  // A checked button of an exclusive group cannot be unchecked directly; a change from 0 to 1
  // works because checking the Lua button clears this one. setChecked emits no clicked signal, so
  // showing a state does not call the actions.
  autoRun->setChecked(runMode == 0);
  lua->setChecked(runMode == 1);
  background->setChecked(runInBackground);
  if (autoRunSettings) autoRunSettings->setEnabled(runMode == 0);
  path->setEnabled(runMode == 1);
  browse->setEnabled(runMode == 1);
  background->setEnabled(runMode == 1);
}

void ConnectRunModeChoice(const RunModeChoice& choice, QObject* context, const RunModeChoiceActions& actions) {
  for (const auto& [button, mode] : {std::pair<QRadioButton*, int32_t>{choice.autoRun, 0}, {choice.lua, 1}}) {
    // The actions are copied into the handler, which outlives this call; the mode is set before
    // the refresh so that the refresh can show it.
    QObject::connect(button, &QRadioButton::clicked, context, [actions, mode = mode] {
      actions.setRunMode(mode);
      actions.refresh();
    });
  }
  QObject::connect(choice.background, &QCheckBox::clicked, context, [actions] {
    actions.toggleBackground();
    actions.refresh();
  });
  QObject::connect(choice.browse, &QPushButton::clicked, context, [path = choice.path] {
    if (const auto script = BrowseForLuaScript()) path->setText(QString::fromStdString(*script));
  });
}
