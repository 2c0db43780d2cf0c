// CCalcDlg, the base of the calculator logic classes: a window logic object that takes no messages
// and reads and shows numbers in its window's fields as the platform's text controls do (a field
// that does not start with a number reads as 0).
#pragma once

#include <cstdint>
#include <string>

#include "calculators/calc_view.h"
#include "core/wnd.h"

class CCalcDlg : public CWnd {
 public:
  // view (not owned, may be null) is the window's controls.
  explicit CCalcDlg(CalcView* view) : m_pView(view) {}

  void HandleMessage(int, int64_t, int64_t) override {}

 protected:
  std::string Text(int field) const;
  double Double(int field) const;
  // The field's number when the whole text (blanks around it aside) is one; false otherwise.
  bool ReadNumber(int field, double* value) const;
  int Int(int field) const;
  void Show(int field, const std::string& text);
  // Shows value with the printf format (one conversion of a double).
  void ShowDouble(int field, const char* format, double value);
  // Shows value with the printf format (one conversion of an int).
  void ShowInt(int field, const char* format, int value);

  CalcView* m_pView = nullptr;
};
