// WndTrackFilter: the filter table and the criteria of the current filter, the criterion editor,
// Apply Selected / No Filter for the open track navigator, and the Delete key in either table.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>

#include "core/windows/delete_target.h"
#include "core/windows/my_window_controller.h"
#include "review/track_filter_dlg.h"
#include "review/track_filter_host.h"

// Declares a window controller that pairs two tables and a criterion editor with the
// CTrackFilterDlg logic it owns. The logic is created in windowDidLoad and destroyed in doClose;
// outside that span the logic accessors carry null. The on... methods are the button actions and
// can be called directly, and handleDelete routes the Delete key to two of them.
class WndTrackFilter : public MyWindowController, public DeleteTarget {
  Q_OBJECT

 public:
  WndTrackFilter(std::string windowNibName, std::unique_ptr<TrackFilterHost> host);
  ~WndTrackFilter() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CTrackFilterDlg* getDlgTrackFilter() const { return m_pDlg.get(); }

  void onAddFilter();
  void onRemoveFilter();
  void onAddCriteria();
  void onRemove();
  void onApplySelected();
  void onNoFilter();

  // DeleteTarget: the focused table's selected filters or criteria.
  void shouldRespondToDelete(bool* respond) override;
  // Does nothing unless one of the tables has both the focus and a selection.
  void handleDelete() override;

  // The widget accessors return null before windowDidLoad has built the widgets and after Qt has
  // destroyed them, because the members are QPointers.
  QTableWidget* tableFilter() const { return m_tableFilter; }
  QTableWidget* tableCriteria() const { return m_tableCriteria; }
  QLineEdit* txtFilterLabel() const { return m_txtFilterLabel; }
  QLineEdit* txtMin() const { return m_txtMin; }
  QLineEdit* txtMax() const { return m_txtMax; }
  QComboBox* comboFilter() const { return m_comboFilter; }
  QComboBox* comboAttribute() const { return m_comboAttribute; }
  QComboBox* comboMin() const { return m_comboMin; }
  QComboBox* comboMax() const { return m_comboMax; }
  QPushButton* btnAddFilter() const { return m_btnAddFilter; }
  QPushButton* btnRemoveFilters() const { return m_btnRemoveFilters; }
  QPushButton* btnAdd() const { return m_btnAdd; }
  QPushButton* btnRemove() const { return m_btnRemove; }
  QPushButton* btnApplySelected() const { return m_btnApplySelected; }
  QPushButton* btnNoFilter() const { return m_btnNoFilter; }

 protected:
  void windowDidLoad() override;
  void doClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The fill methods use m_pDlg without testing it, so they may be called only while the logic
  // exists.
  void fillFilterTable();
  void fillCriteriaTable();
  void selectCurrentFilterRow();
  void filterSelectionChanged();
  void criteriaSelectionChanged();
  void updateEditorEnabling();

  // Declared before m_pDlg, which keeps a raw pointer to it: members are destroyed in reverse
  // order, so the host outlives the logic.
  std::unique_ptr<TrackFilterHost> m_pHost;
  std::unique_ptr<CTrackFilterDlg> m_pDlg;
  // True while code changes a table's rows or selection; the two selection handlers return at once
  // then.
  bool m_filling = false;
  // The widgets belong to their Qt parent, the window. QPointer owns nothing and turns null when
  // its widget is destroyed.
  QPointer<QTableWidget> m_tableFilter, m_tableCriteria;
  QPointer<QLineEdit> m_txtFilterLabel, m_txtMin, m_txtMax;
  QPointer<QComboBox> m_comboFilter, m_comboAttribute, m_comboMin, m_comboMax;
  QPointer<QPushButton> m_btnAddFilter, m_btnRemoveFilters, m_btnAdd, m_btnRemove, m_btnApplySelected, m_btnNoFilter,
      m_btnOK, m_btnCancel;
};
