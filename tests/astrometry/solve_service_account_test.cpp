/*
 * Checks how the solve service's account is stored in a file, read back and refused, and how the
 * service host is chosen. The file tests run in a temporary application data folder, the host test
 * with a temporary environment variable.
 */
#include "astrometry/solve_service_account.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"

namespace {

TEST(SolveServiceAccount, StoredOnlyReadableByTheUser) {
  testsupport::ScopedAppData appData;
  std::string error;
  ASSERT_TRUE(WriteSolveAccount({"observer", "s3cret pass"}, &error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat(appData.File(kSolveAccountFile).c_str(), &st), 0);
  // The mask drops the file type bits. 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  SOLVE_ACCOUNT account;
  ASSERT_TRUE(ReadSolveAccount(&account, &error)) << error;
  EXPECT_EQ(account.username, "observer");
  EXPECT_EQ(account.password, "s3cret pass");

  // Rewriting keeps the mode and replaces the contents.
  ASSERT_TRUE(WriteSolveAccount({"observer2", "x"}, &error));
  ASSERT_TRUE(ReadSolveAccount(&account, &error));
  EXPECT_EQ(account.username, "observer2");
}

TEST(SolveServiceAccount, RefusesOpenFilesAndLineBreaks) {
  testsupport::ScopedAppData appData;
  std::string error;
  SOLVE_ACCOUNT account;
  EXPECT_FALSE(ReadSolveAccount(&account, &error));
  // The first read failed because there was no file. Now there is one, and the mode 0644 set next,
  // readable by group and others, must be the reason for the failure, so the message has to name
  // 600.
  testsupport::WriteBinaryFile(appData.File(kSolveAccountFile), "observer\npw\n");
  ::chmod(appData.File(kSolveAccountFile).c_str(), 0644);
  EXPECT_FALSE(ReadSolveAccount(&account, &error));
  EXPECT_NE(error.find("600"), std::string::npos);
  EXPECT_FALSE(WriteSolveAccount({"observer\npassword=x", "pw"}, &error));
  EXPECT_FALSE(WriteSolveAccount({"observer", "pw\r\nmore"}, &error));
}

TEST(SolveServiceAccount, HostIsASetting) {
  {
    testsupport::ScopedEnv env(kSolveHostVariable, "127.0.0.1:8443");
    EXPECT_EQ(SolveServiceHost(), "127.0.0.1:8443");
  }
  // The block above has ended and undone its setting. An empty value counts as none, so the
  // built-in host is used.
  testsupport::ScopedEnv none(kSolveHostVariable, "");
  EXPECT_EQ(SolveServiceHost(), kSolveBuiltInHost);
}

}  // namespace
