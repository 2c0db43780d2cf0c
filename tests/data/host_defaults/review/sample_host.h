// A host interface with one call of each kind.
#pragma once

#include <string>

class SampleHost {
 public:
  virtual ~SampleHost() = default;
  virtual void Answered() {}
  virtual bool Unanswered(const std::string& /*name*/) { return false; }
  // default-by-design: nothing happens without a partner window.
  virtual void Kept() {}
  virtual int Pure() = 0;
  // Declared here, defined in a source file.
  virtual bool Shared();
};
