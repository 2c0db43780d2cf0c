// The standard stars window's logic.
#include "transforms/standard_stars_dlg.h"

#include "core/format_text.h"
#include "transforms/standard_fields_dlg.h"

namespace {

std::vector<std::string> RowTexts(int number, const STD_FIELD_STAR& s) {
  auto f4 = [](double v) { return FormatText("%.4f", v); };
  return {FormatText("%i", number), s.fieldId, s.fieldName, s.auid, FormatText("%f", s.ra), FormatText("%f", s.dec),
          f4(s.magB - s.magV), f4(s.magU), f4(s.magB), f4(s.magV), f4(s.magR), f4(s.magI), f4(s.errU), f4(s.errB),
          f4(s.errV), f4(s.errR), f4(s.errI)};
}

}  // namespace

CStandardStarsDlg::CStandardStarsDlg(StandardStarsView* view, StandardStarsHost* host)
    : m_pView(view), m_pHost(host) {}

void CStandardStarsDlg::FillTable() {
  m_arrItems.clear();
  if (CStandardFieldsDlg* fields = m_pHost ? m_pHost->GetDlgStandardFields() : nullptr) {
    fields->Lock();
    for (const STD_FIELD_STAR& star : fields->GetStars()) {
      if (star.onImage != 1) continue;
      m_arrItems.push_back({star, RowTexts(static_cast<int>(m_arrItems.size()) + 1, star)});
    }
    fields->Unlock();
  }
  m_pView->ReloadTable();
}

void CStandardStarsDlg::OnSelectionChanged() {
  const std::vector<int> rows = m_pView->SelectedRows();
  if (rows.empty() || !m_pHost) return;
  const int first = rows.front();
  if (first < 0 || first >= static_cast<int>(m_arrItems.size())) return;
  m_pHost->CenterViewerOnXY(m_arrItems[first].star.x, m_arrItems[first].star.y);
}
