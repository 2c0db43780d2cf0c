// CModifyGValueDlg, the logic of the G value dialog: the slope parameter G of the photometry sets'
// H-G reduced magnitudes; Save recomputes them, refreshes the light curve and saves the sets.
#pragma once

#include <string>

#include "core/wnd.h"
#include "lightcurve/lightcurve_host.h"

class ModifyGValueView {
 public:
  virtual ~ModifyGValueView() = default;
  virtual void SetGText(const std::string& text) = 0;
  virtual std::string GText() const = 0;
};

class CModifyGValueDlg : public CWnd {
 public:
  CModifyGValueDlg(LightcurveDialogHost& host, ModifyGValueView* view);
  void HandleMessage(int, int64_t, int64_t) override {}
  // Shows G: the photometry sets' value when their window is open, else 0.15.
  void Init();
  // False, with a message and the dialog left open, for a G below 1e-5 or without the photometry
  // window; else applies, saves and closes.
  bool OnSave();
  double GetG() const { return m_dG; }

 private:
  double m_dG = 0.15;
  LightcurveDialogHost& m_host;
  ModifyGValueView* m_view;
};
