// The worker threads of the plug-in API's asynchronous calls: each on a thread of its own (a step
// blocks on engines that use the pool), counted so that the program's end can wait for the
// running ones instead of freeing the controller under them.
#pragma once

#include <functional>

// Starts work on a new detached thread; throws std::system_error when no thread can be started
// (nothing runs then).
void StartPluginApiWorker(std::function<void()> work);
// Returns once every started worker has ended; on the main thread it serves their hops to it.
void WaitForPluginApiWorkers();
// The number of workers started and not yet ended.
int ActivePluginApiWorkers();
