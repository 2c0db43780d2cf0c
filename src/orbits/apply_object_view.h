// What the apply-object logic shows through its window.
#pragma once

#include <string>

class ApplyObjectView {
 public:
  virtual ~ApplyObjectView() = default;
  // The number and name text fields.
  virtual std::string GetNumberText() const = 0;
  virtual std::string GetNameText() const = 0;
  virtual void SetNumberAndName(const std::string& number, const std::string& name) = 0;
  // The search controls are usable (the element store holds records).
  virtual void EnableControls(bool enabled) = 0;
  // The found rows changed; reload the table.
  virtual void ReloadTable() = 0;
  // The first selected row of the table; -1 without one.
  virtual int FirstSelectedRow() const = 0;
  // The two option check boxes show the option (0 the selected object, 1 from observations).
  virtual void ShowApplyOption(int option) = 0;
};
