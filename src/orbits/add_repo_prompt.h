// The add-repository window as its caller sees it: the name and folder accepted with OK.
#pragma once

#include <string>

class AddRepoPrompt {
 public:
  virtual ~AddRepoPrompt() = default;
  virtual std::string getName() const = 0;
  virtual std::string getPath() const = 0;
};
