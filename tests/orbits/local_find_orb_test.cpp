// The local orbit program run through its stand-in: the command line and working folder, the
// time-out, the join of the workers' outputs into the result file, the parallel run under the
// work-folder lock, and the copy of the code list into the program's folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "orbits/findorb_work_folder.h"
#include "orbits/local_find_orb.h"
#include "orbits/obs_codes.h"
#include "orbits/settings_find_orb.h"
#include "platform/machine.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;

// Gives a value as its four bytes with the lowest first: 300 is 0x12C and becomes 2C 01 00 00.
// Shifting instead of copying memory makes the expected words independent of the byte order of the
// machine that runs the tests.
std::string U32(uint32_t value) {
  std::string bytes(4, '\0');
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  return bytes;
}

// Starts from the defaults, so that the fields other than path and mode hold defined values when
// they are written. RunLocalComputation and CopyObsCodesToFindOrb take no path, so a test must
// call this first. A failed ASSERT_TRUE here leaves only this helper; the calling test goes on.
void StoreLocalProgram(const std::string& path) {
  SETTINGS_FIND_ORB settings;
  SetFindOrbDefaults(&settings);
  std::strcpy(settings.path, path.c_str());
  settings.mode = kFindOrbModeLocal;
  ASSERT_TRUE(WriteFindOrbSettings(settings));
}

TEST(LaunchLocalFindOrb, PassesFourArgumentsAndRunsInTheProgramsFolder) {
  testsupport::RecordingMessageBox alerts;
  testsupport::FindOrbStandIn program;
  testsupport::TempDir work;
  const fs::path callerFolder = fs::current_path();
  program.SetIdentifier(174);
  program.SetOutputBytes(300000);  // more than a pipe holds: the output must be drained while waiting
  // For kind 500 the return value is the identifier the program reports. The last argument is the
  // time limit in milliseconds, and 0 does not cut the run short.
  EXPECT_EQ(LaunchLocalFindOrb(program.ProgramPath(), work.str(), 500, 3, 7, 0), 174);
  // The recorded call starts with the argument count 4, then the four arguments (kind, worker
  // number, worker count, work folder), and ends with the folder the program ran in. Calls are
  // looked up by worker number, hence Call(3).
  const std::vector<std::string> expected = {"4", "500", "3", "7", work.str(), program.Folder()};
  EXPECT_EQ(program.Call(3), expected);

  EXPECT_EQ(LaunchLocalFindOrb(program.ProgramPath(), work.str(), 301, 0, 1, 0), 0);
  EXPECT_EQ(testsupport::ReadBinaryFile(work / "output_0000.dat"), "block 0 of 1, kind 301");
  EXPECT_EQ(alerts.Count(), 0u);
  // The current folder belongs to the whole process, so a change made for the program would also
  // redirect relative paths used by other threads.
  EXPECT_EQ(fs::current_path(), callerFolder) << "the caller's folder is not changed";
}

TEST(LaunchLocalFindOrb, TimeOutKillsTheProgramAndGivesOne) {
  testsupport::RecordingMessageBox alerts;
  testsupport::FindOrbStandIn program;
  testsupport::TempDir work;
  program.SetSleepSeconds(60);
  program.SetIdentifier(175);
  const auto start = std::chrono::steady_clock::now();
  // The program would sleep for 60 seconds and the limit is 5000 ms. The result must be 1 and not
  // 175, because a program that was stopped has no identifier to give.
  EXPECT_EQ(LaunchLocalFindOrb(program.ProgramPath(), work.str(), 500, 0, 1, 5000), 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The lower bound leaves a little slack under the 5 seconds. The upper bound is half of the
  // program's sleep, so passing it proves that the call did not wait for the program to end by
  // itself.
  EXPECT_GE(seconds, 4.9);
  EXPECT_LT(seconds, 30.0);
  EXPECT_EQ(alerts.Count(), 0u);
}

TEST(LaunchLocalFindOrb, UnusableProgramOrFolderIsRefusedWithItsAlert) {
  testsupport::FindOrbStandIn program;
  testsupport::TempDir work;
  const std::string plain = (work / "not_executable").string();
  // The content is a working shell script, so the missing execute permission is the only reason
  // for the refusal.
  testsupport::WriteBinaryFile(plain, "#!/bin/sh\nexit 0\n");
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    const char* what;
    std::string program;
    std::string folder;
    const char* caption;
    const char* textStart;
  };
  // Each case breaks one thing. A folder usually carries execute permission too, so the third case
  // needs more than a permission check to be refused. The last case has a good program and differs
  // from the others in the text, not in the caption.
  const Case cases[] = {
      {"missing program", (work / "no_such_program").string(), work.str(), "Permission Error",
       "Norvex cannot access the selected binary:\n"},
      {"program not executable", plain, work.str(), "Permission Error",
       "Norvex cannot access the selected binary:\n"},
      {"program is a folder", work.str(), work.str(), "Permission Error",
       "Norvex cannot access the selected binary:\n"},
      {"missing folder", program.ProgramPath(), (work / "no_such_folder").string(), "Permission Error",
       "Norvex cannot access the selected input folder:\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Created anew for each case, so that the count of one alert covers this launch alone.
    testsupport::RecordingMessageBox alerts;
    EXPECT_EQ(LaunchLocalFindOrb(c.program, c.folder, 500, 0, 1, 0), 1);
    ASSERT_EQ(alerts.Count(), 1u);
    const MessageBoxRequest alert = alerts.Alerts()[0].request;
    EXPECT_EQ(alert.caption, c.caption);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(alert.text.rfind(c.textStart, 0), 0u) << alert.text;
    EXPECT_NE(alert.text.find("Details: "), std::string::npos);
    EXPECT_EQ(alert.kind, AlertKind::kCritical);
  }
  EXPECT_TRUE(program.Call(0).empty()) << "the program never ran";
}

// Three workers' outputs and the two trailer files, joined by hand.
class CombinedOutputTest : public ::testing::Test {
 protected:
  // The worker number is padded to four digits, so worker 2 writes "output_0002.dat". The pattern
  // has to agree with the names CreateCombinedOutputFile looks up.
  void WriteOutput(int worker, const std::string& bytes) {
    char name[32];
    std::snprintf(name, sizeof name, "output_%04d.dat", worker);
    testsupport::WriteBinaryFile(work_ / name, bytes);
  }
  std::string Result() const { return testsupport::ReadBinaryFile(work_ / "online_findorb_result.dat"); }
  bool ResultExists() const { return fs::exists(work_ / "online_findorb_result.dat"); }

  // The framework builds a new fixture for each test, so no output or result file carries over
  // from one test to the next.
  testsupport::TempDir work_;
};

TEST_F(CombinedOutputTest, OutputsJoinInWorkerOrderWithTheTrailer) {
  WriteOutput(0, "aa");
  WriteOutput(1, "bbbbb");
  WriteOutput(2, "c");
  testsupport::WriteBinaryFile(work_ / "mpc_fmt.txt", "MPC\n");
  testsupport::WriteBinaryFile(work_ / "elements.txt", "ELEM\n");
  ASSERT_TRUE(CreateCombinedOutputFile(work_.str(), 300, 3));
  // The result starts with four words: a fixed one, the kind, the worker count and the size of the
  // largest output, here 5 out of 2, 5 and 1. Each output follows behind its own size, then each
  // trailer behind its number and size. The three different lengths would expose a swapped order
  // or a wrong maximum.
  const std::string expected = U32(0x1FFFF) + U32(300) + U32(3) + U32(5) + U32(2) + "aa" + U32(5) + "bbbbb" +
                               U32(1) + "c" + U32(337) + U32(4) + "MPC\n" + U32(667) + U32(5) + "ELEM\n";
  EXPECT_TRUE(Result() == expected);

  // Without "mpc_fmt.txt": a 0 word in its place, then the "elements.txt" part.
  fs::remove(work_ / "mpc_fmt.txt");
  // The outputs of workers 1 and 2 are still in the folder, but a worker count of 1 joins only the
  // first, so the largest size drops from 5 to 2.
  ASSERT_TRUE(CreateCombinedOutputFile(work_.str(), 400, 1));
  EXPECT_TRUE(Result() == U32(0x1FFFF) + U32(400) + U32(1) + U32(2) + U32(2) + "aa" + U32(0) + U32(667) + U32(5) +
                              "ELEM\n");
  fs::remove(work_ / "elements.txt");
  ASSERT_TRUE(CreateCombinedOutputFile(work_.str(), 400, 1));
  // Each missing trailer leaves its own 0 word, so a reader still finds two trailer places after
  // the outputs.
  EXPECT_TRUE(Result() == U32(0x1FFFF) + U32(400) + U32(1) + U32(2) + U32(2) + "aa" + U32(0) + U32(0));
}

TEST_F(CombinedOutputTest, GapsOversizedOutputsAndNoWorkersFailWithoutAResult) {
  WriteOutput(0, "aa");
  WriteOutput(2, "cc");
  // A result from before is planted because returning false is not enough: if the old file stayed,
  // its answer could be taken for that of the failed job.
  testsupport::WriteBinaryFile(work_ / "online_findorb_result.dat", "answer of an earlier job");
  // Workers 0 and 2 only: two files counted, the second looked up as number 1.
  EXPECT_FALSE(CreateCombinedOutputFile(work_.str(), 300, 3));
  EXPECT_FALSE(ResultExists());

  WriteOutput(1, "");
  // Growing an empty file gives the size without building the content in memory. File 1 now
  // exists, so the gap is closed and the size, one byte over the limit, is the only reason left to
  // fail.
  fs::resize_file(work_ / "output_0001.dat", kFindOrbMaxWorkerOutput + 1);
  EXPECT_FALSE(CreateCombinedOutputFile(work_.str(), 300, 3));
  EXPECT_FALSE(ResultExists());
  fs::resize_file(work_ / "output_0001.dat", kFindOrbMaxWorkerOutput);
  ASSERT_TRUE(CreateCombinedOutputFile(work_.str(), 300, 3)) << "the limit itself is accepted";
  // Bytes 12 to 15 are the fourth word, the size of the largest output.
  EXPECT_EQ(Result().substr(12, 4), U32(kFindOrbMaxWorkerOutput));

  // Outputs 0 to 2 are all present and acceptable at this point, so these two calls fail on the
  // worker count alone.
  EXPECT_FALSE(CreateCombinedOutputFile(work_.str(), 300, 0));
  EXPECT_FALSE(CreateCombinedOutputFile(work_.str(), 300, -1));
}

TEST_F(CombinedOutputTest, UnwritableResultGivesTheStatusLine) {
  testsupport::RecordingStatusSink status;
  EXPECT_FALSE(CreateCombinedOutputFile((work_ / "no_such_folder").string(), 300, 1));
  ASSERT_EQ(status.Count(), 1u);
  EXPECT_EQ(status.Lines()[0].text, "CreateCombinedOutputFile: Unable to open combined output file for writing.");
  EXPECT_TRUE(status.Lines()[0].wantTimestamp);
}

TEST(RunLocalComputation, OneWorkerOrOnePerCoreOverTheWorkFolder) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  testsupport::FindOrbStandIn program;
  StoreLocalProgram(program.ProgramPath());
  ASSERT_TRUE(PrepareWorkFolder());
  const fs::path work = GetWorkFolderPath();
  // The process id in the folder name keeps two running copies of the program from sharing a work
  // folder.
  EXPECT_EQ(work, appData.dir() / "ops" / ("f" + std::to_string(platform::ProcessId())));

  // Without the parallel flag there is one worker, number 0 of 1.
  ASSERT_TRUE(RunLocalComputation(102, false));
  const std::vector<std::string> expected = {"4", "102", "0", "1", work.string(), program.Folder()};
  EXPECT_EQ(program.Call(0), expected);
  const std::string block = "block 0 of 1, kind 102";
  // With one worker the largest size and the worker's own size are the same, here 22 bytes.
  // Neither trailer file is there, so the result ends with two 0 words.
  EXPECT_TRUE(testsupport::ReadBinaryFile(work / "online_findorb_result.dat") ==
              U32(0x1FFFF) + U32(102) + U32(1) + U32(block.size()) + U32(block.size()) + block + U32(0) + U32(0));

  const int cores = platform::ProcessorCount();
  ASSERT_TRUE(RunLocalComputation(300, true));
  const std::string result = testsupport::ReadBinaryFile(work / "online_findorb_result.dat");
  // Bytes 8 to 11 are the third word, the worker count.
  EXPECT_EQ(result.substr(8, 4), U32(cores));
  for (int i = 0; i < cores; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(program.Call(i).size(), 6u);
    // Entry 3 is the worker count. Each worker has to be told the full number, since its share of
    // the work depends on its own number and on this one.
    EXPECT_EQ(program.Call(i)[3], std::to_string(cores));
    const std::string text = "block " + std::to_string(i) + " of " + std::to_string(cores) + ", kind 300";
    EXPECT_NE(result.find(text), std::string::npos);
  }
  EXPECT_EQ(alerts.Count(), 0u);
}

TEST(RunLocalComputation, MissingProgramIsReported) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  StoreLocalProgram((appData.dir() / "gone" / "find_orb").string());
  ASSERT_TRUE(PrepareWorkFolder());
  // The path is checked before any launch: there is exactly one alert, and it is not the
  // "Permission Error" that LaunchLocalFindOrb shows for a missing program.
  EXPECT_FALSE(RunLocalComputation(102, false));
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "The specified path to the local Find_Orb binary does not exist.");
  EXPECT_FALSE(fs::exists(fs::path(GetWorkFolderPath()) / "online_findorb_result.dat"));
}

TEST(RunLocalComputation, WaitsWhileAnotherJobHoldsTheWorkFolder) {
  testsupport::ScopedAppData appData;
  testsupport::FindOrbStandIn program;
  StoreLocalProgram(program.ProgramPath());
  ASSERT_TRUE(PrepareWorkFolder());
  bool ran = false;
  // Declared outside the block, because the join has to come after both locks are released.
  // Joining inside would wait forever for a job that is itself waiting for the folder.
  std::thread job;
  {
    FindOrbWorkFolderLock held;
    FindOrbWorkFolderLock again;  // the holder may take it again
    job = std::thread([&] { ran = RunLocalComputation(102, false); });
    // Long enough for the job to start the program if the lock did not hold it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(program.Call(0).empty()) << "the program ran while the folder was held";
  }
  job.join();
  // The job thread writes this plain bool, and it may be read only after the join, which puts the
  // write before the read.
  EXPECT_TRUE(ran);
  EXPECT_EQ(program.Call(0).size(), 6u);
}

TEST(CopyObsCodesToFindOrb, CopiesTheListBesideTheLocalProgram) {
  testsupport::ScopedAppData appData;
  testsupport::FindOrbStandIn program;
  const fs::path target = fs::path(program.Folder()) / "ObsCodes.htm";
  {
    testsupport::RecordingMessageBox alerts;
    // No settings have been stored in the fresh data folder yet, and the call then answers as for
    // the online service.
    EXPECT_FALSE(CopyObsCodesToFindOrb()) << "online mode";
    ASSERT_EQ(alerts.Count(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].request.caption, "Info");
    EXPECT_EQ(alerts.Alerts()[0].request.text,
              "Find_Orb is currently set to use Online Service.\r\nGo to Settings->Find_Orb if you wish to change "
              "this mode.");
  }
  StoreLocalProgram(program.ProgramPath());
  testsupport::WriteBinaryFile(target, "an older list");
  {
    // No list downloaded yet: the one shipped with the program replaces the old copy.
    testsupport::RecordingMessageBox alerts;
    EXPECT_TRUE(CopyObsCodesToFindOrb());
    ASSERT_EQ(alerts.Count(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].request.text, "Copy OK");
    EXPECT_TRUE(testsupport::ReadBinaryFile(target) == testsupport::ReadBinaryFile(GetShippedObsCodesFilePath()));
  }
  // From here on a downloaded list exists, and it takes precedence over the shipped one that the
  // previous block copied.
  testsupport::WriteBinaryFile(appData.File("obs_codes.txt"), "Code  Long.   cos      sin    Name\n");
  {
    testsupport::RecordingMessageBox alerts;
    EXPECT_TRUE(CopyObsCodesToFindOrb());
    ASSERT_EQ(alerts.Count(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].request.caption, "Info");
    EXPECT_EQ(alerts.Alerts()[0].request.text, "Copy OK");
    EXPECT_EQ(testsupport::ReadBinaryFile(target), "Code  Long.   cos      sin    Name\n");
  }
}

}  // namespace
