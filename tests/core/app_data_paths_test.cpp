/*
 * Points environment variables at folders inside a temporary directory and checks which data
 * folder GetAppDataDir returns and creates, then what GetAppDataFilePath reports when that folder
 * can or cannot exist. ScopedEnv changes a variable for one scope and restores it on exit, so
 * cases stay independent. Both functions are called while the overrides are in force, because the
 * expected paths depend on them.
 */
#include "core/app_data_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was unset, which the destructor restores with unsetenv.
  std::optional<std::string> old_;
};

TEST(AppDataPaths, FolderFollowsTheEnvironment) {
  testsupport::TempDir tmp;
  const std::string home = (tmp / "home").string();
  const std::string xdg = (tmp / "xdg").string();
  const std::string custom = (tmp / "custom" / "deep").string();
  // A null entry unsets the variable. A relative XDG_DATA_HOME is passed over for the home folder,
  // and an empty NORVEX_APPDATA counts as unset.
  const struct {
    const char* appdata;
    const char* xdgHome;
    std::string expected;
  } cases[] = {
      {nullptr, nullptr, home + "/.local/share/Norvex"},
      {nullptr, xdg.c_str(), xdg + "/Norvex"},
      {nullptr, "relative/xdg", home + "/.local/share/Norvex"},
      {"", xdg.c_str(), xdg + "/Norvex"},
      {custom.c_str(), xdg.c_str(), custom},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const auto& c : cases) {
    ScopedEnv appdataEnv("NORVEX_APPDATA", c.appdata);
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgHome);
    EXPECT_EQ(GetAppDataDir(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected)) << "the folder is created with its parents";
  }
  const std::string withSlash = custom + "/";
  ScopedEnv appdataEnv("NORVEX_APPDATA", withSlash.c_str());
  EXPECT_EQ(GetAppDataDir(), custom);
}

TEST(AppDataPaths, FilePathReportsWhetherTheFolderExists) {
  testsupport::TempDir tmp;
  const std::string dir = (tmp / "a" / "b").string();
  std::string out;
  {
    ScopedEnv appdataEnv("NORVEX_APPDATA", dir.c_str());
    EXPECT_TRUE(GetAppDataFilePath("settings_gpu.dat", out));
    EXPECT_EQ(out, dir + "/settings_gpu.dat");
  }
  // The path runs through a regular file, so no folder can be made there; the call returns false
  // yet still fills in out.
  const std::string blocked = (tmp / "a" / "b" / "settings_gpu.dat" / "x").string();
  {
    // A file where the folder should be.
    std::FILE* f = std::fopen((dir + "/settings_gpu.dat").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ScopedEnv appdataEnv("NORVEX_APPDATA", blocked.c_str());
    EXPECT_FALSE(GetAppDataFilePath("y.dat", out));
    EXPECT_EQ(out, blocked + "/y.dat");
  }
}

}  // namespace
