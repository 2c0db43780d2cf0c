// WndReportIOD, the IOD report window (Satellites > "TLE Generator"): the editable report text,
// the override check boxes with their fields, the Update button and the in-window menus File,
// Convert, GNSS Analysis, TLE Analysis and Simulation, over a CReportIODDlg made when the window
// loads and destroyed when it closes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "satellites/report_iod_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTextView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class WndReportIOD : public MyWindowController, public MyMenuReceiver, public ReportIODView {
  Q_OBJECT

 public:
  WndReportIOD(std::string windowNibName, std::unique_ptr<ReportIODHost> host);
  ~WndReportIOD() override;

  CReportIODDlg* getDlgReportIOD() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // ReportIODView.
  std::string GetContentsText() const override;
  void SetContentsText(const std::string& text) override;
  void FillControls(const SETTINGS_REPORT_IOD& settings) override;
  void ShowOverrideFlags(const SETTINGS_REPORT_IOD& settings) override;
  void GetOverrideTexts(std::string* objectNumber, std::string* designation, std::string* station) const override;

  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  MyTextView* txtContents() const { return m_txtContents; }
  QCheckBox* chkObjNum() const { return m_checks[0]; }
  QCheckBox* chkIntl() const { return m_checks[1]; }
  QCheckBox* chkObsNum() const { return m_checks[2]; }
  QCheckBox* chkStatusCode() const { return m_checks[3]; }
  QCheckBox* chkOpticalCode() const { return m_checks[4]; }
  QCheckBox* chkTimeUnc() const { return m_checks[5]; }
  QCheckBox* chkPosUnc() const { return m_checks[6]; }
  QLineEdit* txtObjNum() const { return m_txtObjNum; }
  QLineEdit* txtIntl() const { return m_txtIntl; }
  QLineEdit* txtObsNum() const { return m_txtObsNum; }
  QComboBox* comboStatusCode() const { return m_comboStatusCode; }
  QComboBox* comboOpticalCode() const { return m_comboOpticalCode; }
  QComboBox* comboTimeUnc() const { return m_comboTimeUnc; }
  QComboBox* comboPosUnc() const { return m_comboPosUnc; }
  QPushButton* btnUpdate() const { return m_btnUpdate; }

 protected:
  void windowDidLoad() override;

 private:
  void initMenuBar();

  std::unique_ptr<ReportIODHost> m_pHost;
  std::unique_ptr<CReportIODDlg> m_pDlg;
  MyMenuBarView* m_viewMenuBar = nullptr;
  MyTextView* m_txtContents = nullptr;
  // In the order of IODOverride.
  std::array<QCheckBox*, 7> m_checks{};
  QLineEdit* m_txtObjNum = nullptr;
  QLineEdit* m_txtIntl = nullptr;
  QLineEdit* m_txtObsNum = nullptr;
  QComboBox* m_comboStatusCode = nullptr;
  QComboBox* m_comboOpticalCode = nullptr;
  QComboBox* m_comboTimeUnc = nullptr;
  QComboBox* m_comboPosUnc = nullptr;
  QPushButton* m_btnUpdate = nullptr;
  bool m_bFilling = false;  // the pop-ups are being filled: their signals are not the user's
};
