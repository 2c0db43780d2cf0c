// The drawing tests run on the thread that is the program's main thread, so that notices raised
// while drawing (a missing resource picture) are shown at once instead of waiting for a loop.
#include <gtest/gtest.h>

#include "platform/main_thread.h"

namespace {

class MainThreadEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { platform::MarkMainThread(); }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new MainThreadEnvironment);

}  // namespace
