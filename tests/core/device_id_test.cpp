/*
 * Checks that the device id is 16 hex digits in two halves, the first from the machine's serial
 * and the second from the application data folder. FormatDeviceId is tested with fixed texts, then
 * GetDeviceId is compared with it under a temporary folder set through the environment.
 */
#include "core/device_id.h"

#include <gtest/gtest.h>


#include "core/app_data_paths.h"
#include "platform/machine.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

TEST(DeviceId, ChecksumsOfSerialAndFolderWithTheAffix) {
  // Expected values: Python's zlib.crc32 of "NVXQ" + text + "NVXQ" for serial and folder.
  EXPECT_EQ(FormatDeviceId("", ""), "816A74E8816A74E8");
  EXPECT_EQ(FormatDeviceId("af63dc4c8601ec8c", "/home/obs/.local/share/Norvex"), "0A916DC3D2E326B7");
}

TEST(DeviceId, StableForOneMachineAndFolderAndChangesWithTheFolder) {
  testsupport::TempDir dir;
  char first[17];
  char second[17];
  char moved[17];
  {
    testsupport::ScopedEnv appData("NORVEX_APPDATA", (dir / "a").string());
    ASSERT_TRUE(GetDeviceId(first));
    ASSERT_TRUE(GetDeviceId(second));
    // Stays inside the scope so that GetAppDataDir sees the same folder as the two calls above.
    EXPECT_EQ(std::string(first), FormatDeviceId(platform::MachineIdentifier(), GetAppDataDir()));
  }
  {
    testsupport::ScopedEnv appData("NORVEX_APPDATA", (dir / "b").string());
    // An id kept from the earlier calls would fail the folder comparison below.
    ASSERT_TRUE(GetDeviceId(moved));
  }
  EXPECT_EQ(std::string(first).size(), 16u);
  EXPECT_EQ(std::string(first).find_first_not_of("0123456789ABCDEF"), std::string::npos) << first;
  EXPECT_STREQ(first, second);
  EXPECT_EQ(std::string(first, 8), std::string(moved, 8)) << "the machine half stays";
  EXPECT_NE(std::string(first + 8), std::string(moved + 8)) << "the folder half follows the folder";
}
