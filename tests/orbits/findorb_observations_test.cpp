// Observations handed to the local orbit program's folder.
#include <gtest/gtest.h>

#include "orbits/findorb_observations.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

TEST(FindOrbObservations, SubmittedObservationsReplaceTheProgramsFile) {
  testsupport::ScopedAppData appData;
  testsupport::TempDir program;
  const std::string zobs = (program / "zobs.txt").string();
  // The old text is longer than the new one, so a copy that did not shorten the file would leave a
  // tail behind and fail the comparison.
  testsupport::WriteBinaryFile(zobs, "old observations that are longer than the new ones\n");
  testsupport::WriteBinaryFile(appData.File("submit_findorb.txt"), "     K24A00B  C2024 03 15.75\r\n");
  // Without a second argument the source is submit_findorb.txt in the application data folder.
  ASSERT_TRUE(CopyObservationsToFindOrb(program.path().string()));
  EXPECT_EQ(testsupport::ReadBinaryFile(zobs), "     K24A00B  C2024 03 15.75\r\n");

  testsupport::WriteBinaryFile(appData.File("other.txt"), "other");
  ASSERT_TRUE(CopyObservationsToFindOrb(program.path().string(), appData.File("other.txt")));
  EXPECT_EQ(testsupport::ReadBinaryFile(zobs), "other");

  // A missing source has to be noticed before the target is touched: the earlier copy must
  // survive.
  EXPECT_FALSE(CopyObservationsToFindOrb(program.path().string(), appData.File("missing.txt")));
  EXPECT_EQ(testsupport::ReadBinaryFile(zobs), "other");
  EXPECT_FALSE(CopyObservationsToFindOrb((program / "no_such_folder").string()));
}

}  // namespace
