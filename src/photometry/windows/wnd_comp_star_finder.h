// WndCompStarFinder, the comparison-star finder window: the thirteen limits with their switches,
// the radius slider, the candidate table (sortable, B-V cells in the star's colour), the
// comparison-star graph with its two axis-range strips, over CCompStarFinderDlg, which it owns.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "photometry/comp_star_finder_dlg.h"
#include "photometry/comp_star_finder_host.h"
#include "photometry/graph_comp_star_host.h"

class MyTableView;
class ViewAxisRange;
class ViewGraphCompStar;

class WndCompStarFinder : public MyWindowController, public CompStarFinderView {
  Q_OBJECT

 public:
  WndCompStarFinder(std::string windowNibName, std::unique_ptr<CompStarFinderHost> host,
                    std::unique_ptr<GraphCompStarHost> graphHost);
  ~WndCompStarFinder() override;

  CCompStarFinderDlg* getDlgCompStarFinder() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  MyTableView* tableCompStars() const { return m_table; }
  ViewGraphCompStar* viewGraphCompStar() const { return m_graph; }
  QLineEdit* text(int field) const { return m_texts[static_cast<size_t>(field)]; }
  QCheckBox* check(int field) const { return m_checks[static_cast<size_t>(field)]; }
  QCheckBox* chkApply() const { return m_chkApply; }
  QSlider* sliderRadius() const { return m_sliderRadius; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QMenu* tableMenu() const { return m_tableMenu; }

  // CompStarFinderView
  void ShowSettingTexts(const std::vector<std::string>& texts) override;
  std::vector<std::string> SettingTexts() override;
  void UpdateControls(const SETTINGS_COMP_STAR_FINDER& settings) override;
  void SetRadiusSlider(int tenths) override;
  void FillTable(const std::vector<CSF_COMP_STAR>* rows) override;
  CGraphCompStarCtrl* Graph() override;
  void SetAxisRanges(double xMin, double xMax, double yMin, double yMax) override;
  std::vector<int> SelectedNums() override;
  void SelectNumAlone(int num) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;
  // A double click on the radius slider resets it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls(QWidget* parent);

  std::unique_ptr<CompStarFinderHost> m_pHost;
  std::unique_ptr<GraphCompStarHost> m_pGraphHost;
  std::unique_ptr<CCompStarFinderDlg> m_pDlg;
  std::array<QPointer<QLineEdit>, 13> m_texts;   // the limits, then the radius
  std::array<QPointer<QCheckBox>, 13> m_checks;  // their switches, then the radius switch
  QPointer<QCheckBox> m_chkApply;
  QPointer<QSlider> m_sliderRadius;
  QPointer<QPushButton> m_btnDefaults, m_btnRefresh;
  QPointer<MyTableView> m_table;
  ViewGraphCompStar* m_graph = nullptr;
  ViewAxisRange* m_axisHorz = nullptr;
  ViewAxisRange* m_axisVert = nullptr;
  QMenu* m_tableMenu = nullptr;
  bool m_filling = false;  // the controls are being set from the record
};
