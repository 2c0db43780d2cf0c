// WndPlotSatHeatmap, the orbit heat map window: the lookup filter slot, Edit Filters, Generate and
// the two count sliders of the colour scale, over a CPlotSatHeatmapDlg made when the window loads;
// a run of slider moves is saved 0.5 s after the last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "satellites/plot_sat_heatmap_dlg.h"

class MySlider;
class QComboBox;
class QPushButton;

class WndPlotSatHeatmap : public MyWindowController, public PlotSatHeatmapView {
  Q_OBJECT

 public:
  static constexpr double kSaveDelay = 0.5;

  WndPlotSatHeatmap(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host);
  ~WndPlotSatHeatmap() override;

  CPlotSatHeatmapDlg* getDlgPlotSatHeatmap() const { return m_pDlgPlotSatHeatmap.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSatHeatmap.get()); }
  void doClose() override;

  // PlotSatHeatmapView.
  void SetSlotItems(const std::vector<std::string>& titles, int selected) override;
  int GetSlotIndex() const override;
  void SetMinCountSlider(int value) override;
  void SetMaxCountSlider(int value) override;
  double GetMinCountSlider() const override;
  double GetMaxCountSlider() const override;

  // A count slider moved; a double click resets it.
  void onHScroll(MySlider* slider, bool doubleClick);
  bool isSavePending() const { return m_timerSave.IsActive(); }

  QComboBox* comboFilterSlot() const { return m_comboFilterSlot; }
  QPushButton* btnEditFilters() const { return m_btnEditFilters; }
  QPushButton* btnGenerateHeatmap() const { return m_btnGenerateHeatmap; }
  MySlider* sliderMinCount() const { return m_sliderMinCount; }
  MySlider* sliderMaxCount() const { return m_sliderMaxCount; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<PlotSatViewerHost> m_pHost;
  std::unique_ptr<CPlotSatHeatmapDlg> m_pDlgPlotSatHeatmap;
  platform::Timer m_timerSave;
  QComboBox* m_comboFilterSlot = nullptr;
  QPushButton* m_btnEditFilters = nullptr;
  QPushButton* m_btnGenerateHeatmap = nullptr;
  MySlider* m_sliderMinCount = nullptr;
  MySlider* m_sliderMaxCount = nullptr;
  bool m_bFilling = false;  // the controls are being set by the program
};
