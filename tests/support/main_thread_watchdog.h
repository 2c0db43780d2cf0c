// A main thread that waits for workers, watched: a deadlocked wait fails a test instead of hanging
// the test program.
#pragma once

#include <functional>

namespace testsupport {

// Runs `wait` on a thread of its own, marked as the main thread; nothing serves the plain loop
// meanwhile. When `wait` has not returned after `seconds`, the calling thread serves the plain loop
// until it does, which frees workers stuck on a hop. The calling thread is the main thread again
// afterwards. Returns whether `wait` returned in time.
bool MainThreadWaitEnds(const std::function<void()>& wait, double seconds);

}  // namespace testsupport
