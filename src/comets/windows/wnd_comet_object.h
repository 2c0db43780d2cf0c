// WndCometObject, the COBS lookup window: the observations of a page (Num, Date, Mag, Observer),
// the fields of the selected one, the status line and paging, over a CCometObjectDlg created when
// the window loads and destroyed when it closes.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comets/comet_object_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTableView;

class WndCometObject : public MyWindowController, public CometObjectView {
  Q_OBJECT

 public:
  WndCometObject(std::string windowNibName, std::unique_ptr<CometObjectHost> host);
  ~WndCometObject() override;

  CCometObjectDlg* getDlgCometObject() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // CometObjectView.
  void SetStatus(const std::string& text) override;
  void EnablePrevNext(bool prev, bool next) override;
  void SetMeasurementRows(const std::vector<CometObjectRow>& rows) override;
  void SetDetailRows(const std::vector<std::pair<std::string, std::string>>& rows) override;

  MyTableView* tableMeasurements() const { return m_tableMeasurements; }
  MyTableView* tableDetail() const { return m_tableDetail; }
  QLabel* txtStatus() const { return m_txtStatus; }
  QPushButton* btnPrev() const { return m_btnPrev; }
  QPushButton* btnNext() const { return m_btnNext; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CometObjectHost> m_pHost;
  std::unique_ptr<CCometObjectDlg> m_pDlg;
  MyTableView* m_tableMeasurements = nullptr;
  MyTableView* m_tableDetail = nullptr;
  QLabel* m_txtStatus = nullptr;
  QPushButton* m_btnPrev = nullptr;
  QPushButton* m_btnNext = nullptr;
};
