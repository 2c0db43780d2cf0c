// Multi-range graph window logic.
#include "satellites/graph_multi_range_dlg.h"

#include "satellites/view_multi_range.h"
#include "ui/axis_range_ctrl.h"

namespace {

// Keeps two axis-range strips and a graph model in step. Moving a strip sends its limits to the
// model through a callback, while AddPoint works the other way and sets the strips from the model.
// SetupStrips makes these connections; before it has run, the handlers and AddPoint do nothing.
constexpr double kMultiRangeStripXMax = 20;
constexpr double kMultiRangeStripYMax = 3;

void SetMultiRangeStrip(CAxisRangeCtrl* strip, double low, double high) {
  strip->SetRangeMin(low);
  strip->SetRangeMax(high);
  strip->SetLow(low);
  strip->SetHigh(high);
  strip->Redraw();
}

}  // namespace

void CGraphMultiRangeDlg::SetupStrips(CAxisRangeCtrl* horz, CAxisRangeCtrl* vert, CViewMultiRange* model) {
  m_pHorz = horz;
  m_pVert = vert;
  m_pModel = model;
  m_pHorz->Attach(this, true);
  m_pHorz->SetInverted(false);
  // The callback holds this object's address, so it must not run after the object is gone.
  m_pHorz->SetCallback([this](void*) { OnHorzRangeChanged(); });
  SetMultiRangeStrip(m_pHorz, 0, kMultiRangeStripXMax);
  m_pVert->Attach(this, false);
  m_pVert->SetInverted(true);
  m_pVert->SetCallback([this](void*) { OnVertRangeChanged(); });
  SetMultiRangeStrip(m_pVert, 0, kMultiRangeStripYMax);
}

void CGraphMultiRangeDlg::OnHorzRangeChanged() {
  if (!m_pModel || !m_pHorz) return;
  m_pModel->SetXRange(m_pHorz->GetLow(), m_pHorz->GetHigh());
  m_pModel->Invalidate();
}

void CGraphMultiRangeDlg::OnVertRangeChanged() {
  if (!m_pModel || !m_pVert) return;
  m_pModel->SetVertStripRange(m_pVert->GetLow(), m_pVert->GetHigh());
  m_pModel->Invalidate();
}

void CGraphMultiRangeDlg::AddPoint(const std::string& line1, const std::string& line2, double range, double rmse,
                                   double eccentricity, double revsPerDay) {
  if (!m_pModel) return;
  m_pModel->AddPoint(line1, line2, range, rmse, eccentricity, revsPerDay);
  if (m_pHorz) {
    // XMax is read after the point was added, so it can include that point. The lower handle stays
    // where the user left it.
    m_pHorz->SetRangeMax(m_pModel->XMax());
    m_pHorz->SetHigh(m_pModel->XMax());
    m_pHorz->Redraw();
  }
  if (m_pVert) SetMultiRangeStrip(m_pVert, 0, kMultiRangeStripYMax);
  // Set on the model directly, so its range returns to 0 ... 3 even when there is no vertical
  // strip.
  m_pModel->SetVertStripRange(0, kMultiRangeStripYMax);
}

void CGraphMultiRangeDlg::Invalidate() {
  if (m_pModel) m_pModel->Invalidate();
}
