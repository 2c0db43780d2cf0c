// WndImgStats, the image statistics window: Max Stars, the fixed or random sample, a progress
// bar and Start, which turns into Cancel while a collection runs. The host (owned) reaches the
// catalogue, the viewer's image and the report.
#pragma once

#include <memory>
#include <string>

#include "astrometry/img_stats_dlg.h"
#include "core/windows/my_window_controller.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class WndImgStats : public MyWindowController, public ImgStatsView {
  Q_OBJECT

 public:
  WndImgStats(std::string windowNibName, std::unique_ptr<ImgStatsHost> host);
  ~WndImgStats() override;

  CImgStatsDlg* getDlgImgStats() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void onStart();
  void onPopUpStarSelection() {}

  // ImgStatsView.
  std::string GetMaxStarsText() const override;
  void SetMaxStarsText(const std::string& text) override;
  void SetSelectionItems(const std::vector<std::string>& items, int selected) override;
  int GetSelectedIndex() const override;
  void SetStartTitle(const std::string& title) override;
  void RaiseProgress(double percent) override;
  void ResetProgress() override;

  QLineEdit* txtMaxStars() const { return m_txtMaxStars; }
  QComboBox* comboStarSelection() const { return m_comboStarSelection; }
  QProgressBar* progress() const { return m_progress; }
  QPushButton* btnStart() const { return m_btnStart; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<ImgStatsHost> m_pHost;
  std::unique_ptr<CImgStatsDlg> m_pDlg;
  QLineEdit* m_txtMaxStars = nullptr;
  QComboBox* m_comboStarSelection = nullptr;
  QProgressBar* m_progress = nullptr;
  QPushButton* m_btnStart = nullptr;
};
