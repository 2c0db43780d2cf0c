// WndStandardFields, the standard fields window: the saved fields, the progress log of an update
// and its download button; after each location of the stars it redraws the viewer and opens the
// standard stars window.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "transforms/standard_fields_dlg.h"

class MyTextView;
class QPushButton;
class QTableWidget;
class QTimer;

class WndStandardFields : public MyWindowController, public StandardFieldsView {
  Q_OBJECT

 public:
  WndStandardFields(std::string windowNibName, std::unique_ptr<StandardFieldsHost> host);
  ~WndStandardFields() override;

  CStandardFieldsDlg* getDlgStandardFields() const { return m_pDlgStandardFields.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgStandardFields.get()); }
  void doClose() override;

  // StandardFieldsView.
  void AppendLogText(const std::string& text) override;
  void ReloadFieldTable() override;
  void SetTimerAnimation() override;

  void onDownloadFields();
  void onTimerAnimation();
  QTableWidget* tableFields() const { return m_tableFields; }
  MyTextView* txtProgress() const { return m_txtProgress; }
  QPushButton* btnDownload() const { return m_btnDownload; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<StandardFieldsHost> m_pHost;
  std::unique_ptr<CStandardFieldsDlg> m_pDlgStandardFields;
  QTableWidget* m_tableFields = nullptr;
  MyTextView* m_txtProgress = nullptr;
  QPushButton* m_btnDownload = nullptr;
  QTimer* m_timerAnimation = nullptr;
};
