/*
 * Resolves the folders and programs that tests use from build-time macros, lists folders in a
 * stable order and ties a temporary folder to an object's lifetime.
 */
#include "support/test_paths.h"

#include <stdlib.h>

#include <algorithm>
#include <system_error>

namespace testsupport {

std::filesystem::path SharedDataDir() {
  const std::filesystem::path p = std::filesystem::path(NORVEX_SHARED_DIR) / "data";
  std::error_code ec;
  // The error_code overloads turn a missing or unreadable folder into an empty path instead of an
  // exception; NORVEX_REQUIRE_SHARED_DATA relies on that.
  return std::filesystem::is_directory(p, ec) ? std::filesystem::canonical(p, ec) : std::filesystem::path();
}

std::filesystem::path FixtureDir() { return NORVEX_TEST_DATA_DIR; }
std::filesystem::path TestsDir() { return NORVEX_TESTS_DIR; }
std::filesystem::path BuildDir() { return NORVEX_BUILD_DIR; }
std::string ProgramPath() { return NORVEX_PROGRAM; }
std::string RawDecoderPath() { return NORVEX_RAW_DECODER; }

std::vector<std::string> FolderEntries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "norvex-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name; on failure path_ stays
  // empty and the destructor removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
