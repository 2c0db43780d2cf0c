// WndPlotSatGNSS, the GNSS check report window: the report file of the IOD report's GNSS check in
// a read-only text view, over a CPlotSatGNSSDlg made when the window loads.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "satellites/plot_sat_gnss_dlg.h"

class MyTextView;

class WndPlotSatGNSS : public MyWindowController, public PlotSatGNSSView {
  Q_OBJECT

 public:
  explicit WndPlotSatGNSS(std::string windowNibName);
  ~WndPlotSatGNSS() override;

  CPlotSatGNSSDlg* getDlgPlotSatGNSS() const { return m_pDlgPlotSatGNSS.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSatGNSS.get()); }
  MyTextView* txtOutput() { window(); return m_txtOutput; }

  void SetOutputText(const std::string& text) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  std::unique_ptr<CPlotSatGNSSDlg> m_pDlgPlotSatGNSS;
  MyTextView* m_txtOutput = nullptr;  // owned by the window
};
