// WndExportSimple, the options window of the three-column export, a child of the photometry
// window: separator, kind of time, the two magnitude options, OK and Cancel.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/export_simple_dlg.h"
#include "lightcurve/lightcurve_forms_host.h"

// Holds the options window's controls and its logic. The control pointers are filled by
// buildControls during windowDidLoad and the settings live in CExportSimpleDlg, so this class
// keeps no option values of its own.
class WndExportSimple : public MyWindowController {
  Q_OBJECT

 public:
  WndExportSimple(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host);
  ~WndExportSimple() override;

  // Null before windowDidLoad and again after doClose.
  CExportSimpleDlg* getDlgExportSimple() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // This and the accessors below call window() before reading the pointer, which stays null until
  // windowDidLoad has built the controls.
  QRadioButton* chkTab() { window(); return m_chkTab; }
  QRadioButton* chkSpace() { window(); return m_chkSpace; }
  QRadioButton* chkComma() { window(); return m_chkComma; }
  QRadioButton* chkJD() { window(); return m_chkJD; }
  QRadioButton* chkHJD() { window(); return m_chkHJD; }
  QRadioButton* chkUnix() { window(); return m_chkUnix; }
  QCheckBox* chkApplyOffsets() { window(); return m_chkApplyOffsets; }
  QCheckBox* chkUseNormalized() { window(); return m_chkUseNormalized; }
  QPushButton* btnOK() { window(); return m_btnOK; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  void refreshControls();
  void closeThroughPhotometry();

  // Must stay above m_pDlg: members are destroyed in reverse order, and the logic is built on a
  // reference to this host.
  std::unique_ptr<LightcurveFormsHost> m_pHost;
  std::unique_ptr<CExportSimpleDlg> m_pDlg;
  // The widgets belong to their Qt parents; a QPointer turns null when its widget is deleted.
  QPointer<QRadioButton> m_chkTab, m_chkSpace, m_chkComma, m_chkJD, m_chkHJD, m_chkUnix;
  QPointer<QCheckBox> m_chkApplyOffsets, m_chkUseNormalized;
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
