// The observatory-code settings file against bytes written by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "orbits/settings_obs_codes.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"

namespace {

// Checks CObsCodes's default address and its settings file, a version word and a 4096-byte
// zero-padded address, 4100 bytes in all. ObsCodesSettingsBytes builds the expected or supplied
// bytes without the class. The file test writes from one object and reads into another, then
// reuses that reader for refused files and for an unterminated address.
std::string ObsCodesSettingsBytes(uint32_t version, const std::string& url) {
  std::string bytes(4 + 4096, '\0');
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((version >> (8 * k)) & 0xFF);
  bytes.replace(4, url.size(), url);
  return bytes;
}

TEST(SettingsObsCodes, DefaultIsTheCodePageOnTheElementHost) {
  testsupport::ScopedEnv host("NORVEX_MPC_HOST", "127.0.0.1:8443");
  CObsCodes codes;
  EXPECT_STREQ(codes.Settings().url, "https://127.0.0.1:8443/iau/lists/ObsCodes.html");
}

TEST(SettingsObsCodes, FileIsVersionWordThenAddress) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_obs_codes.dat");
  CObsCodes codes;
  // Clears the whole field because strcpy writes only up to its terminator; the tail of a longer
  // default would otherwise reach the file and break the byte comparison.
  std::memset(codes.Settings().url, 0, sizeof codes.Settings().url);
  std::strcpy(codes.Settings().url, "https://example.org/codes.html");
  ASSERT_TRUE(codes.WriteSettings());
  EXPECT_TRUE(testsupport::ReadBinaryFile(path) == ObsCodesSettingsBytes(0x1FFFF, "https://example.org/codes.html"));

  testsupport::WriteBinaryFile(path, ObsCodesSettingsBytes(0x1FFFF, "http://127.0.0.1/list.html"));
  CObsCodes read;
  ASSERT_TRUE(read.ReadSettings());
  EXPECT_STREQ(read.Settings().url, "http://127.0.0.1/list.html");

  // Taken from a new object because the default depends on the host setting in the environment.
  const std::string defaultUrl = CObsCodes().Settings().url;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case refused[] = {
      {"other version", ObsCodesSettingsBytes(0x20001, "http://other/")},
      {"short file", ObsCodesSettingsBytes(0x1FFFF, "http://short/").substr(0, 100)},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    testsupport::WriteBinaryFile(path, c.bytes);
    EXPECT_FALSE(read.ReadSettings());
    // The reader still holds the address from the successful read above, so a refusal has to put
    // the default back, not merely leave the field alone.
    EXPECT_EQ(read.Settings().url, defaultUrl);
  }
  // The address takes all 4096 bytes without a zero, so 4095 characters remain beside the
  // terminator.
  std::string unterminated = ObsCodesSettingsBytes(0x1FFFF, std::string(4096, 'u'));
  testsupport::WriteBinaryFile(path, unterminated);
  ASSERT_TRUE(read.ReadSettings());
  EXPECT_EQ(std::strlen(read.Settings().url), 4095u);
}

}  // namespace
