// WndALCDEFExport, the ALCDEF export form: contact, observatory and site (filled from an
// observatory code on request), the observer table, comments, the three sharing answers, OK and
// Cancel. Its logic CALCDEFExportDlg checks the entries and exports all sets.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/alcdef_export_dlg.h"
#include "lightcurve/lightcurve_forms_host.h"
#include "lightcurve/windows/my_item_alcdef_observer.h"
#include "ui/windows/my_table_view.h"

class WndALCDEFExport : public MyWindowController {
  Q_OBJECT

 public:
  WndALCDEFExport(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host);
  ~WndALCDEFExport() override;

  CALCDEFExportDlg* getDlgALCDEFExport() const { return m_pDlg.get(); }
  const std::vector<MyItemALCDEFObserver>& getArrItems() const { return m_arrItems; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  QLineEdit* txtContactName() { window(); return m_txtContactName; }
  QLineEdit* txtContactInfo() { window(); return m_txtContactInfo; }
  QLineEdit* txtMPC_Code() { window(); return m_txtMPC_Code; }
  QPushButton* btnApplyFromMPC() { window(); return m_btnApplyFromMPC; }
  QLineEdit* txtObsName() { window(); return m_txtObsName; }
  QLineEdit* txtLon() { window(); return m_txtLon; }
  QLineEdit* txtLat() { window(); return m_txtLat; }
  QRadioButton* chkLonEast() { window(); return m_chkLonEast; }
  QRadioButton* chkLonWest() { window(); return m_chkLonWest; }
  QRadioButton* chkLatNorth() { window(); return m_chkLatNorth; }
  QRadioButton* chkLatSouth() { window(); return m_chkLatSouth; }
  MyTableView* tableObservers() { window(); return m_tableObservers; }
  QLineEdit* txtObserverName() { window(); return m_txtObserverName; }
  QPushButton* btnAdd() { window(); return m_btnAdd; }
  QPushButton* btnRemoveSelected() { window(); return m_btnRemoveSelected; }
  MyTextView* txtComments() { window(); return m_txtComments; }
  QCheckBox* chkRevisedData() { window(); return m_chkRevisedData; }
  QCheckBox* chkSubmitPDS() { window(); return m_chkSubmitPDS; }
  QCheckBox* chkAllowSharing() { window(); return m_chkAllowSharing; }
  QPushButton* btnOK() { window(); return m_btnOK; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }

  // Rebuilds the observer table and sets the radio pairs and check boxes from the logic.
  void RefreshControls();

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  // The typed texts into the logic, and back after the logic changed them.
  void pullTexts();
  void pushTexts();

  std::unique_ptr<LightcurveFormsHost> m_pHost;
  std::unique_ptr<CALCDEFExportDlg> m_pDlg;
  std::vector<MyItemALCDEFObserver> m_arrItems;
  QPointer<QLineEdit> m_txtContactName, m_txtContactInfo, m_txtMPC_Code, m_txtObsName, m_txtLon, m_txtLat,
      m_txtObserverName;
  QPointer<QRadioButton> m_chkLonEast, m_chkLonWest, m_chkLatNorth, m_chkLatSouth;
  QPointer<MyTableView> m_tableObservers;
  QPointer<MyTextView> m_txtComments;
  QPointer<QCheckBox> m_chkRevisedData, m_chkSubmitPDS, m_chkAllowSharing;
  QPointer<QPushButton> m_btnApplyFromMPC, m_btnAdd, m_btnRemoveSelected, m_btnOK, m_btnCancel;
};
