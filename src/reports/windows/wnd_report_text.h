// WndReportText, what the two report windows share: the editable report text and the buttons Copy
// to Clipboard, Save to File, Send to MPC and Dismiss over a CReportTextDlg, which the window
// creates when it loads and destroys when it closes. Save to File first asks about placeholder
// report people; Send to MPC opens the submission window, whose Send asks.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "reports/report_text_dlg.h"
#include "reports/report_text_view.h"
#include "reports/report_window_host.h"

class WndReportText : public MyWindowController, public ReportTextView {
  Q_OBJECT

 public:
  WndReportText(std::string windowNibName, std::unique_ptr<ReportWindowHost> host);
  ~WndReportText() override;
  void doClose() override;

  // ReportTextView.
  std::string GetReportViewText() const override;
  void SetReportViewText(const std::string& text) override;
  void PutTextOnClipboard(const std::string& text) override;
  std::optional<std::string> ChooseReportSavePath() override;
  void OpenReportSubmission(int format) override;

  MyTextView* textView() const { return m_text; }
  QPushButton* btnCopyToClipboard() const { return m_btnCopy; }
  QPushButton* btnSaveToFile() const { return m_btnSave; }
  QPushButton* btnSendToMPC() const { return m_btnSend; }
  QPushButton* btnDismiss() const { return m_btnDismiss; }

 protected:
  void windowDidLoad() override;
  // The logic of this window's kind.
  virtual std::unique_ptr<CReportTextDlg> makeLogic() const = 0;
  CReportTextDlg* logic() const { return m_pDlg.get(); }

 private:
  std::unique_ptr<ReportWindowHost> m_pHost;
  std::unique_ptr<CReportTextDlg> m_pDlg;
  QPointer<MyTextView> m_text;
  QPointer<QPushButton> m_btnCopy;
  QPointer<QPushButton> m_btnSave;
  QPointer<QPushButton> m_btnSend;
  QPointer<QPushButton> m_btnDismiss;
};
