// Points the application-data folder (NORVEX_APPDATA) at a fresh temporary folder for the
// object's lifetime, then restores the variable as it was.
#pragma once

#include <optional>
#include <string>

#include "support/test_paths.h"

namespace testsupport {

class ScopedAppData {
 public:
  ScopedAppData();
  ~ScopedAppData();
  ScopedAppData(const ScopedAppData&) = delete;
  ScopedAppData& operator=(const ScopedAppData&) = delete;

  const TempDir& dir() const { return dir_; }
  // The path of a file in the folder.
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

 private:
  TempDir dir_;
  std::optional<std::string> previous_;
};

}  // namespace testsupport
