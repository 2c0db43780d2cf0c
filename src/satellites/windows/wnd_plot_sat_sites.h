// WndPlotSatSites, the observing-sites window (Satellites > "Sites"): the sites file as free text
// with OK (save and close) and Cancel, over a CPlotSatSitesDlg made when the window loads and
// destroyed when it closes.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "satellites/plot_sat_sites_dlg.h"

class MyTextView;
class QPushButton;

class WndPlotSatSites : public MyWindowController, public PlotSatSitesView {
  Q_OBJECT

 public:
  explicit WndPlotSatSites(std::string windowNibName);
  ~WndPlotSatSites() override;

  CPlotSatSitesDlg* getDlgPlotSatSites() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // PlotSatSitesView.
  std::string GetSitesText() const override;
  void SetSitesText(const std::string& text) override;

  MyTextView* txtSites() const { return m_txtSites; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CPlotSatSitesDlg> m_pDlg;
  MyTextView* m_txtSites = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
