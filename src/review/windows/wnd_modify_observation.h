// WndModifyObservation, a child of the image viewer: the move-centroid box, OK, Approximate and
// Cancel for the observation or marker position being edited.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/modify_observation_dlg.h"
#include "review/modify_observation_host.h"

// Owns the host and the editing logic and exposes the widgets that show them. The host comes in
// through the constructor, while the logic and the widgets are created in windowDidLoad, so their
// getters return null until then. doClose ends the logic ahead of the window.
class WndModifyObservation : public MyWindowController {
  Q_OBJECT

 public:
  WndModifyObservation(std::string windowNibName, std::unique_ptr<ModifyObservationHost> host);
  ~WndModifyObservation() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CModifyObservationDlg* getDlgModifyObservation() const { return m_pDlg.get(); }

  QCheckBox* chkMoveCentroid() const { return m_chkMoveCentroid; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnApprox() const { return m_btnApprox; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  // Declared before m_pDlg and so destroyed after it, because the logic is given a raw pointer to
  // the host.
  std::unique_ptr<ModifyObservationHost> m_pHost;
  std::unique_ptr<CModifyObservationDlg> m_pDlg;
  QPointer<QCheckBox> m_chkMoveCentroid;
  QPointer<QPushButton> m_btnOK, m_btnApprox, m_btnCancel, m_btnCrosshairs;
};
