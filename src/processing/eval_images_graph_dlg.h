// CEvalImagesGraphDlg, the logic of the image-evaluation graph window: the series of every region
// and property, the menu settings, the vertical scale, the median line, the axis-range controls and
// the CSV export. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/wnd.h"
#include "processing/eval_image_result.h"
#include "processing/settings_eval_img_graph.h"

class CAxisRangeCtrl;
class EvalImagesGraph;
class EvalImagesGraphHost;
class EvalImagesGraphWindow;

// Series kept per region; the shifted-star count is kept, never plotted.
enum class EvalGraphSeries { kFwhm, kSnr, kLimMag, kShiftedCount, kShift, kMatch };
constexpr int kEvalGraphSeriesCount = 6;

class CEvalImagesGraphDlg : public CWnd {
 public:
  using Series = std::vector<std::pair<double, double>>;  // (image index, value)

  explicit CEvalImagesGraphDlg(EvalImagesGraphHost* host = nullptr);
  ~CEvalImagesGraphDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}
  // The window, the plotting object and the two axis-range controls (none owned).
  void Attach(EvalImagesGraphWindow* window, EvalImagesGraph* graph, CAxisRangeCtrl* vertical,
              CAxisRangeCtrl* horizontal);
  // Loads the settings, ticks the menus and sets both controls to 0..1000.
  void OnLoad();
  // Appends an image's values (the stacked and summary records are ignored) and rebuilds.
  void AddResult(const EVAL_IMAGE_RESULT& result);
  // A menu choice is in the settings: ticks, plot and file follow.
  void OnSettingsChanged();
  // The plot of the chosen region and property with its scale and median line.
  void Rebuild();
  // Export to CSV: the save panel, the report's writer, and the answer to the user.
  void OnExportCsv();

  SETTINGS_EVAL_IMG_GRAPH& Settings() { return m_settings; }
  const Series& GetSeries(int region, EvalGraphSeries series) const {
    return m_series[static_cast<size_t>(region)][static_cast<size_t>(series)];
  }

 private:
  void OnHorizontalChanged();
  void OnVerticalChanged();

  EvalImagesGraphHost* m_pHost;  // not owned; may be null
  EvalImagesGraphWindow* m_pWindow = nullptr;
  EvalImagesGraph* m_pGraph = nullptr;
  CAxisRangeCtrl* m_pAxisVert = nullptr;
  CAxisRangeCtrl* m_pAxisHorz = nullptr;
  SETTINGS_EVAL_IMG_GRAPH m_settings;
  // Total, Inner, Outer.
  std::array<std::array<Series, kEvalGraphSeriesCount>, 3> m_series;
};
