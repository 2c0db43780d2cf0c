// The source-extraction job's arguments, result-file names and lines.
#include "automation/cmd_line_source_extraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The job's own values start at index 2: downsample, extraction mode, input folder and output
// folder. The first check that fails decides the message.
TEST(CmdLineSourceExtraction, ArgumentsAreCheckedInOrderAndKeptOnlyWhenAllFit) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // nullptr: accepted
  };
  // The accepted rows include both ends of the downsample range, 1 and 10. The supplied count in
  // the message includes the program name, so leaving out the output folder reports 5. "3x" is
  // refused because the whole text has to be a number.
  const Case cases[] = {
      {{"norvex", "15", "3", "2", "/in", "/out"}, nullptr},
      {{"norvex", "15", "1", "1", "/in", "/out"}, nullptr},
      {{"norvex", "15", "10", "1", "/in", "/out"}, nullptr},
      {{"norvex", "15", "3", "2", "/in"}, "Error: Expected [6] arguments; [5] were supplied."},
      {{"norvex", "15", "3", "2", "/in", "/out", "x"}, "Error: Expected [6] arguments; [7] were supplied."},
      {{"norvex", "15", "0", "2", "/in", "/out"}, "Downsample must be between 1 and 10, inclusive."},
      {{"norvex", "15", "11", "2", "/in", "/out"}, "Downsample must be between 1 and 10, inclusive."},
      {{"norvex", "15", "-1", "2", "/in", "/out"}, "Downsample must be between 1 and 10, inclusive."},
      {{"norvex", "15", "3x", "2", "/in", "/out"}, "Downsample must be between 1 and 10, inclusive."},
      // The downsample is refused before the extraction mode.
      {{"norvex", "15", "0", "3", "/in", "/out"}, "Downsample must be between 1 and 10, inclusive."},
      {{"norvex", "15", "3", "3", "/in", "/out"}, "Extraction mode must be either 1 or 2"},
      {{"norvex", "15", "3", "0", "/in", "/out"}, "Extraction mode must be either 1 or 2"},
      {{"norvex", "15", "3", "", "/in", "/out"}, "Extraction mode must be either 1 or 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // A fresh job for each row, so the zeros expected after a refusal cannot be hidden by values
    // from an accepted one.
    CmdLineSourceExtraction job;
    std::string error;
    const bool ok = job.ParseArguments(c.args, &error);
    if (c.error == nullptr) {
      ASSERT_TRUE(ok) << error;
      EXPECT_EQ(job.GetDownsample(), std::stoi(c.args[2]));
      EXPECT_EQ(job.GetExtractionMode(), std::stoi(c.args[3]));
      EXPECT_EQ(job.GetInputDir(), "/in");
      EXPECT_EQ(job.GetOutputDir(), "/out");
      EXPECT_TRUE(job.IsFromCommandLine());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, c.error);
      // Zero even where the downsample itself was good, as in the row with downsample 3 and mode
      // 3: values are stored only after every check has passed.
      EXPECT_EQ(job.GetDownsample(), 0);
      EXPECT_EQ(job.GetExtractionMode(), 0);
      EXPECT_FALSE(job.IsFromCommandLine());
    }
  }
}

// The number is padded to at least four digits and never cut, so 12345 simply makes the name
// longer.
TEST(CmdLineSourceExtraction, ResultFilesAreNumberedFromOne) {
  EXPECT_EQ(CmdLineSourceExtraction::ResultFileName(1), "sources_img0001.txt");
  EXPECT_EQ(CmdLineSourceExtraction::ResultFileName(42), "sources_img0042.txt");
  EXPECT_EQ(CmdLineSourceExtraction::ResultFileName(12345), "sources_img12345.txt");
}

TEST(CmdLineSourceExtraction, LinesCarryFluxSaturationSkyAndPosition) {
  // The values are chosen for rounding and sign: sky keeps one decimal (999.94 becomes 999.9),
  // positions keep two (4.996 becomes 5.00), and a negative flux is written as it is. The
  // saturation column is taken from refineX.
  ExtractedStarList stars(3);
  stars[0].flux = 123456;
  stars[0].refineX = 1;  // saturated
  stars[0].sky = 1234.56;
  stars[0].x = 10.126;
  stars[0].y = 20.994;
  stars[1].flux = -7;
  stars[1].refineX = 0;
  stars[1].sky = 999.94;
  stars[1].x = 0.5;
  stars[1].y = 1023.5;
  stars[2].flux = 88;
  stars[2].refineX = 0;
  stars[2].sky = 0;
  stars[2].x = 3.004;
  stars[2].y = 4.996;
  // The flag in the second argument tells which extractor made the list. When it is true, the
  // saturation and sky columns stay in place but hold zeros, even for the first star, so both
  // kinds of file have the same layout.
  EXPECT_EQ(CmdLineSourceExtraction::FormatSources(stars, false),
            "flux,is_saturated,sky,x,y\r\n"
            "123456,1,1234.6,10.13,20.99\r\n"
            "-7,0,999.9,0.50,1023.50\r\n"
            "88,0,0.0,3.00,5.00\r\n");
  // The libastrometry extractor measures neither saturation nor sky.
  EXPECT_EQ(CmdLineSourceExtraction::FormatSources(stars, true),
            "flux,is_saturated,sky,x,y\r\n"
            "123456,0,0.0,10.13,20.99\r\n"
            "-7,0,0.0,0.50,1023.50\r\n"
            "88,0,0.0,3.00,5.00\r\n");
  // An empty list still gives the header line.
  EXPECT_EQ(CmdLineSourceExtraction::FormatSources({}, false), "flux,is_saturated,sky,x,y\r\n");
}

}  // namespace
