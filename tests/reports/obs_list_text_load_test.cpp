// Loading observation files of other programs into the observation list: MPC 80-column lines
// become entries with their number unpacked, position and time; a text without observations is
// refused with an error and leaves the list as it was.
#include <gtest/gtest.h>

#include <string>

#include "report_fixtures.h"
#include "reports/obs_list_ades_dlg.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

TEST(ObsListTextLoad, MPC80LinesBecomeEntries) {
  reporttest::ControllerEnvironment env;
  testsupport::RecordingMessageBox boxes;
  testsupport::TempDir dir;
  const std::string path = (dir / "eros.obs").string();
  // 2016-03-12 00:00 UTC is 1457740800 s; .09307 d is 8041.248 s
  testsupport::WriteBinaryFile(
      path,
      "00433         C2016 03 12.09307 20 02 33.69 -25 45 26.1          15.2 Ro~1oexK95\r\n"
      "     K16E01A  C2016 03 12.10000 20 02 34.00 -25 45 25.0          18.1 V      K95\r\n");
  CObsListADESDlg list;
  list.SetReportHost(env.reportHost());
  ASSERT_TRUE(list.LoadFromObsFile(path));
  EXPECT_EQ(boxes.Count(), 0u);
  ASSERT_EQ(list.GetEntries().size(), 2u);
  ASSERT_EQ(list.GetRows().size(), 2u);
  const OBSERVATION_ENTRY& eros = *list.GetRows()[0].entry;
  EXPECT_STREQ(eros.permID, "433");
  EXPECT_EQ(eros.known, 1);
  EXPECT_STREQ(eros.raText, "20 02 33.69");
  EXPECT_STREQ(eros.decText, "-25 45 26.1");
  EXPECT_NEAR(eros.ra, (20 + 2 / 60.0 + 33.69 / 3600) * 15, 1e-9);
  EXPECT_NEAR(eros.dec, -(25 + 45 / 60.0 + 26.1 / 3600), 1e-9);
  EXPECT_NEAR(eros.timeFirst, 1457748841.248, 1e-3);
  EXPECT_DOUBLE_EQ(eros.mag, 15.2);
  const OBSERVATION_ENTRY& other = *list.GetRows()[1].entry;
  EXPECT_STREQ(other.permID, "");
  EXPECT_STREQ(other.provID, "2016 EA1");
  EXPECT_EQ(other.known, 0);
  EXPECT_EQ(list.GetRows()[1].target, 2);

  const std::string notes = (dir / "notes.obs").string();
  testsupport::WriteBinaryFile(notes, "just some notes\r\n");
  EXPECT_FALSE(list.LoadFromObsFile(notes));
  ASSERT_GE(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts().back().request.text, "No observations found in the file");
}

}  // namespace
