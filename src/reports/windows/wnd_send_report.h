// WndSendReport, the submission window: the log, the acknowledgement e-mail address and message,
// the target type and mode pop-ups and the Send button over a CSendReportDlg, which the window
// creates when it loads and destroys when it closes.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "reports/send_report_dlg.h"
#include "reports/send_report_host.h"
#include "reports/send_report_view.h"

class WndSendReport : public MyWindowController, public SendReportView {
  Q_OBJECT

 public:
  WndSendReport(std::string windowNibName, std::unique_ptr<SendReportHost> host);
  ~WndSendReport() override;
  void doClose() override;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgSendReport()); }
  CSendReportDlg* getDlgSendReport() const { return m_pDlg.get(); }

  // SendReportView.
  void AppendLogText(const std::string& text) override;
  void ScrollLogToEnd() override;
  std::string GetAckEmail() const override;
  void SetAckEmail(const std::string& text) override;
  std::string GetAckMessage() const override;
  void SetAckMessage(const std::string& text) override;
  void SetTargetItems(const std::vector<std::string>& items, int selected) override;
  void SetModeItems(const std::vector<std::string>& items, int selected) override;
  void EnableSend(bool enable) override;

  MyTextView* txtLog() const { return m_txtLog; }
  QLineEdit* txtAckEmail() const { return m_txtAckEmail; }
  QLineEdit* txtAckMessage() const { return m_txtAckMessage; }
  QComboBox* comboTargetType() const { return m_comboTargetType; }
  QComboBox* comboMode() const { return m_comboMode; }
  QPushButton* btnSend() const { return m_btnSend; }

 protected:
  void windowDidLoad() override;

 private:
  // Fills a pop-up without reporting the changes as the user's choice.
  static void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected);

  std::unique_ptr<SendReportHost> m_pHost;
  std::unique_ptr<CSendReportDlg> m_pDlg;
  QPointer<MyTextView> m_txtLog;
  QPointer<QLineEdit> m_txtAckEmail;
  QPointer<QLineEdit> m_txtAckMessage;
  QPointer<QComboBox> m_comboTargetType;
  QPointer<QComboBox> m_comboMode;
  QPointer<QPushButton> m_btnSend;
};
