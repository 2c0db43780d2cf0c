// Where tests find their files: the shared real-data folder, fixtures, and a fresh temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// ../shared/data beside the project; empty when it is absent.
std::filesystem::path SharedDataDir();
// Skips the current test with a printed note when the shared data folder is absent.
#define NORVEX_REQUIRE_SHARED_DATA()                                                    \
  do {                                                                                  \
    if (::testsupport::SharedDataDir().empty()) {                                       \
      GTEST_SKIP() << "shared data folder not found; real-data test not run";           \
    }                                                                                   \
  } while (0)

std::filesystem::path FixtureDir();  // tests/data
std::filesystem::path TestsDir();    // the tests folder of the source tree
std::filesystem::path BuildDir();    // the build's top folder
std::string ProgramPath();           // the built program
std::string RawDecoderPath();        // the built raw decoder

// The names of the entries of `dir`, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& dir);

// A temporary folder removed when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
