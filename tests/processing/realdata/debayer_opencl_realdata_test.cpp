// A real camera raw frame, decoded by the built raw decoder, debayered in every mode on the OpenCL
// device (PoCL's processor device here) and on the processor: the written planes agree within
// 1 ADU.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compute/gpu_context.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "platform/child_process.h"
#include "platform/main_thread.h"
#include "processing/debayer_engine.h"
#include "processing/debayer_host.h"
#include "support/image_harness.h"
#include "support/pixel_differences.h"
#include "support/scoped_app_data.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace debayer_opencl_realdata_test {

namespace fs = std::filesystem;

// One decoded frame loaded over a context on the processor or on the installed host's device.
class DecodedFrameSet : public DebayerHost {
 public:
  // The buffer must be initialised and attached before Load, which gets its storage from the
  // context. It is sized at two bytes a pixel for one frame, so a 100 x 50 frame asks for 10000
  // bytes. The product is widened to 64 bits first so that it cannot overflow int. On the device
  // path the global buffer is refreshed after Load, because the pixels arrive in host memory only
  // then.
  DecodedFrameSet(const std::string& path, int width, int height, bool forceCpu) {
    context_.Init(static_cast<uint64_t>(width) * height * 2, 1, width, height, forceCpu, false);
    image_.AttachBuffer(&context_);
    loaded_ = image_.Load(path, 0, false, false) == IMG_LOAD_OK;
    if (!forceCpu) context_.RefreshGlobalBuffer();
  }
  bool Loaded() const { return loaded_; }
  const GpuContext& Context() const { return context_; }

  int GetImageCount() const override { return 1; }
  // The interface hands out mutable pointers from const methods, hence the casts; the set keeps
  // ownership. An index other than 0 gives null, matching the count of one.
  CImgData* GetImage(int index) const override { return index == 0 ? const_cast<CImgData*>(&image_) : nullptr; }
  GpuContext* GetGpuContext() const override { return const_cast<GpuContext*>(&context_); }
  bool IsAbortRequested() const override { return false; }
  void ShowProgress(const std::string&, int, int) override {}
  std::string GetFirstListedFile() const override { return {}; }
  bool AddFolderForDebayer(const std::string&) override { return true; }

 private:
  GpuContext context_;
  CImgData image_;
  bool loaded_ = false;
};

// Gives -1 when GetInt stores nothing, a value no real axis length can have.
int IntCard(const CFITSHeader& header, const char* key) {
  int value = -1;
  header.GetInt(key, &value);
  return value;
}

TEST(DebayerOpenCL, DecodedCameraFrameGivesTheSamePlanesOnTheDevice) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  const std::string frame = (dir / "IMG_0001.fit").string();
  const auto decoded = platform::ChildProcess::Run(
      {testsupport::RawDecoderPath(), (testsupport::SharedDataDir() / "raw" / "RAW_KODAK_DC50.KDC").string(), frame}, {});
  ASSERT_TRUE(decoded.Succeeded()) << decoded.err << decoded.error;
  CFITSHeader raw;
  ASSERT_TRUE(raw.ReadFile(frame, false));
  const int width = IntCard(raw, "NAXIS1"), height = IntCard(raw, "NAXIS2");

  struct Case {
    int mode, output;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {kDebayerModeSuperpixel, kDebayerOutputLuminance, {"L"}},
      {kDebayerModeBilinear, kDebayerOutputSplitRgb, {"TR", "TG", "TB"}},
      {kDebayerModeVng, kDebayerOutputSplitRgb, {"TR", "TG", "TB"}},
      {kDebayerModeVng, kDebayerOutputLuminance, {"L"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", output " + std::to_string(c.output));
    // Index 0 holds the processor's planes and index 1 the device's, each in the order of the
    // case's codes.
    std::vector<std::vector<uint16_t>> planes[2];
    for (int device = 0; device < 2; ++device) {
      std::optional<testsupport::ScopedComputeHost> host;
      // Only the second pass installs an OpenCL host. It is declared before the set, so it exists
      // when the context is initialised and is destroyed after the set that uses it.
      if (device == 1) host.emplace(GPU_BACKEND_OPENCL, 0);
      DecodedFrameSet set(frame, width, height, device == 0);
      ASSERT_TRUE(set.Loaded());
      // Without this check a context that fell back to the processor would compare the processor
      // with itself, and the test would pass without touching the device.
      ASSERT_EQ(set.Context().IsCpuOnly(), device == 0);
      const fs::path out = dir / ("out" + std::to_string(device));
      DebayerOptions options;
      options.pattern = kDebayerPatternAuto;  // from the frame's BAYERPAT card
      options.mode = c.mode;
      options.output = c.output;
      options.overrideOutputDir = true;
      options.outputDir = out.string();
      DebayerEngine engine(set);
      ASSERT_TRUE(engine.DebayerImages(&options));
      int outWidth = 0, outHeight = 0;
      // The engine's own size function gives the plane dimensions, since not every mode need keep
      // the size of the frame. The harness that reads the file back is built to that size.
      DebayerOutputSize(c.mode, width, height, &outWidth, &outHeight);
      for (const std::string& code : c.codes) {
        testsupport::ImageHarness plane(outWidth, outHeight);
        ASSERT_EQ(plane.Load((out / ("IMG_0001_" + code + ".fit")).string()), IMG_LOAD_OK) << code;
        planes[device].push_back(plane.Pixels());
      }
      // The folder names depend on the device alone, so the next case uses out0 and out1 again.
      // Removing them stops that case from reading a plane left by this one.
      fs::remove_all(out);
    }
    // An empty or short list would let the loop below pass without comparing anything.
    ASSERT_EQ(planes[0].size(), c.codes.size());
    for (size_t p = 0; p < planes[0].size(); ++p) {
      const std::vector<uint16_t>& processor = planes[0][p];
      const std::vector<uint16_t>& device = planes[1][p];
      ASSERT_EQ(device.size(), processor.size()) << c.codes[p];
      const testsupport::PixelDifferences differences = testsupport::CountPixelDifferences(processor, device);
      EXPECT_EQ(differences.wrong, 0u) << c.codes[p];
      // Rounding may differ between the two paths, but only in up to one pixel in a hundred: a
      // plane of 10000 pixels may have 100 that are off by one, not 101. The line above allows no
      // larger difference at all.
      EXPECT_LE(differences.offByOne, processor.size() / 100) << c.codes[p];
    }
  }
}

}  // namespace debayer_opencl_realdata_test
