// ViewObjectProfile, the drawing view of the object profile window: the logic draws the profile
// through CDC on the view's Cairo surface.
#pragma once

#include "photometry/object_profile_dlg.h"
#include "ui/windows/view_cairo_surface.h"

class ViewObjectProfile : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit ViewObjectProfile(QWidget* parent = nullptr) : ViewCairoSurface(parent) {}
  // The logic that draws; null while the window is closing.
  void setDlg(CObjectProfileDlg* dlg) { m_pDlg = dlg; }

 protected:
  void drawSurface() override;

 private:
  CObjectProfileDlg* m_pDlg = nullptr;
};
