// A calculator window stand-in for the logic tests: fields, boxes and menus kept in maps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "calculators/calc_view.h"

namespace calctest {

// Tests read and write the public maps directly while the logic goes through the CalcView methods,
// so both sides see the same state.
class FakeCalcView : public CalcView {
 public:
  std::string GetText(int field) const override {
    const auto it = texts.find(field);
    return it == texts.end() ? std::string() : it->second;
  }
  void SetText(int field, const std::string& text) override { texts[field] = text; }
  void SetChecked(int box, bool checked) override { checks[box] = checked; }
  void SetMenuItems(int menu, const std::vector<std::string>& items, int selected) override {
    menus[menu] = items;
    selection[menu] = selected;
  }
  int GetSelectedIndex(int menu) const override {
    // Uses find because operator[] is not available on a const map and would report 0, the first
    // item, for a menu without an entry.
    const auto it = selection.find(menu);
    return it == selection.end() ? -1 : it->second;
  }

  std::map<int, std::string> texts;
  std::map<int, bool> checks;
  std::map<int, std::vector<std::string>> menus;
  std::map<int, int> selection;
};

}  // namespace calctest
