// The filter translator window's logic.
#include "transforms/filter_translator_dlg.h"

#include <algorithm>
#include <cstring>

#include "astrometry/catalog_codes.h"
#include "core/message_box.h"
#include "transforms/filter_translator.h"

namespace {

// Edits a private copy of the filter settings and shows its active mapping slots as table rows.
// Changes to the mappings go into the record first, and RefreshTable then rebuilds the rows from
// it, so row numbers hold only until the next refresh. The settings file and the running
// translator are updated only in OnOK.
constexpr int kFirstCode = 100;
constexpr int kLastMagBand = 111;
constexpr int kLastFilter = 113;

// Builds one text per code from 100 through last, so an item's index plus 100 is its code; last
// 111 gives 12 items.
std::vector<std::string> CodeTexts(int last, std::string (*text)(int)) {
  std::vector<std::string> texts;
  for (int code = kFirstCode; code <= last; ++code) texts.push_back(text(code));
  return texts;
}

}  // namespace

CFilterTranslatorDlg::CFilterTranslatorDlg(FilterTranslatorView* view, FilterTranslatorHost* host)
    : m_pView(view), m_pHost(host) {
  InitFilterTranslatorSettings(m_settings);
}

void CFilterTranslatorDlg::Init() {
  LoadFilterTranslatorSettings(m_settings);
  m_pView->SetKeywordsText(m_settings.keywords);
  m_pView->SetBandItems(CodeTexts(kLastMagBand, &GetCatalogBandText), CodeTexts(kLastFilter, &GetFilterBandText));
  RefreshTable();
}

void CFilterTranslatorDlg::RefreshTable() {
  m_arrItems.clear();
  for (int i = 0; i < kFilterMappingSlots; ++i) {
    const FILTER_MAPPING& m = m_settings.mappings[i];
    // Skipped slots make row index and slot number differ, so Item keeps the slot.
    if (m.active != 1) continue;
    // strnlen stops at the array's end when the value fills it without a terminator.
    m_arrItems.push_back({i, std::string(m.value, strnlen(m.value, sizeof m.value)), GetCatalogBandText(m.magBand),
                          GetFilterBandText(m.filter)});
  }
  m_pView->ReloadTable();
}

void CFilterTranslatorDlg::OnAddEntry() {
  const std::string value = m_pView->ValueText();
  if (value.empty()) {
    MessageBox("Error", "Please specify a value for the filter keyword", MessageBoxStyle::kCritical);
    return;
  }
  // A negative index counts as the first item; index 3 gives code 103.
  const int magBand = kFirstCode + std::max(0, m_pView->SelectedMagBandIndex());
  const int filter = kFirstCode + std::max(0, m_pView->SelectedFilterIndex());
  AddFilterMapping(m_settings, value, magBand, filter);
  RefreshTable();
  m_pView->SetValueText("");
}

void CFilterTranslatorDlg::OnRemoveSelected() {
  std::vector<int> rows = m_pView->SelectedRows();
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> values;
  for (int row : rows)
    if (row >= 0 && row < static_cast<int>(m_arrItems.size())) values.push_back(m_arrItems[row].Value);
  // Removal goes by value, so it does not depend on row or slot positions.
  for (const std::string& value : values) RemoveFilterMapping(m_settings, value);
  CompactFilterMappings(m_settings);
  RefreshTable();
}

void CFilterTranslatorDlg::OnRestoreDefaults() {
  InitFilterTranslatorSettings(m_settings);
  RefreshTable();
  m_pView->SetKeywordsText(m_settings.keywords);
  m_pView->SetValueText("");
  m_pView->SelectFirstBandItems();
}

void CFilterTranslatorDlg::OnOK() {
  // Typed keywords enter the record only here, so this must precede saving and applying.
  SetFilterKeywords(m_settings, m_pView->KeywordsText());
  SaveFilterTranslatorSettings(m_settings);
  if (FilterTranslator* translator = m_pHost->GetFilterTranslator()) translator->ApplySettings(m_settings);
  CloseWnd();
}
