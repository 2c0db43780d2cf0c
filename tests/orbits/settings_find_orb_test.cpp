// The orbit-program settings file against bytes written by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "orbits/settings_find_orb.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Compares the orbit-program settings reader and writer with bytes assembled independently of the
// struct. FindOrbSettingsBytes lays out 4104 bytes: a 4-byte version, a 4096-byte zero-padded path
// and a 4-byte mode. The first test goes through both directions, the second feeds files that are
// refused or lack a path terminator. Both work on the one file in a ScopedAppData folder.
std::string FindOrbSettingsBytes(uint32_t version, const std::string& path, int32_t mode) {
  std::string bytes(4 + 4096 + 4, '\0');
  for (int k = 0; k < 4; ++k) {
    // Shifting fixes the byte order as little-endian whatever the host uses: 0x1FFFF becomes FF FF
    // 01 00.
    bytes[k] = static_cast<char>((version >> (8 * k)) & 0xFF);
    bytes[4 + 4096 + k] = static_cast<char>((static_cast<uint32_t>(mode) >> (8 * k)) & 0xFF);
  }
  bytes.replace(4, path.size(), path);
  return bytes;
}

TEST(SettingsFindOrb, FileIsVersionWordPathThenMode) {
  testsupport::ScopedAppData appData;
  const std::string file = appData.File("settings_findorb.dat");
  SETTINGS_FIND_ORB settings;
  EXPECT_FALSE(ReadFindOrbSettings(&settings)) << "no file yet";
  EXPECT_EQ(settings.mode, 100);
  EXPECT_STREQ(settings.path, "");
  EXPECT_FALSE(IsFindOrbLocal());

  std::strcpy(settings.path, "/opt/find_orb/fo");
  settings.mode = 101;
  ASSERT_TRUE(WriteFindOrbSettings(settings));
  // Equality covers the padding too, so the bytes after the path's terminator must be written as
  // zeros.
  EXPECT_TRUE(testsupport::ReadBinaryFile(file) == FindOrbSettingsBytes(0x1FFFF, "/opt/find_orb/fo", 101));
  EXPECT_TRUE(IsFindOrbLocal());

  testsupport::WriteBinaryFile(file, FindOrbSettingsBytes(0x1FFFF, "/home/me/fo_local", 101));
  SETTINGS_FIND_ORB read;
  ASSERT_TRUE(ReadFindOrbSettings(&read));
  EXPECT_STREQ(read.path, "/home/me/fo_local");
  EXPECT_EQ(read.mode, 101);
}

TEST(SettingsFindOrb, ForeignFilesLeaveOnlineModeWithoutPath) {
  testsupport::ScopedAppData appData;
  const std::string file = appData.File("settings_findorb.dat");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case refused[] = {
      {"other version", FindOrbSettingsBytes(0x20000, "/x/fo", 101)},
      {"ends inside the mode", FindOrbSettingsBytes(0x1FFFF, "/x/fo", 101).substr(0, 4 + 4096 + 2)},
      {"only a version word", FindOrbSettingsBytes(0x1FFFF, "", 101).substr(0, 4)},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    testsupport::WriteBinaryFile(file, c.bytes);
    SETTINGS_FIND_ORB settings;
    // Values left by an earlier use show that a refused read itself restores mode 100 and the
    // empty path, rather than leaving the struct untouched.
    std::strcpy(settings.path, "left over");
    settings.mode = 101;
    EXPECT_FALSE(ReadFindOrbSettings(&settings));
    EXPECT_EQ(settings.mode, 100);
    EXPECT_STREQ(settings.path, "");
    EXPECT_FALSE(IsFindOrbLocal());
  }
  // 4096 characters fill the field and leave no zero before the mode; the reader keeps 4095 so
  // that a terminator fits.
  testsupport::WriteBinaryFile(file, FindOrbSettingsBytes(0x1FFFF, std::string(4096, 'p'), 101));
  SETTINGS_FIND_ORB settings;
  ASSERT_TRUE(ReadFindOrbSettings(&settings));
  EXPECT_EQ(std::strlen(settings.path), 4095u) << "an unterminated path is cut inside its field";
}

}  // namespace
