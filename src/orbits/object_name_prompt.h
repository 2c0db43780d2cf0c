// The object-name prompt as its caller sees it: a name proposed before the modal run and the name
// accepted with OK read back after it. The prompt's window controller implements it.
#pragma once

#include <string>

class ObjectNamePrompt {
 public:
  virtual ~ObjectNamePrompt() = default;
  // Fills the text field when the window loads.
  virtual void setObjName(const std::string& name) = 0;
  // The accepted name.
  virtual std::string getObjName() const = 0;
};
