// CCircumstancesDlg, the logic of the observing-circumstances window: the table of the plotted
// light curve's geometry and period result, rebuilt when the window opens and when the period
// search sets a period.
#pragma once

#include <string>

#include "core/wnd.h"
#include "lightcurve/lightcurve_host.h"

class CircumstancesView {
 public:
  virtual ~CircumstancesView() = default;
  virtual void SetTableText(const std::string& text) = 0;
};

class CCircumstancesDlg : public CWnd {
 public:
  CCircumstancesDlg(LightcurveDialogHost& host, CircumstancesView* view) : m_host(host), m_view(view) {}
  void HandleMessage(int, int64_t, int64_t) override {}
  // Nothing while the light-curve window is closed.
  void Refresh();

 private:
  LightcurveDialogHost& m_host;
  CircumstancesView* m_view;
};
