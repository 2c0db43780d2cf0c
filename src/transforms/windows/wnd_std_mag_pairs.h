// WndStdMagPairs, the standard-pairs window: the pair-type, quantity and
// marker-size pop-ups, the four limit fields with Refresh, Restore and
// Generate, the table of active pairs and the graph with its two axis-range
// strips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "transforms/graph_std_pair_host.h"
#include "transforms/std_mag_pairs_dlg.h"

// Joins the window controller with the view interface of its logic object, so that one object
// holds the widgets and answers that logic. The overrides push items, texts, the table and the
// graph into the widgets, or read the user's choices back. The hosts and the logic are owned here,
// while the widgets are plain pointers that start null.
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ViewAxisRange;
class ViewGraphStdPair;
class CGraphStdPairCtrl;

class WndStdMagPairs : public MyWindowController, public StdMagPairsView {
  Q_OBJECT

public:
  // Both hosts arrive by unique_ptr, so the caller gives them up and must not expect to use them
  // after this window is gone.
  WndStdMagPairs(std::string windowNibName,
                 std::unique_ptr<StdMagPairsHost> host,
                 std::unique_ptr<GraphStdPairHost> graphHost);
  ~WndStdMagPairs() override;

  // Lends the logic without giving up ownership; the result is null whenever the window holds no
  // logic object, so callers must test it.
  CStdMagPairsDlg *getDlgStdMagPairs() const { return m_pDlgStdMagPairs.get(); }
  WindowLogicRef Logic() const override {
    return WindowLogicRef::Of(m_pDlgStdMagPairs.get());
  }
  void doClose() override;

  // StdMagPairsView.
  void SetTypeItems(const std::vector<std::string> &items,
                    int selected) override;
  int SelectedType() const override;
  void SetQuantityItems(const std::vector<std::string> &items,
                        int selected) override;
  int SelectedQuantity() const override;
  void SetSizeItems(const std::vector<std::string> &items,
                    int selected) override;
  void SetLimitTexts(const std::vector<std::string> &texts) override;
  std::vector<std::string> GetLimitTexts() const override;
  void ReloadTable() override;
  void ShowGraph(const StdPairGraphData &graph, int markerSize) override;
  void SetGraphStatus(const std::string &text, bool shown) override;

  QTableWidget *tablePairs() const { return m_tablePairs; }
  QComboBox *comboHorz() const { return m_comboHorz; }
  QComboBox *comboVert() const { return m_comboVert; }
  QComboBox *comboSize() const { return m_comboSize; }
  // Gives the first of the four limit fields; GetLimitTexts and SetLimitTexts deal with the fields
  // as a group.
  QLineEdit *txtMinSNR() const { return m_txtLimits[0]; }
  QPushButton *btnRefresh() const { return m_btnRefresh; }
  QPushButton *btnRestore() const { return m_btnRestore; }
  QPushButton *btnGenerate() const { return m_btnGenerate; }
  ViewGraphStdPair *viewGraphStdPair() const { return m_viewGraphStdPair; }
  ViewAxisRange *viewAxisHorz() const { return m_viewAxisHorz; }
  ViewAxisRange *viewAxisVert() const { return m_viewAxisVert; }
  // The graph, or null once the window closes.
  CGraphStdPairCtrl *Graph() const;

protected:
  void windowDidLoad() override;

private:
  void setUpAxisRanges();

  // Members are destroyed in reverse order of declaration, so the logic below goes before either
  // host. Keep the hosts above it, so that nothing the logic refers to in them disappears first.
  std::unique_ptr<StdMagPairsHost> m_pHost;
  std::unique_ptr<GraphStdPairHost> m_pGraphHost;
  std::unique_ptr<CStdMagPairsDlg> m_pDlgStdMagPairs;
  QTableWidget *m_tablePairs = nullptr;
  QComboBox *m_comboHorz = nullptr;
  QComboBox *m_comboVert = nullptr;
  QComboBox *m_comboSize = nullptr;
  // The empty braces make all four entries null, like the other widget pointers.
  QLineEdit *m_txtLimits[4] = {};
  QPushButton *m_btnRefresh = nullptr;
  QPushButton *m_btnRestore = nullptr;
  QPushButton *m_btnGenerate = nullptr;
  ViewGraphStdPair *m_viewGraphStdPair = nullptr;
  ViewAxisRange *m_viewAxisHorz = nullptr;
  ViewAxisRange *m_viewAxisVert = nullptr;
  bool m_bReloading =
      false; // pop-ups are being refilled: their signals are not the user's
};
