// WndExistingObservations, the existing-observations window (Tools > "Existing Observations"): a
// text of observations with the in-window menus File, Convert, Designation, Truncate and Orbital
// Elements, the auto-truncate check box and the compute-orbit button. Its logic is
// CExistingObservationsDlg, created when the window has loaded and destroyed when it closes.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "reports/existing_observations_dlg.h"
#include "reports/existing_observations_dlg_host.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class WndExistingObservations : public MyWindowController,
                                public ExistingObservationsView,
                                public MyMenuReceiver {
  Q_OBJECT

 public:
  WndExistingObservations(std::string windowNibName, std::unique_ptr<ExistingObservationsDlgHost> host);
  ~WndExistingObservations() override;

  CExistingObservationsDlg* getDlgExistingObservations() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // The operations other windows use.
  void eraseContents();
  void appendObs(const std::string& text);
  std::string getBuffer() const { return GetText(); }

  // ExistingObservationsView.
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void AppendText(const std::string& text) override;
  void SetAutoTruncate(bool on) override;
  void OpenFileInTextEditor(const std::string& path) override;

  QPlainTextEdit* txtObservations() const { return m_txtObservations; }
  QCheckBox* chkAutoTruncate() const { return m_chkAutoTruncate; }
  QPushButton* btnComputeOrbit() const { return m_btnComputeOrbit; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<ExistingObservationsDlgHost> m_pHost;
  std::unique_ptr<CExistingObservationsDlg> m_pDlg;
  QPointer<QPlainTextEdit> m_txtObservations;
  QPointer<QCheckBox> m_chkAutoTruncate;
  QPointer<QPushButton> m_btnComputeOrbit;
  QPointer<MyMenuBarView> m_menuBar;
};
