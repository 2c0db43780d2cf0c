// WndAutoRun, Settings > Auto-Run: the settings of unattended runs (steps, tracker limits,
// granularity, threads, snapshots, tracker kind). It edits the controller's CAutoRunDlg, which
// fills and reads the controls; OK checks the fields and saves.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/auto_run_view.h"
#include "automation/auto_run_window_host.h"
#include "core/windows/my_window_controller.h"

class CAutoRunDlg;

class WndAutoRun : public MyWindowController, public AutoRunView {
  Q_OBJECT

 public:
  WndAutoRun(std::string windowNibName, std::unique_ptr<AutoRunWindowHost> host);
  ~WndAutoRun() override;

  CAutoRunDlg* getDlgAutoRun() const { return m_pDlgAutoRun; }
  void doClose() override;

  // The control of that name, as its type; null for another name or type.
  QCheckBox* check(const std::string& name) const;
  QLineEdit* field(const std::string& name) const;
  QComboBox* combo(const std::string& name) const;
  QSlider* sliderGranularity() const { return m_sliderGranularity; }
  QPushButton* button(const std::string& name) const;

  // AutoRunView.
  void SetChecked(const std::string& name, bool checked) override;
  void SetEnabled(const std::string& name, bool enabled) override;
  void SetVisible(const std::string& name, bool visible) override;
  void SetText(const std::string& name, const std::string& text) override;
  std::string GetText(const std::string& name) override;
  void SetItems(const std::string& name, const std::vector<std::string>& items) override;
  void SelectItem(const std::string& name, int index) override;
  void SetSlider(const std::string& name, int minimum, int maximum, int value) override;

 protected:
  void windowDidLoad() override;
  // A double click on the granularity slider puts it back to its default.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  QWidget* control(const std::string& name) const;
  void onOK();
  void onCreateOverride();
  void onViewLog();

  std::unique_ptr<AutoRunWindowHost> m_pHost;
  CAutoRunDlg* m_pDlgAutoRun = nullptr;  // not owned: the controller's, attached while open
  std::map<std::string, QPointer<QWidget>> m_controls;
  QPointer<QSlider> m_sliderGranularity;
  bool m_bFilling = false;  // the logic is setting the controls: their signals are no actions
};
