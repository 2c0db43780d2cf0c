// WndJPLMajorBody, the major bodies and spacecraft of a Horizons major-body lookup, filtered by
// name and alias; the context menu's "Apply Target ID" hands one to the JPL Horizons window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "orbits/jpl_major_body_dlg.h"

class QLineEdit;
class QTableWidget;

class WndJPLMajorBody : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndJPLMajorBody(std::string windowNibName);
  ~WndJPLMajorBody() override;

  CJPLMajorBodyDlg* getDlgJPLMajorBody() const { return m_pDlgJPLMajorBody.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgJPLMajorBody.get()); }
  // Refills the table with the bodies passing the filter fields.
  void ApplyFilter();
  // The context menu's entry for the shown row.
  void onMenuApplyTargetID(int row);

  QTableWidget* tableMB() const { return m_tableMB; }
  QLineEdit* txtName() const { return m_txtName; }
  QLineEdit* txtAlias() const { return m_txtAlias; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CJPLMajorBodyDlg> m_pDlgJPLMajorBody;
  std::vector<JPL_MAJORBODY> m_vecItemsForDisplay;
  QTableWidget* m_tableMB = nullptr;
  QLineEdit* m_txtName = nullptr;
  QLineEdit* m_txtAlias = nullptr;
};
