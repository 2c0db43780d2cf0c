// WndFilterTranslator, the filter translator window: the keywords text, the translation table,
// the value field with its band and filter pop-ups, Add, Remove Selected, Restore Defaults, OK
// and Cancel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "transforms/filter_translator_dlg.h"

// Declares the window class that stands between the Qt widgets and CFilterTranslatorDlg. The class
// implements FilterTranslatorView, so the dialog reads and writes the widgets through that
// interface, while the window forwards button clicks to the dialog. It owns both the host and the
// dialog, and the dialog exists only from windowDidLoad until doClose.
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class WndFilterTranslator : public MyWindowController, public FilterTranslatorView {
  Q_OBJECT

 public:
  WndFilterTranslator(std::string windowNibName, std::unique_ptr<FilterTranslatorHost> host);
  ~WndFilterTranslator() override;

  // Null before the window has loaded and again after doClose, so callers have to test it.
  CFilterTranslatorDlg* getDlgFilterTranslator() const { return m_pDlgFilterTranslator.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgFilterTranslator.get()); }
  void doClose() override;

  // FilterTranslatorView.
  std::string KeywordsText() const override;
  void SetKeywordsText(const std::string& text) override;
  std::string ValueText() const override;
  void SetValueText(const std::string& text) override;
  void SetBandItems(const std::vector<std::string>& magBands, const std::vector<std::string>& filters) override;
  void SelectFirstBandItems() override;
  int SelectedMagBandIndex() const override;
  int SelectedFilterIndex() const override;
  // Row numbers count from 0 and refer to the table as ReloadTable last filled it.
  std::vector<int> SelectedRows() const override;
  void ReloadTable() override;

  QLineEdit* txtKeywords() const { return m_txtKeywords; }
  QTableWidget* tableTranslation() const { return m_tableTranslation; }
  QLineEdit* txtValue() const { return m_txtValue; }
  QComboBox* comboMagBand() const { return m_comboMagBand; }
  QComboBox* comboFilter() const { return m_comboFilter; }
  QPushButton* btnRestore() const { return m_btnRestore; }
  QPushButton* btnAddEntry() const { return m_btnAddEntry; }
  QPushButton* btnRemoveSelected() const { return m_btnRemoveSelected; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  // Declared ahead of the dialog on purpose: members are destroyed in reverse order, so the
  // dialog, which holds a plain pointer to the host, goes first.
  std::unique_ptr<FilterTranslatorHost> m_pHost;
  std::unique_ptr<CFilterTranslatorDlg> m_pDlgFilterTranslator;
  // The widget pointers are null until windowDidLoad creates them as children of the window, which
  // then owns them. The view methods use them without a test, so they may be called only after
  // loading.
  QLineEdit* m_txtKeywords = nullptr;
  QTableWidget* m_tableTranslation = nullptr;
  QLineEdit* m_txtValue = nullptr;
  QComboBox* m_comboMagBand = nullptr;
  QComboBox* m_comboFilter = nullptr;
  QPushButton* m_btnRestore = nullptr;
  QPushButton* m_btnAddEntry = nullptr;
  QPushButton* m_btnRemoveSelected = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
