// Names of OpenCL status codes in the device self-test's log.
#pragma once

#include <string>

// The name of a buffer or queue status ("CL_INVALID_VALUE", ...); "status=[<code>]" for a code
// without a name here.
std::string OpenCLStatusName(int status);
// The name of a program build status; "<Unknown>" for a code without a name here.
std::string OpenCLBuildStatusName(int status);
// The line logged for a failed clCreateKernel: "status=[CL_INVALID_KERNEL_NAME]", ..., or
// "status=[UNKNOWN/UNHANDLED]".
std::string OpenCLCreateKernelStatusLine(int status);
