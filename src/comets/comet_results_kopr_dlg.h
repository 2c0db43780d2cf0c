// CCometResultsKOPRDlg, the logic of the growth-curve plot window: the plot engine, its title from
// the comet photometry window, the handle through which a run's worker adds points, redraws and
// the PNG export.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comets/comet_growth_curve.h"
#include "comets/comet_results_kopr_host.h"
#include "comets/view_kopr.h"
#include "core/wnd.h"

// The window's plot view as the logic sees it.
class CometResultsKOPRView {
 public:
  virtual ~CometResultsKOPRView() = default;
  // Asks for a redraw of the plot.
  virtual void InvalidatePlot() = 0;
  // Draws the plot into a PNG file; false when it could not be written.
  virtual bool SavePlotToPng(const std::string& path) = 0;
  // The save panel for a PNG picture; nothing when cancelled.
  virtual std::optional<std::string> ChoosePngPath() = 0;
};

// The one path from a run's worker to the plot engine: the worker adds each point through this
// handle, which shares the engine, so a run that outlives the window adds its remaining points to
// an engine nobody draws instead of reaching a window that is gone.
class KoprPointSink : public GrowthCurveSink {
 public:
  explicit KoprPointSink(std::shared_ptr<CViewKOPR> plot) : m_plot(std::move(plot)) {}
  void AddPoint(int showRadius, int units, double x, double magnitude, double afrho) override {
    m_plot->AddPoint(showRadius, units, x, magnitude, afrho);
  }

 private:
  std::shared_ptr<CViewKOPR> m_plot;
};

class CCometResultsKOPRDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CCometResultsKOPRDlg(CometResultsKOPRHost* host, CometResultsKOPRView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // The plot title: "name (long name)", the one that is set, else "Unspecified Comet".
  void Init();
  // The handle through which a run's worker adds points (any thread).
  std::shared_ptr<GrowthCurveSink> GetPointSink() const { return std::make_shared<KoprPointSink>(m_plot); }
  void Redraw() { m_pView->InvalidatePlot(); }
  void OnTimerRefresh() { m_pView->InvalidatePlot(); }
  // Save panel, then the PNG; a cancelled panel or a failed write does nothing more.
  void OnFileSaveToFile();

  CViewKOPR* GetViewKOPR() const { return m_plot.get(); }

 private:
  CometResultsKOPRHost* m_pHost;
  CometResultsKOPRView* m_pView;
  std::shared_ptr<CViewKOPR> m_plot = std::make_shared<CViewKOPR>();
};
