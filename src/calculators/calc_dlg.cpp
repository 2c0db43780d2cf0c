// The base of the calculator logic classes.
#include "calculators/calc_dlg.h"

#include "core/format_text.h"
#include "core/text_values.h"

std::string CCalcDlg::Text(int field) const { return m_pView ? m_pView->GetText(field) : std::string(); }

double CCalcDlg::Double(int field) const { return TextDoubleValue(Text(field)); }

int CCalcDlg::Int(int field) const { return TextIntValue(Text(field)); }

void CCalcDlg::Show(int field, const std::string& text) {
  if (m_pView) m_pView->SetText(field, text);
}

void CCalcDlg::ShowDouble(int field, const char* format, double value) {
  Show(field, FormatText(format, value));
}

void CCalcDlg::ShowInt(int field, const char* format, int value) { Show(field, FormatText(format, value)); }
