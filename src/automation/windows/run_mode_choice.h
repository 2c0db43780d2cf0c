// The run-mode block of the batch and monitor-queue settings windows: Auto-run or Lua script (one
// of the two), the script's path with Browse..., and Run in background, which only a script run
// takes.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QBoxLayout;
class QObject;
class QWidget;

struct RunModeChoice {
  QPointer<QRadioButton> autoRun, lua;
  QPointer<QPushButton> autoRunSettings;  // null unless the window asked for it
  QPointer<QLineEdit> path;
  QPointer<QPushButton> browse;
  QPointer<QCheckBox> background;

  // Shows the run mode (0 auto-run, 1 Lua script) and the background choice; the script's
  // controls are enabled for a script run, the auto-run settings button for an auto-run.
  void show(int32_t runMode, bool runInBackground) const;
};

// What the block's controls do; each call is followed by `refresh`. Browse... fills the path itself.
struct RunModeChoiceActions {
  std::function<void(int32_t runMode)> setRunMode;
  std::function<void()> toggleBackground;
  std::function<void()> refresh;
};

// Adds the block to `layout`; with `autoRunSettingsTitle`, a button of that title stands beside
// Auto-run. The controls belong to `parent`.
RunModeChoice AddRunModeChoice(QBoxLayout* layout, QWidget* parent, const char* autoRunSettingsTitle = nullptr);
// Connects the block's controls to the actions while `context` lives.
void ConnectRunModeChoice(const RunModeChoice& choice, QObject* context, const RunModeChoiceActions& actions);

// The same for a window whose logic `dlg` (held by the window, which is `context`) takes the run
// mode by SetRunMode and the background choice by OnChkBkgnd, while it exists.
template <class Dlg>
void ConnectRunModeChoice(const RunModeChoice& choice, QObject* context, const std::unique_ptr<Dlg>& dlg,
                          std::function<void()> refresh) {
  ConnectRunModeChoice(choice, context,
                       {.setRunMode =
                            [&dlg](int32_t mode) {
                              if (dlg) dlg->SetRunMode(mode);
                            },
                        .toggleBackground =
                            [&dlg] {
                              if (dlg) dlg->OnChkBkgnd();
                            },
                        .refresh = std::move(refresh)});
}
