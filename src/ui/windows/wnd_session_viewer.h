// WndSessionViewer, the session viewer window: one OpenGL view of the sky dome; its logic is
// CSessionViewerDlg.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "ui/session_viewer_dlg.h"
#include "ui/windows/view_session_viewer.h"

// Ties one view to one logic object: the window owns the logic, hands out plain pointers to both,
// and drops the logic on closing.
class WndSessionViewer : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndSessionViewer(std::string windowNibName);
  ~WndSessionViewer() override;

  CSessionViewerDlg* getDlgSessionViewer() const { return m_pDlgSessionViewer.get(); }
  ViewSessionViewer* viewSession() const { return m_viewSession; }

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSessionViewer.get()); }
  void doClose() override;

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CSessionViewerDlg> m_pDlgSessionViewer;
  // Not owning: the view is a child of the window, and this becomes null when Qt deletes it.
  QPointer<ViewSessionViewer> m_viewSession;
};
