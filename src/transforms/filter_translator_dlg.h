// CFilterTranslatorDlg, the logic of the filter translator window: edits its own copy of the
// translator's settings; OK saves it and hands it to the controller's FilterTranslator.
#pragma once

#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/filter_translator_host.h"
#include "transforms/settings_filter_translator.h"

// One table row: the slot number and the texts shown.
struct MyFilterMappingEntry {
  int Item = 0;
  std::string Value;
  std::string MagBand;
  std::string Filter;
};

// The window's controls as the logic sees them.
class FilterTranslatorView {
 public:
  virtual ~FilterTranslatorView() = default;
  virtual std::string KeywordsText() const = 0;
  virtual void SetKeywordsText(const std::string& text) = 0;
  virtual std::string ValueText() const = 0;
  virtual void SetValueText(const std::string& text) = 0;
  // Both pop-ups get their items and select the first.
  virtual void SetBandItems(const std::vector<std::string>& magBands, const std::vector<std::string>& filters) = 0;
  virtual void SelectFirstBandItems() = 0;
  virtual int SelectedMagBandIndex() const = 0;
  virtual int SelectedFilterIndex() const = 0;
  virtual std::vector<int> SelectedRows() const = 0;
  virtual void ReloadTable() = 0;
};

class CFilterTranslatorDlg : public CWnd {
 public:
  // view and host are not owned.
  CFilterTranslatorDlg(FilterTranslatorView* view, FilterTranslatorHost* host);

  // Nothing reaches this window.
  void HandleMessage(int, int64_t, int64_t) override {}

  // Loads the settings file into the window's record and fills the controls.
  void Init();
  void RefreshTable();
  void OnAddEntry();
  void OnRemoveSelected();
  void OnRestoreDefaults();
  void OnOK();

  const std::vector<MyFilterMappingEntry>& Rows() const { return m_arrItems; }
  const SETTINGS_FILTER_TRANSLATOR& Settings() const { return m_settings; }

 private:
  FilterTranslatorView* m_pView;
  FilterTranslatorHost* m_pHost;
  SETTINGS_FILTER_TRANSLATOR m_settings;
  std::vector<MyFilterMappingEntry> m_arrItems;
};
