// CPlotSatSitesDlg, the logic of the observing-sites window: the sites file shown as free text
// and written back on OK. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"

// What the logic asks of its window: the text view.
class PlotSatSitesView {
 public:
  virtual ~PlotSatSitesView() = default;
  // The view's text as UTF-8.
  virtual std::string GetSitesText() const = 0;
  virtual void SetSitesText(const std::string& text) = 0;
};

class CPlotSatSitesDlg : public CWnd {
 public:
  // The view is not owned and outlives this object.
  explicit CPlotSatSitesDlg(PlotSatSitesView* view) : m_pView(view) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // The whole sites file into the view; the view stays empty when there is no file.
  void LoadSitesText();
  // The view's text replaces the sites file; false after "Error" / "Could not open file for
  // writing" when it cannot be written (the file is then unchanged).
  bool SaveSitesText();
  // OK: saves, then closes the window; the window stays open with its text when saving failed.
  void OnOK();
  // Cancel: closes the window.
  void OnCancel() { CloseWnd(); }

 private:
  PlotSatSitesView* m_pView;
};
