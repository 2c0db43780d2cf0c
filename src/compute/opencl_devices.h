// The OpenCL device list of the compute back end: the graphics devices of all platforms, platform
// by platform in the platform list's order, devices in each platform's order. A machine without
// any graphics device admits every device type instead, so that a processor runtime stands in.
#pragma once

#include <string>

#include "compute/cl_handle.h"

// The OpenCL entry points the look-up uses; tests put stand-ins in their place.
struct OpenCLApi {
  cl_int (*getPlatformIDs)(cl_uint count, cl_platform_id* platforms, cl_uint* available);
  cl_int (*getDeviceIDs)(cl_platform_id platform, cl_device_type type, cl_uint count,
                         cl_device_id* devices, cl_uint* available);
  cl_int (*getPlatformInfo)(cl_platform_id platform, cl_platform_info what, size_t size, void* value,
                            size_t* sizeRet);
  cl_int (*getDeviceInfo)(cl_device_id device, cl_device_info what, size_t size, void* value,
                          size_t* sizeRet);
};
const OpenCLApi& RealOpenCLApi();

// count := the number of listed devices; false (count 0) when the platforms cannot be listed or
// there are none. A platform whose devices cannot be counted ends the sum; the result stays true.
bool GetOpenCLDeviceCount(int& count, const OpenCLApi& api = RealOpenCLApi());

// out := the device at `index`; false with the reason in errorText otherwise.
bool GetOpenCLDeviceByIndex(int index, cl_device_id& out, std::string& errorText,
                            const OpenCLApi& api = RealOpenCLApi());

// Texts shown for a device, each at most 255 characters.
struct OpenCLDeviceTexts {
  std::string vendor;       // the platform's vendor
  std::string name;         // the device's name
  std::string version;      // the platform's version
  std::string globalMem;    // "%i MB"
  std::string localMem;     // "%i KB"
  std::string addressBits;  // "%i"
};
// All texts empty and false when the index does not exist or the platforms cannot be listed.
bool GetOpenCLDeviceInfo(int index, OpenCLDeviceTexts& out, const OpenCLApi& api = RealOpenCLApi());

// Writes the two status lines shown when the OpenCL devices cannot be counted.
void ReportOpenCLDeviceCountError();
