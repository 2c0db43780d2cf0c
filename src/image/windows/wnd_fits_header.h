// WndFITSHeader, the FITS header editor window: the cards of one header unit with file and unit
// stepping and three sort orders, one keyword across every listed file, and the edit controls,
// over CFITSHeaderDlg.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "image/fits_header_dlg.h"
#include "image/image_manager_dlg.h"

class QMenu;

class WndFITSHeader : public MyWindowController, public FITSHeaderView {
  Q_OBJECT

 public:
  WndFITSHeader(std::string windowNibName, std::unique_ptr<FITSHeaderHost> host);
  ~WndFITSHeader() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgFITSHeader.get()); }
  CFITSHeaderDlg* getDlgFITSHeader() const { return m_pDlgFITSHeader.get(); }

  void ShowHeaderTable() override;
  void ShowEntries() override;
  void ShowFields() override;
  void ShowLocked(bool locked) override;

  QTableWidget* tableHeader() const { return m_tableHeader; }
  QTableWidget* tableEntries() const { return m_tableEntries; }
  QLabel* txtCurFile() const { return m_txtCurFile; }
  QLabel* txtCurHeader() const { return m_txtCurHeader; }
  QLabel* txtStatus() const { return m_txtStatus; }
  QLineEdit* txtCurKeyword() const { return m_txtCurKeyword; }
  QLineEdit* txtKeyword() const { return m_txtKeyword; }
  QLineEdit* txtNewValue() const { return m_txtNewValue; }
  QLineEdit* txtComment() const { return m_txtComment; }
  QMenu* headerMenu() const { return m_headerMenu; }
  // The button or check box of an action name ("onPrevFile", "onChkUpdate", ...); null otherwise.
  QAbstractButton* control(const std::string& action) const;

  void onDeleteHeaderItem();

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  struct NamedControl {
    const char* action;
    QPointer<QAbstractButton> button;
  };
  void buildControls();
  QAbstractButton* addControl(const char* action, QAbstractButton* button);
  // The typed keyword, value and comment into the logic.
  void pushInputs();
  // The entry rows selected, as positions in the logic's entries (the table may be sorted).
  std::vector<int> selectedEntries() const;

  std::unique_ptr<FITSHeaderHost> m_pHost;
  CImageManagerDlg m_emptyList;  // stands in when the program has no list
  std::unique_ptr<CFITSHeaderDlg> m_pDlgFITSHeader;
  QPointer<QTableWidget> m_tableHeader, m_tableEntries;
  QPointer<QLabel> m_txtCurFile, m_txtCurHeader, m_txtStatus;
  QPointer<QLineEdit> m_txtCurKeyword, m_txtKeyword, m_txtNewValue, m_txtComment;
  QPointer<QMenu> m_headerMenu;
  std::vector<NamedControl> m_controls;
};
