// What a calculator's logic asks of its window: the texts of its fields, its check boxes and its
// pop-up menu, each named by the logic class's own field numbers. Main thread only.
#pragma once

#include <string>
#include <vector>

class CalcView {
 public:
  virtual ~CalcView() = default;
  // The text of a field or text view as typed (UTF-8).
  virtual std::string GetText(int field) const = 0;
  virtual void SetText(int field, const std::string& text) = 0;
  virtual void SetChecked(int box, bool checked) = 0;
  // Fills a pop-up menu and selects an item (-1: none).
  virtual void SetMenuItems(int menu, const std::vector<std::string>& items, int selected) = 0;
  // The selected item of a pop-up menu; -1 when none.
  virtual int GetSelectedIndex(int menu) const = 0;
};
