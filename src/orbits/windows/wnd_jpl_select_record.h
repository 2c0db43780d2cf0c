// WndJPLSelectRecord, the record choice of the JPL Horizons window: the matching records of an
// ambiguous reply; choosing one repeats the query for it.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/jpl_select_record_dlg.h"

class QPushButton;
class QTableWidget;

class WndJPLSelectRecord : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndJPLSelectRecord(std::string windowNibName);
  ~WndJPLSelectRecord() override;

  CJPLSelectRecordDlg* getDlgJPLSelectRecord() const { return m_pDlgJPLSelectRecord.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgJPLSelectRecord.get()); }
  void doRefresh();

  QTableWidget* tableRecords() const { return m_tableRecords; }
  QPushButton* btnSelect() const { return m_btnSelect; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CJPLSelectRecordDlg> m_pDlgJPLSelectRecord;
  QTableWidget* m_tableRecords = nullptr;
  QPushButton* m_btnSelect = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
