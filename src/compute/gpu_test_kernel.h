// One OpenCL kernel of the device self-test, built from its source file with the test's sizes and
// every step logged.
#pragma once

#include <functional>
#include <string>

#include "compute/cl_handle.h"

// A line of the self-test's log.
using GpuTestLog = std::function<void(const std::string&)>;

struct TEST_KERNEL_INFO {
  cl_context context = nullptr;  // not owned
  cl_command_queue queue = nullptr;  // not owned
  cl_device_id device = nullptr;
  ClProgram program;
  ClKernel kernel;
  std::string path;  // the scrambled source file
  std::string name;  // the kernel's entry function
  int images = 0;
  int width = 0;
  int height = 0;
  int localWorkSize = 32;
  int privateMemory = 1;  // 1: private-memory lines kept, work-group-local lines commented out
};

// Reads and unscrambles the source, fills its placeholders from the record, builds the program on
// the record's device and creates the kernel. A failed compile logs the build status and writes
// the compiler's message with WriteOpenCLBuildLog. False after any failure.
bool CreateKernel(TEST_KERNEL_INFO& info, const GpuTestLog& log);
