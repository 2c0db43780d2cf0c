// WndLineFixer, the row/column defect fixer's settings window: directions, comparisons, passes,
// run length and ADU offset, with Refresh and Revert of the image viewer's preview. The host (owned)
// reaches the viewer.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/line_fixer_dlg.h"

// Declares a window controller that is also the view its own logic object works through. The
// logic, a CLineFixerDlg, is handed out by getDlgLineFixer and Logic, while the LineFixerView
// overrides let it read and write field texts, set the check boxes and enable or disable Refresh
// and Revert together. Host and logic are owned here; the controls are plain pointers that start
// null.
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndLineFixer : public MyWindowController, public LineFixerView {
  Q_OBJECT

 public:
  WndLineFixer(std::string windowNibName, std::unique_ptr<LineFixerHost> host);
  ~WndLineFixer() override;

  // Non-owning, and null while m_pDlg is empty, so test the result and don't keep it beyond the
  // life of the logic.
  CLineFixerDlg* getDlgLineFixer() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // LineFixerView.
  void ShowChecks(const LINE_FIXER_CHECKS& checks) override;
  // The enum names the box, so the logic needs no knowledge of the Qt widgets.
  std::string GetFieldText(LineFixerField field) const override;
  void SetFieldText(LineFixerField field, const std::string& text) override;
  void SetRefreshRevertEnabled(bool enabled) override;

  QCheckBox* chkHorz() const { return m_chkHorz; }
  QCheckBox* chkVert() const { return m_chkVert; }
  QCheckBox* chkCompareMax() const { return m_chkCompareMax; }
  QCheckBox* chkCompareMin() const { return m_chkCompareMin; }
  QCheckBox* chkFirstOrder() const { return m_chkFirstOrder; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  QLineEdit* txtNumPasses() const { return m_txtNumPasses; }
  QLineEdit* txtWindowSize() const { return m_txtWindowSize; }
  QLineEdit* txtADUOffset() const { return m_txtADUOffset; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnRevert() const { return m_btnRevert; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnLoad() const { return m_btnLoad; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  QLineEdit* Field(LineFixerField field) const;

  // Members are destroyed in reverse order of declaration, so the logic below goes before this
  // host. Keep the two in this order.
  std::unique_ptr<LineFixerHost> m_pHost;
  std::unique_ptr<CLineFixerDlg> m_pDlg;
  // The accessors above return these pointers as they are, so a caller gets null until the
  // controls have been created.
  QCheckBox* m_chkHorz = nullptr;
  QCheckBox* m_chkVert = nullptr;
  QCheckBox* m_chkCompareMax = nullptr;
  QCheckBox* m_chkCompareMin = nullptr;
  QCheckBox* m_chkFirstOrder = nullptr;
  QCheckBox* m_chkMakeUnique = nullptr;
  QLineEdit* m_txtNumPasses = nullptr;
  QLineEdit* m_txtWindowSize = nullptr;
  QLineEdit* m_txtADUOffset = nullptr;
  QPushButton* m_btnRefresh = nullptr;
  QPushButton* m_btnRevert = nullptr;
  QPushButton* m_btnSave = nullptr;
  QPushButton* m_btnLoad = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
};
