// The completion file: its text from a frame's file (field values checked against astropy), the
// fixed lines, the file written in place, and the key look-up.
#include "automation/done_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Found from the tests folder, so the result does not depend on the directory the test is started
// from.
fs::path SampleFrame() { return fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield" / "frame000.fit"; }

// The sample frame with further header cards before END.
std::string FrameWithCards(const std::vector<std::string>& extra) {
  // Takes the header apart into its cards, adds the new ones at the end and builds the header
  // again. The image data are taken over byte for byte.
  const std::string bytes = testsupport::ReadBinaryFile(SampleFrame());
  std::vector<std::string> cards;
  size_t at = 0;
  // Header cards are 80 bytes long and the list ends at the END card. The first condition also
  // stops the loop in a file that has none.
  for (; at + 80 <= bytes.size() && bytes.compare(at, 8, "END     ") != 0; at += 80) cards.push_back(bytes.substr(at, 80));
  cards.insert(cards.end(), extra.begin(), extra.end());
  // FITS headers fill whole blocks of 2880 bytes, so the data begin at the block after the one
  // holding END. With END at 2800 that is 2880, with END at 2880 it is 5760.
  return testsupport::FitsHeaderBytes(cards) + bytes.substr((at / 2880 + 1) * 2880);
}

// The field lines as astropy gives them for the file, CR LF ended.
std::string ReferenceFieldLines(const fs::path& frame) {
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "automation" / "done_file_reference.py", {frame.string()});
  // An expectation, not an assertion, so the function can still return its text. When the script
  // fails, its error output is shown along with the failure.
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  std::string lines;
  // The script ends its lines with LF and the done file with CR LF, so each LF is replaced before
  // the two are compared.
  for (char c : r.out) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return lines;
}

TEST(DoneFile, FromTheFirstImagesFile) {
  testsupport::TempDir dir;
  const fs::path frame = dir / "frame000.fit";
  // Inside a FITS string a doubled quote stands for one quote, and what follows the slash is a
  // comment. The expected line therefore reads J. O'Doe, without "who".
  testsupport::WriteBinaryFile(frame, FrameWithCards({testsupport::FitsValueCard("OBSERVER", "'J. O''Doe' / who"),
                                                      testsupport::FitsValueCard("TAR_NAME", "'C/2026 A1'"),
                                                      testsupport::FitsValueCard("T_LIMMAG", "19.25"),
                                                      testsupport::FitsValueCard("T_PLTRES", "0.35"),
                                                      testsupport::FitsValueCard("T_FWHM", "2.8")}));
  DONE_FILE_VALUES values;
  ASSERT_TRUE(FillDoneFileValuesFromFile(frame.string(), &values));
  // 754 / 60 = 12.566..., which is printed as 12.57, while PROC_TIME repeats the whole seconds.
  values.trackSeconds = 754;
  values.observatoryId = 1003;
  const std::string expected = "Autorun complete.\r\nTrack time: 12.57 minutes (754 seconds)\r\n" +
                               ReferenceFieldLines(frame) +
                               "PROC_TIME=754\r\nLIM_MAG=19.250000\r\nPLT_RES=0.350000\r\nFWHM=2.800000\r\n"
                               "OBSERVER=J. O'Doe\r\nTAR_NAME=C/2026 A1\r\nT_OBS_ID=1003\r\n";
  EXPECT_EQ(FormatDoneFile(values), expected);
}

// Nothing was measured: no value line stands for a 0 that nobody measured.
TEST(DoneFile, WithoutTrackerOrImage) {
  DONE_FILE_VALUES values;
  // The call fails for a file that is not there and must leave the values as they were. The text
  // then has no field or keyword lines.
  EXPECT_FALSE(FillDoneFileValuesFromFile("/nonexistent/frame.fit", &values));
  EXPECT_EQ(FormatDoneFile(values), "Autorun complete.\r\nTrack time: Not applicable.\r\nPROC_TIME=0\r\n");
  // A run with unwritten outputs says so in the first line only.
  values.unwrittenOutputs = 15;
  // The value lines stay the same as in a complete run. PROC_TIME is written even when it is 0.
  EXPECT_EQ(FormatDoneFile(values), "Autorun incomplete: 15 output file(s) could not be written.\r\n"
                                    "Track time: Not applicable.\r\nPROC_TIME=0\r\n");
  // Frames refused as unreadable are counted, in the first line of a run that is otherwise whole.
  values.skippedFrames = 2;
  // Both problems are present. The first line names the unwritten files, and the skipped frames
  // show in their own line at the end.
  EXPECT_EQ(FormatDoneFile(values), "Autorun incomplete: 15 output file(s) could not be written.\r\n"
                                    "Track time: Not applicable.\r\nPROC_TIME=0\r\nFRAMES_SKIPPED=2\r\n");
  values.unwrittenOutputs = 0;
  EXPECT_EQ(FormatDoneFile(values), "Autorun complete: 2 unreadable frame(s) skipped.\r\n"
                                    "Track time: Not applicable.\r\nPROC_TIME=0\r\nFRAMES_SKIPPED=2\r\n");
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDoneFile(dir.str(), values));
  // The file must hold the formatted text byte for byte, with no further line ending.
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "done.txt"), FormatDoneFile(values));
}

TEST(DoneFile, SampleFrameWithoutKeywordsAndWithFastTracks) {
  DONE_FILE_VALUES values;
  ASSERT_TRUE(FillDoneFileValuesFromFile(SampleFrame().string(), &values));
  // The flag adds a line of its own before the field lines. The sample has none of the added
  // keywords, so no line for magnitude, plate resolution, FWHM, observer or target may appear.
  values.fastTracks = true;
  EXPECT_EQ(FormatDoneFile(values), "Autorun complete.\r\nTrack time: Not applicable.\r\nFAST_TRACKER=YES\r\n" +
                                        ReferenceFieldLines(SampleFrame()) +
                                        "PROC_TIME=0\r\n");
}

TEST(DoneFile, WrittenAndLookedUp) {
  testsupport::TempDir dir;
  DONE_FILE_VALUES values;
  // An equals sign inside the value: the look-up must split at the first one and give back the
  // rest whole.
  values.observer = "A=B";
  values.field = DONE_FILE_FIELD{};
  values.field->plateScale = 1.25;
  ASSERT_TRUE(WriteDoneFile(dir.str(), values));
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "done.txt"), FormatDoneFile(values));

  struct Case {
    const char* key;
    bool found;
    const char* value;
  };
  // "PLATE" is the start of an existing key and must not match it. The lower-case key does not
  // match either, and T_OBS_ID was not set and so has no line.
  const Case cases[] = {{"PLATE_SCALE", true, "1.250000"}, {"OBSERVER", true, "A=B"}, {"PLATE", false, ""},
                        {"plate_scale", false, ""},        {"T_OBS_ID", false, ""}};
  for (const Case& c : cases) {
    std::string out = "untouched";
    // The result is true whenever the file could be read, even if the key is missing. Callers
    // learn that from the output string, which then keeps what it held before.
    EXPECT_TRUE(ReadDoneFileValue(dir.str(), c.key, &out));
    EXPECT_EQ(out, c.found ? std::string(c.value) : std::string("untouched")) << c.key;
  }
  std::string out;
  // False is kept for a done file that cannot be read, here because its folder does not exist.
  EXPECT_FALSE(ReadDoneFileValue((dir / "none").string(), "PLATE_SCALE", &out));
}

}  // namespace
