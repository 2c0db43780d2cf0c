// WndReportParameters, Settings > Report Parameters: the people and addresses of the report
// headers and the two magnitude-omission rules. Edits reach the file and the controller only
// through OK; its logic is CConfigReportDlg.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "reports/config_report_dlg.h"
#include "reports/report_host.h"

class WndReportParameters : public MyWindowController, public ReportParametersView {
  Q_OBJECT

 public:
  // The host (may be null) re-reads the controller's copy after OK.
  WndReportParameters(std::string windowNibName, std::unique_ptr<ReportHost> host);
  ~WndReportParameters() override;

  CConfigReportDlg* getDlgConfigReport() const { return m_pDlgConfigReport.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgConfigReport.get()); }
  void doClose() override;

  // ReportParametersView: the texts, then the check boxes.
  void UpdateControls() override;
  void updateTextControls();
  void updateCheckboxes();

  QLineEdit* txtSubmitter() const { return m_txtSubmitter; }
  QLineEdit* txtObserver() const { return m_txtObserver; }
  QLineEdit* txtMeasurer() const { return m_txtMeasurer; }
  QLineEdit* txtEmailALCDEF() const { return m_txtEmailALCDEF; }
  QLineEdit* txtEmailAC2() const { return m_txtEmailAC2; }
  QLineEdit* txtOmitFlux() const { return m_txtOmitFlux; }
  QLineEdit* txtOmitMedianMag() const { return m_txtOmitMedianMag; }
  QCheckBox* chkOverrideObserver() const { return m_chkOverrideObserver; }
  QCheckBox* chkOmitFlux() const { return m_chkOmitFlux; }
  QCheckBox* chkOmitMedianMag() const { return m_chkOmitMedianMag; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void buildControls();
  void onOK();
  void onMakeUnique();

  std::unique_ptr<ReportHost> m_pHost;
  std::unique_ptr<CConfigReportDlg> m_pDlgConfigReport;
  bool m_bUniqueToActive = false;
  QPointer<QLineEdit> m_txtSubmitter, m_txtObserver, m_txtMeasurer, m_txtEmailALCDEF, m_txtEmailAC2, m_txtOmitFlux,
      m_txtOmitMedianMag;
  QPointer<QCheckBox> m_chkOverrideObserver, m_chkOmitFlux, m_chkOmitMedianMag, m_chkMakeUnique;
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
