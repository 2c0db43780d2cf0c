// WndFrameValues, the frame-values window of the image viewer: a grid of the raw values around the
// pixel at the view centre; its logic is CFrameValuesDlg.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "ui/windows/view_frame_values.h"
#include "viewer/frame_values_dlg.h"
#include "viewer/frame_values_window.h"

class WndFrameValues : public MyWindowController, public FrameValuesWindow {
  Q_OBJECT

 public:
  explicit WndFrameValues(std::string windowNibName);
  ~WndFrameValues() override;

  CFrameValuesDlg* getDlgFrameValues() const { return m_pDlgFrameValues.get(); }
  ViewFrameValues* getViewFrameValues() const { return viewFrameValues; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgFrameValues.get()); }
  void doClose() override;

  // FrameValuesWindow.
  CMyFrameValuesCtrl* GetFrameValuesCtrl() override;
  void SetNeedsDisplay() override;

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CFrameValuesDlg> m_pDlgFrameValues;
  QPointer<ViewFrameValues> viewFrameValues;
};
