#include "support/test_paths.h"

#include <stdlib.h>

#include <system_error>

namespace testsupport {

std::filesystem::path SharedDataDir() {
  const std::filesystem::path p = std::filesystem::path(NORVEX_SHARED_DIR) / "data";
  std::error_code ec;
  return std::filesystem::is_directory(p, ec) ? std::filesystem::canonical(p, ec) : std::filesystem::path();
}

std::filesystem::path FixtureDir() { return NORVEX_TEST_DATA_DIR; }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "norvex-test-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
