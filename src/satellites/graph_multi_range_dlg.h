// CGraphMultiRangeDlg, the logic of the multi-range graph window: it ties the graph model to the
// window's two axis-range strips (x over 0 ... 20 Earth radii, the RMSE strip over 0 ... 3) and
// takes the range search's points. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"

class CAxisRangeCtrl;
class CViewMultiRange;

class CGraphMultiRangeDlg : public CWnd {
 public:
  // Ignores every message.
  void HandleMessage(int, int64_t, int64_t) override {}

  // Attaches the strips (neither owned; they and the model outlive this object) and takes the
  // model.
  void SetupStrips(CAxisRangeCtrl* horz, CAxisRangeCtrl* vert, CViewMultiRange* model);
  void OnHorzRangeChanged();
  void OnVertRangeChanged();
  // The model's AddPoint; the x strip's upper limit and handle follow the model's x maximum and
  // the RMSE strip returns to 0 ... 3.
  void AddPoint(const std::string& line1, const std::string& line2, double range, double rmse, double eccentricity,
                double revsPerDay);
  void Invalidate();

  CViewMultiRange* Model() const { return m_pModel; }

 private:
  CAxisRangeCtrl* m_pHorz = nullptr;
  CAxisRangeCtrl* m_pVert = nullptr;
  CViewMultiRange* m_pModel = nullptr;
};
