// CStdMagPairsDlg, the logic of the standard-pairs window: builds the pairs of
// the generate- transforms window's measurements once, then classifies,
// tabulates and fits them for the selected pair type and quantity whenever a
// selection, a limit or a flag changes.
#pragma once

#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/settings_std_mag_pairs.h"
#include "transforms/std_mag_pairs.h"
#include "transforms/std_mag_pairs_host.h"

// One table row: its pair (not owned) and the texts shown.
struct MyItemStdMagPair {
  const STD_MAG_PAIR *pair = nullptr;
  std::string Num, Type, UpperF1F2, LowerF1F2, Err_F1, Err_F2, Err_f1, Err_f2;
};

// What the graph is handed by each refresh.
struct StdPairGraphData {
  std::vector<STD_MAG_PAIR *> points; // active and deactivated pairs
  double slope = 0, intercept = 0;
  std::string xLabel, yLabel, title;
  double xMin = 0, xMax = 0, yMin = 0,
         yMax = 0; // visible ranges with a quarter-extent margin
};

// The window's controls as the logic sees them.
class StdMagPairsView {
public:
  virtual ~StdMagPairsView() = default;
  virtual void SetTypeItems(const std::vector<std::string> &items,
                            int selected) = 0;
  virtual int SelectedType() const = 0;
  virtual void SetQuantityItems(const std::vector<std::string> &items,
                                int selected) = 0;
  virtual int SelectedQuantity() const = 0;
  virtual void SetSizeItems(const std::vector<std::string> &items,
                            int selected) = 0;
  // minSNR, maxSNR, minADU, maxADU as shown in their fields.
  virtual void SetLimitTexts(const std::vector<std::string> &texts) = 0;
  virtual std::vector<std::string> GetLimitTexts() const = 0;
  virtual void ReloadTable() = 0;
  virtual void ShowGraph(const StdPairGraphData &graph, int markerSize) = 0;
  virtual void SetGraphStatus(const std::string &text, bool shown) = 0;
};

class CStdMagPairsDlg : public CWnd {
public:
  // view and host are not owned.
  CStdMagPairsDlg(StdMagPairsView *view, StdMagPairsHost *host);

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Reads the settings, builds the pairs, fills the pop-ups and refreshes.
  void InitWindow();
  void Refresh();
  // The selected pairs get these flags; the graph's "Deactivate", "Delete" and
  // "Restore".
  void SetSelectedFlags(bool deactivated, bool deleted);
  void RestoreAll();
  // Fits every quantity of every pair type in the type pop-up and hands the coefficients to a
  // fresh coefficients window, which writes their text.
  void GenerateCoefficients();

  void OnRefresh();
  void OnPopUpHorz();
  void OnPopUpVert();
  void OnPopUpSize(int index);
  void OnGenerate() { GenerateCoefficients(); }

  double PixelScale() const { return m_pixelScale; }
  const SETTINGS_STD_MAG_PAIRS &Settings() const { return m_settings; }
  std::vector<STD_MAG_PAIR> &Pairs() { return m_pairs; }
  const std::vector<MyItemStdMagPair> &Rows() const { return m_arrItems; }
  const StdPairFit &LastFit() const { return m_fit; }

private:
  void FillTypeCombo();
  void FillQuantityCombo();
  void FillSizeCombo();
  const StdPairType *SelectedType() const;
  int SelectedQuantityNumber() const;
  void FillTable();
  void FillGraph();
  void ShowLimits();

  StdMagPairsView *m_pView;
  StdMagPairsHost *m_pHost;
  SETTINGS_STD_MAG_PAIRS m_settings;
  double m_pixelScale = 1.0;
  std::vector<STD_MAG_PAIR> m_pairs;
  std::vector<MyItemStdMagPair> m_arrItems;
  std::vector<const StdPairType *> m_types; // the type pop-up's items
  StdPairFit m_fit;
};
