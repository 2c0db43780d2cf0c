// The main of every test program: GoogleTest's, and the OpenCL runtime released after the last test,
// so that no PoCL device thread is alive when LeakSanitizer scans the ending process.
#include <gtest/gtest.h>

#include "platform/opencl_runtime.h"

namespace {

// Runs after every test suite has released its OpenCL contexts.
class OpenCLRuntimeEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { platform::ReleaseOpenCLRuntime(); }
};

}  // namespace

int main(int argc, char** argv) {
  platform::AllowOpenCLRuntimeRelease();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new OpenCLRuntimeEnvironment);
  return RUN_ALL_TESTS();
}
