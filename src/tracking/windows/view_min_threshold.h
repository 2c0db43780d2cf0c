// ViewMinThreshold, the curve view of the minimum-threshold window: each paint pass draws through
// CMinThresholdDlg::DrawView at the view's size.
#pragma once

#include "ui/windows/view_cairo_surface.h"

class CMinThresholdDlg;

class ViewMinThreshold : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewMinThreshold(QWidget* parent = nullptr) : ViewCairoSurface(parent) {}

  // Connects the logic whose curve is drawn (null draws nothing).
  void setDlgMinThreshold(const CMinThresholdDlg* dlg) { m_pDlg = dlg; }

 protected:
  void drawSurface() override;

 private:
  const CMinThresholdDlg* m_pDlg = nullptr;
};
