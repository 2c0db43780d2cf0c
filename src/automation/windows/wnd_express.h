// WndExpress, the Express window: one check box per step of the chain with a button that opens the
// step's own window for its settings, and Start (Cancel while a run is under way).
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string>

#include "automation/express_mode_dlg.h"
#include "automation/express_mode_host.h"
#include "core/windows/my_window_controller.h"

class WndExpress : public MyWindowController, public ExpressModeView {
  Q_OBJECT

 public:
  WndExpress(std::string windowNibName, std::unique_ptr<ExpressModeHost> host);
  ~WndExpress() override;

  // The logic object; null before the window loads and once it has closed.
  CExpressModeDlg* getDlgExpressMode() const { return m_pDlgExpressMode.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgExpressMode.get()); }

  void onChkDebayer();
  void onChkCalibrate();
  void onChkResize();
  void onChkAlign();
  void onChkPlateSolve();
  void onChkDrizzle();
  void onChkEvaluateImages();
  void onChkInjectTestTargets();
  void onChkShuffleTimestamps();
  void onChkCleanupDirectories();
  void onStart();
  void onSaveChanges();

  QCheckBox* chkDebayer() const { return m_chkDebayer; }
  QCheckBox* chkCalibrate() const { return m_chkCalibrate; }
  QCheckBox* chkResize() const { return m_chkResize; }
  QCheckBox* chkAlign() const { return m_chkAlign; }
  QCheckBox* chkPlateSolve() const { return m_chkPlateSolve; }
  QCheckBox* chkDrizzle() const { return m_chkDrizzle; }
  QCheckBox* chkEvaluateImages() const { return m_chkEvaluateImages; }
  QCheckBox* chkInjectTestTargets() const { return m_chkInjectTestTargets; }
  QCheckBox* chkShuffleTimestamps() const { return m_chkShuffleTimestamps; }
  QCheckBox* chkCleanup() const { return m_chkCleanup; }
  QPushButton* btnStart() const { return m_btnStart; }
  // The settings button of a step's check box.
  QPushButton* btnSettings(ExpressSettingsWindow which) const;

  void SetStartTitle(const std::string& title) override;

 protected:
  void windowDidLoad() override;
  // Destroys the logic object, then closes the window.
  void doClose() override;

 private:
  void buildControls();
  // One row: the check box, and the settings button of the step when it has one.
  QCheckBox* addStepRow(class QGridLayout* grid, int row, const char* title,
                        std::optional<ExpressSettingsWindow> settings, void (WndExpress::*toggle)());
  // Flips one setting, shows the settings again and stores them.
  void toggle(bool SETTINGS_EXPRESS::*field);
  void updateCheckBoxes();

  std::unique_ptr<ExpressModeHost> m_pHost;
  std::unique_ptr<CExpressModeDlg> m_pDlgExpressMode;
  QPointer<QCheckBox> m_chkDebayer, m_chkCalibrate, m_chkResize, m_chkAlign, m_chkPlateSolve, m_chkDrizzle,
      m_chkEvaluateImages, m_chkInjectTestTargets, m_chkShuffleTimestamps, m_chkCleanup;
  QPointer<QPushButton> m_btnStart, m_btnSaveChanges;
  QPointer<QPushButton> m_btnSettings[kExpressSettingsWindowCount];
};
