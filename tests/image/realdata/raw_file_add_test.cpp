/*
 * Adds the same raw camera file twice through ConvertAddedFiles and checks the returned path, the
 * BITPIX of the resulting FITS and the status lines. The recording sink lives across both calls,
 * so its line counts show whether the second call ran the decoder again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "image/fits_header.h"
#include "image/image_file_adder.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Compares the whole text of a line, so a longer line that merely contains `text` is not counted.
int CountLines(const testsupport::RecordingStatusSink& sink, const std::string& text) {
  const auto lines = sink.Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
}

// A real camera raw file goes through the built decoder program once; a second add reuses its FITS.
TEST(RawFileAdd, RawFileIsDecodedOnceIntoAFitsBesideIt) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  testsupport::RecordingStatusSink status;
  testsupport::TempDir dir;
  const std::string raw = (dir / "IMG_0001.KDC").string();
  // The FITS is expected beside its input, so working on a copy keeps the output out of the shared
  // data directory.
  fs::copy_file(testsupport::SharedDataDir() / "raw" / "RAW_KODAK_DC50.KDC", raw);
  const CONVERSION_TOOLS tools{"funpack", testsupport::RawDecoderPath()};
  const std::string fit = (dir / "IMG_0001.fit").string();

  EXPECT_EQ(ConvertAddedFiles({raw}, tools), std::vector<std::string>{fit});
  CFITSHeader header;
  ASSERT_TRUE(header.ReadFile(fit, false));
  int bitpix = 0;
  EXPECT_TRUE(header.GetInt("BITPIX", &bitpix));
  EXPECT_EQ(bitpix, 16);
  EXPECT_EQ(CountLines(status, "Extracting " + raw), 1);
  EXPECT_EQ(CountLines(status, "[ OK ] Extracted " + raw), 1);

  EXPECT_EQ(ConvertAddedFiles({raw}, tools), std::vector<std::string>{fit});
  EXPECT_EQ(CountLines(status, "Extracting " + raw), 1) << "the decoded file is reused";
}

}  // namespace
