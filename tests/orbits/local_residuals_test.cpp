// Residuals of a local fit: observations handed to the stand-in program, its residual file read
// back in the background and the receiver told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/message_codes.h"
#include "orbits/local_residuals.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Counts one message code and ignores the others. The test uses it both as the receiver and as the
// list window, so that the separate counts show which of the two was told.
class QualityReceiver : public CWnd {
 public:
  void HandleMessage(int code, int64_t, int64_t) override {
    if (code == MSG_QUALITY_NEXT) ++messages;
  }
  int messages = 0;
};

// Complete lines have twelve columns separated by tabs; the two-column line in the middle must be
// dropped. The last two residual columns of the second object carry units: 2' is 2 * 60 = 120 arc
// seconds and 1d is 3600.
constexpr const char* kTwoResidualLines =
    "obs1\t2024\t03\t15.75\t1\tG96\t10 00 00.00\t+20 00 00.0\t-0.53\t1.20\tx\ty\n"
    "short\tline\n"
    "obs2\t2024\t03\t16.5\t0\tG96\t10 00 01.00\t+20 00 01.0\t2'\t1d\tx\ty\n";

TEST(LocalResiduals, ProgramResidualsAreReadAndTheReceiverTold) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  testsupport::FindOrbStandIn program;
  program.SetResiduals(kTwoResidualLines);
  testsupport::WriteBinaryFile(appData.File("submit_findorb.txt"), "     K24A00B  C2024 03 15.75\n");
  QualityReceiver receiver;
  QualityReceiver listWindow;
  CLocalResiduals run;
  run.SetReceiver(&receiver);
  ASSERT_TRUE(run.StartLocalResiduals(program.ProgramPath(), "TRK0042", 101, &listWindow));
  // The message is delivered by the main loop, so the loop has to run here; merely waiting would
  // never see it arrive.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return receiver.messages == 1; }, 20));
  EXPECT_EQ(testsupport::ReadBinaryFile(std::filesystem::path(program.Folder()) / "zobs.txt"),
            "     K24A00B  C2024 03 15.75\n");
  // One worker, number 0 of 1, with the program's own folder as its work folder as well. That is
  // where "zobs.txt" was put.
  const std::vector<std::string> call = {"4", "600", "0", "1", program.Folder(), program.Folder()};
  EXPECT_EQ(program.Call(0), call);
  const ResidualLines& list = run.GetResidualList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].track_id, "TRK0042");
  // The file has -0.53: the list keeps the size of a residual without its sign.
  EXPECT_DOUBLE_EQ(list[0].ra_residual, 0.53);
  EXPECT_DOUBLE_EQ(list[1].ra_residual, 120.0);
  EXPECT_DOUBLE_EQ(list[1].dec_residual, 3600.0);
  EXPECT_STREQ(list[1].column12, "y\n") << "the last column keeps the line end";
  EXPECT_EQ(run.GetListWindow(), &listWindow);
  // The list window is only kept and handed back; the message goes to the receiver alone.
  EXPECT_EQ(listWindow.messages, 0);

  // A program that leaves no residual file empties the list; the receiver is still told.
  std::filesystem::remove(std::filesystem::path(program.Folder()) / "000_resids.txt");
  std::filesystem::remove(std::filesystem::path(program.Folder()) / "resids.txt");
  ASSERT_TRUE(run.StartLocalResiduals(program.ProgramPath(), "TRK0043", 101, &listWindow));
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return receiver.messages == 2; }, 20));
  // The two rows of TRK0042 must be gone, or they would pass for the residuals of TRK0043.
  EXPECT_TRUE(run.GetResidualList().empty());
  EXPECT_EQ(alerts.Count(), 0u);
}

TEST(LocalResiduals, FailedCopyShowsTheErrorAndRunsNothing) {
  testsupport::ScopedAppData appData;  // no "submit_findorb.txt"
  testsupport::RecordingMessageBox alerts;
  testsupport::FindOrbStandIn program;
  QualityReceiver receiver;
  CLocalResiduals run;
  run.SetReceiver(&receiver);
  EXPECT_FALSE(run.StartLocalResiduals(program.ProgramPath(), "TRK0001", 101, nullptr));
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text,
            "Unable to copy observations to Find_Orb directory\r\nVerify path in Settings->Find_Orb");
  // Gives a message sent by mistake the time to arrive, so that the count of 0 below means
  // something.
  platform::DefaultPlainLoop().RunFor(0.3);
  EXPECT_EQ(receiver.messages, 0);
  EXPECT_TRUE(program.Call(0).empty());
}

}  // namespace
