// CPlotSatGNSSDlg, the logic of the GNSS check report window: shows the report file that the GNSS
// check of the IOD report wrote. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"

// What the logic asks of its window: replace the text of the output view.
class PlotSatGNSSView {
 public:
  virtual ~PlotSatGNSSView() = default;
  virtual void SetOutputText(const std::string& text) = 0;
};

class CPlotSatGNSSDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's view (not owned); null while there is none.
  void SetView(PlotSatGNSSView* view) { m_pView = view; }
  // The report file (GetGNSSCheckFilePath) as the view's text, its bytes as written; the view is
  // left as it is when the file cannot be read.
  void LoadReport();

 private:
  PlotSatGNSSView* m_pView = nullptr;
};
