// The base of the calculator logic classes.
#include "calculators/calc_dlg.h"

#include <cmath>
#include <cstdlib>

#include "core/format_text.h"
#include "core/text_values.h"

// Gives the calculators text and number access to their fields through the view. Without a view,
// reading yields empty text and showing does nothing, so the logic still runs.
std::string CCalcDlg::Text(int field) const { return m_pView ? m_pView->GetText(field) : std::string(); }

double CCalcDlg::Double(int field) const { return TextDoubleValue(Text(field)); }

bool CCalcDlg::ReadNumber(int field, double* value) const {
  const std::string text = Text(field);
  const char* start = text.c_str();
  char* end = nullptr;
  const double parsed = std::strtod(start, &end);
  // Nothing was consumed: the field is empty, blank or starts with something other than a number.
  if (end == start) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Rejects trailing text such as "12abc", and also "inf", "nan" and an overflowing "1e999";
  // *value is then left untouched.
  if (*end != '\0' || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

int CCalcDlg::Int(int field) const { return TextIntValue(Text(field)); }

void CCalcDlg::Show(int field, const std::string& text) {
  if (m_pView) m_pView->SetText(field, text);
}

void CCalcDlg::ShowDouble(int field, const char* format, double value) {
  Show(field, FormatText(format, value));
}

void CCalcDlg::ShowInt(int field, const char* format, int value) { Show(field, FormatText(format, value)); }
