// WndGraphMultiRange, the multi-range graph window: the graph view with a horizontal strip for the
// range axis and a vertical one for the RMSE window, over a CGraphMultiRangeDlg made when the
// window loads and destroyed, with the graph's points, when it closes.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "satellites/graph_multi_range_dlg.h"
#include "satellites/graph_multi_range_host.h"
#include "satellites/windows/view_multi_range.h"
#include "ui/windows/view_axis_range.h"

class WndGraphMultiRange : public MyWindowController {
  Q_OBJECT

 public:
  WndGraphMultiRange(std::string windowNibName, std::unique_ptr<GraphMultiRangeHost> host);
  ~WndGraphMultiRange() override;

  CGraphMultiRangeDlg* getDlgGraphMultiRange() const { return m_pDlgGraphMultiRange.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgGraphMultiRange.get()); }
  void doClose() override;

  ViewMultiRange* viewMultiRange() const { return m_viewMultiRange; }
  ViewAxisRange* viewAxisRangeHorz() const { return m_viewAxisRangeHorz; }
  ViewAxisRange* viewAxisRangeVert() const { return m_viewAxisRangeVert; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<GraphMultiRangeHost> m_pHost;
  std::unique_ptr<CGraphMultiRangeDlg> m_pDlgGraphMultiRange;
  QPointer<ViewMultiRange> m_viewMultiRange;
  QPointer<ViewAxisRange> m_viewAxisRangeHorz;
  QPointer<ViewAxisRange> m_viewAxisRangeVert;
};
