// The OpenCL runtime's lifetime in a process: PoCL keeps worker threads per device from the first
// device query until it is told to unload, and a process that ends with them running can crash in
// LeakSanitizer's exit-time scan. The program and the test programs release it before main returns.
#pragma once

namespace platform {

// Lets the runtime stop its devices' threads when it is unloaded (PoCL's POCL_ENABLE_UNINIT, unless
// the environment already sets it). Called at the start of main, before any thread reads the
// environment and before the first OpenCL call.
void AllowOpenCLRuntimeRelease();

// Marks that this process has reached the OpenCL runtime; the device look-ups call it, so that a
// process that never did need not load the runtime only to release it.
void NoteOpenCLRuntimeInUse();

// Unloads the compiler of every OpenCL platform, which makes PoCL stop its devices' threads. The
// last OpenCL call of a process, once every OpenCL object has been released: PoCL also unloads its
// device drivers, and a later call crashes. Does nothing when the process never reached the
// runtime or there are no platforms.
void ReleaseOpenCLRuntime();

// Allows the release when made, releases when destroyed: the first object of a main function, so
// that it goes after every object that holds OpenCL objects.
class OpenCLRuntimeScope {
 public:
  OpenCLRuntimeScope() { AllowOpenCLRuntimeRelease(); }
  ~OpenCLRuntimeScope() { ReleaseOpenCLRuntime(); }
  OpenCLRuntimeScope(const OpenCLRuntimeScope&) = delete;
  OpenCLRuntimeScope& operator=(const OpenCLRuntimeScope&) = delete;
};

}  // namespace platform
