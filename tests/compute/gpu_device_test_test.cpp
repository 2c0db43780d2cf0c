// The device self-test on PoCL's processor device with small sizes: the log of each back end, a
// kernel source that does not compile (its build status and the scrambled compiler message), a
// kernel that is wrong on one row only, and the size and status texts of the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "compute/gpu_device_test.h"
#include "compute/gpu_test_kernel.h"
#include "compute/kernel_scramble.h"
#include "compute/kernel_source.h"
#include "compute/opencl_build_log.h"
#include "compute/opencl_status_names.h"
#include "compute/settings_gpu.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace gpu_device_test_test {

using testsupport::ScopedAppData;
using testsupport::ScopedComputeHost;

// Small sizes: rows enough for the detector's candidate band, widths not a multiple of 64.
GpuDeviceTestOptions SmallTest(const std::string& kernelFolder = {}) {
  GpuDeviceTestOptions options;
  // Four images of 90 by 70 pixels; the sizes and the memory figure expected in the log follow
  // from these numbers.
  options.sizes = {4, 90, 70};
  options.kernelFolder = kernelFolder;
  return options;
}

// Gathers the whole log in order. The callback holds a reference to the local vector, so it must
// not be called after RunGpuDeviceTest returns. The tests judge the outcome from these lines,
// chiefly the last ones.
std::vector<std::string> RunTest(ComputeHost& host, const GpuDeviceTestOptions& options) {
  std::vector<std::string> lines;
  RunGpuDeviceTest(host, options, [&lines](const std::string& line) { lines.push_back(line); });
  return lines;
}

// Compares complete lines, so leading spaces count: " Image count=[4]" has one and "Image
// height=[70]" has none.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// file must check for that itself.
std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes text scrambled as the kernel files are, under the kernel's file name in folder.
void WriteKernelFile(const testsupport::TempDir& folder, const std::string& name, std::string text) {
  // The text is a by-value copy because scrambling works in place. The flag true scrambles and
  // false restores, and the length stays the same.
  ScrambleBuffer(reinterpret_cast<unsigned char*>(text.data()), text.size(), true);
  std::ofstream(folder / (name + ".maccl"), std::ios::binary) << text;
}

// Returns readable source, so a test can edit it and pass it to WriteKernelFile. A missing file is
// reported as a failure here, and the empty text lets the caller run on.
std::string InstalledSource(const std::string& name) {
  const std::optional<std::string> text = ReadOpenCLKernel(KernelFolder() + "/" + name + ".maccl");
  EXPECT_TRUE(text.has_value()) << name;
  return text.value_or("");
}

TEST(GpuDeviceTest, DisabledBackEndPassesAtOnce) {
  ScopedComputeHost host(GPU_BACKEND_NONE, 0);
  const std::vector<std::string> expected = {"Beginning test...", "CPU-only mode enabled [OK]", "[PASSED]"};
  EXPECT_EQ(RunTest(host, SmallTest()), expected);
}

TEST(GpuDeviceTest, MetalWithoutDevicesFailsOnTheIndex) {
  ScopedAppData appData;
  ScopedComputeHost host(GPU_BACKEND_METAL, 0);
  // The whole log is compared, so the test must stop at the index check and write nothing after it
  // but the hint and the verdict.
  const std::vector<std::string> expected = {"Beginning test...", "Acceleration type: Metal",
                                             "Retrieving device identifier...", "Invalid device index.",
                                             "Please choose a valid device from the dropdown list.", "[FAILED]"};
  EXPECT_EQ(RunTest(host, SmallTest()), expected);
}

TEST(GpuDeviceTest, OpenCLOnTheProcessorDevicePasses) {
  ScopedAppData appData;
  // Plants a log from an earlier run; a passing test has to remove it, which is checked at the
  // end.
  std::ofstream(appData.File("log_opencl_test.txt")) << "old";
  testsupport::RecordingStatusSink status;
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0);
  const std::vector<std::string> lines = RunTest(host, SmallTest());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "[PASSED]");
  // The memory line follows from the sizes: 4 * 90 * 70 pixels of two bytes are 50400 bytes, and
  // 50400 / 1024 cut to a whole number is 49.
  for (const char* line : {"Acceleration type: OpenCL", "GPU device identifier retrieved [OK]", "LoclWorkSize=[Auto]",
                           " Image count=[4]", " Image width=[90]", "Image height=[70]",
                           "49 KB of host memory allocated [OK]", "Kernel 'FindObjects' created [OK]",
                           "Kernel 'FindMedian' invoked [OK]", "Output of kernel 'FindMedian' matches the processor [OK]",
                           "Output of kernel 'FindObjects' matches the processor [OK]", "Clean up..."}) {
    EXPECT_TRUE(HasLine(lines, line)) << line;
  }
  EXPECT_FALSE(std::filesystem::exists(appData.File("log_opencl_test.txt")));
}

TEST(GpuDeviceTest, StopEndsTheTestAtItsNextStep) {
  ScopedAppData appData;
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0);
  // The flag is set before the run begins, yet the log still reaches the memory step, where it is
  // first acted on. Options hold only its address, so it must outlive the run. A stopped test ends
  // as failed.
  std::atomic<bool> stop{true};
  GpuDeviceTestOptions options = SmallTest();
  options.stop = &stop;
  const std::vector<std::string> lines = RunTest(host, options);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "Memory buffer information initialized [OK]");
  EXPECT_EQ(lines[lines.size() - 2], "Test stopped.");
  EXPECT_EQ(lines.back(), "[FAILED]");
}

TEST(GpuDeviceTest, MissingDeviceFailsWithTheHint) {
  ScopedAppData appData;
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 999);
  const std::vector<std::string> lines = RunTest(host, SmallTest());
  // Only the end of the log is fixed here. The size check below comes first because stepping back
  // further than the log is long would leave the vector.
  const std::vector<std::string> tail = {"Unable to retrieve device identifier.", "Error information:",
                                         "Device index exceeds number of devices", "[FAILED]", "--------",
                                         "Make sure you have a compatible GPU installed.", "--------"};
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), lines.end() - static_cast<std::ptrdiff_t>(tail.size())));
}

TEST(GpuDeviceTest, SourceWithASyntaxErrorLogsTheBuildStatusAndTheCompilerMessage) {
  ScopedAppData appData;
  testsupport::TempDir kernels;
  // The expression after the equals sign is missing, so the file is read and restored normally and
  // the failure comes from the compiler.
  WriteKernelFile(kernels, "k_detector_abv", "__kernel void k_detector_abv(__global ushort *out) { out[0] = ; }\n");
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0);
  const std::vector<std::string> lines = RunTest(host, SmallTest(kernels.str()));
  EXPECT_TRUE(HasLine(lines, "clBuildProgram(...) returned 'CL_BUILD_PROGRAM_FAILURE' (status=[-11])"));
  EXPECT_TRUE(HasLine(lines, "Unable to create kernel 'FindObjects' [ERROR]"));
  // Three lines of hint follow the verdict (a rule, the text, a rule), which puts it fourth from
  // the end.
  EXPECT_EQ(lines[lines.size() - 4], "[FAILED]");
  std::string log = ReadFileText(appData.File(kOpenCLBuildLogFileName));
  ASSERT_FALSE(log.empty());
  // The log file is scrambled like the kernel files and must be restored before its text can be
  // searched.
  ScrambleBuffer(reinterpret_cast<unsigned char*>(log.data()), log.size(), false);
  EXPECT_NE(log.find("error"), std::string::npos) << log;
  // Nothing but the log is left in the folder (no temporary file).
  EXPECT_EQ(testsupport::FolderEntries(appData.dir().path()), std::vector<std::string>{kOpenCLBuildLogFileName});
}

// The median kernel writes a wrong value on row 1 and is right everywhere else.
TEST(GpuDeviceTest, KernelWrongOnRowOneOnlyFails) {
  ScopedAppData appData;
  testsupport::TempDir kernels;
  std::string median = InstalledSource("k_stack_median_abv");
  const std::string guard = "if (x >= width || y >= height) return;";
  // The last occurrence is taken, and the new line goes behind the guard, so work items outside
  // the image have already returned and cannot write.
  const size_t at = median.rfind(guard);
  ASSERT_NE(at, std::string::npos);
  // On row 1 the index y * width + x becomes width + x, so exactly that row gets 12345 and the
  // other rows run the original code.
  median.insert(at + guard.size(), "\n  if (y == 1) { out[(long)width + (long)x] = 12345; return; }");
  WriteKernelFile(kernels, "k_stack_median_abv", median);
  // The detector is copied unchanged into the same folder, which leaves the median kernel as the
  // only difference.
  WriteKernelFile(kernels, "k_detector_abv", InstalledSource("k_detector_abv"));
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0);
  const std::vector<std::string> lines = RunTest(host, SmallTest(kernels.str()));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "[FAILED]");
  // The line before the verdict names the first wrong pixel, which is the start of row 1.
  EXPECT_NE(lines[lines.size() - 2].find("Kernel 'FindMedian' gives [12345] at x=[0] y=[1]"), std::string::npos)
      << lines[lines.size() - 2];
  EXPECT_FALSE(HasLine(lines, "[PASSED]"));
}

TEST(GpuDeviceTest, UnknownKernelNameLogsItsStatus) {
  ScopedAppData appData;
  testsupport::TempDir kernels;
  // This source compiles, so the build succeeds and the error appears only when the kernel is
  // looked up by name.
  WriteKernelFile(kernels, "k_detector_abv", "__kernel void some_other_name(__global ushort *out) { out[0] = 1; }\n");
  ScopedComputeHost host(GPU_BACKEND_OPENCL, 0);
  const std::vector<std::string> lines = RunTest(host, SmallTest(kernels.str()));
  const auto failed = std::find(lines.begin(), lines.end(), "clCreateKernel(...) failed [ERROR]");
  ASSERT_NE(failed, lines.end());
  // Makes sure two more lines follow the match before they are indexed.
  ASSERT_GE(lines.end() - failed, 3);
  EXPECT_EQ(failed[1], "status=[CL_INVALID_KERNEL_NAME]");
  EXPECT_EQ(failed[2], "status=[-46]");
}

TEST(GpuDeviceTest, SizeTexts) {
  // The unit changes at 1023 and at 1048575, one below the power of two, and the division drops
  // the remainder. So 1022 stays in bytes, 1023 / 1024 gives "0 KB", 1048574 / 1024 gives 1023,
  // and 1048575 / 1048576 gives "0 MB".
  const struct {
    uint64_t bytes;
    const char* text;
  } cases[] = {{0, "0 bytes"},         {1022, "1022 bytes"},      {1023, "0 KB"}, {4096, "4 KB"},
               {1048574, "1023 KB"}, {1048575, "0 MB"},         {671088640, "640 MB"}};
  for (const auto& c : cases) EXPECT_EQ(GpuTestSizeText(c.bytes), c.text) << c.bytes;
}

TEST(GpuDeviceTest, StatusNames) {
  // Each function knows its own set of codes and has its own fallback, so one code can read
  // differently: -11 is a bare number in the first, a name for builds, and UNKNOWN/UNHANDLED for
  // kernel creation.
  EXPECT_EQ(OpenCLStatusName(-61), "CL_INVALID_BUFFER_SIZE");
  EXPECT_EQ(OpenCLStatusName(-4), "CL_MEM_OBJECT_ALLOCATION_FAILURE");
  EXPECT_EQ(OpenCLStatusName(-11), "status=[-11]");
  EXPECT_EQ(OpenCLBuildStatusName(-11), "CL_BUILD_PROGRAM_FAILURE");
  EXPECT_EQ(OpenCLBuildStatusName(-3), "CL_COMPILER_NOT_AVAILABLE");
  EXPECT_EQ(OpenCLBuildStatusName(-61), "<Unknown>");
  EXPECT_EQ(OpenCLCreateKernelStatusLine(-47), "status=[CL_INVALID_KERNEL_DEFINITION]");
  EXPECT_EQ(OpenCLCreateKernelStatusLine(-5), "status=[CL_OUT_OF_RESOURCES]");
  EXPECT_EQ(OpenCLCreateKernelStatusLine(-11), "status=[UNKNOWN/UNHANDLED]");
}

TEST(GpuDeviceTest, BuildLogIsWrittenScrambledAndReplacesTheOldOne) {
  ScopedAppData appData;
  std::ofstream(appData.File(kOpenCLBuildLogFileName)) << "an older and longer log";
  ASSERT_TRUE(WriteOpenCLBuildLog("line 1: error: expected expression"));
  std::string log = ReadFileText(appData.File(kOpenCLBuildLogFileName));
  // The raw bytes must differ from the message, and restoring them must give it back exactly.
  EXPECT_NE(log, "line 1: error: expected expression");
  ScrambleBuffer(reinterpret_cast<unsigned char*>(log.data()), log.size(), false);
  EXPECT_EQ(log, "line 1: error: expected expression");
}

}  // namespace gpu_device_test_test
