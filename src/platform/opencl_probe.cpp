/*
 * Walks the OpenCL platforms and their devices and copies the properties into plain records, so
 * callers need no OpenCL types. Lists and texts are fetched in two calls, the first asking only
 * for the size. Errors are not reported: a platform that cannot be asked for its devices is
 * skipped, and an unreadable property stays empty or zero.
 */
#include "platform/opencl_probe.h"

// Must come before the header, which declares the API according to it, here version 1.2.
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "platform/opencl_runtime.h"

namespace platform {
namespace {

std::string PlatformText(cl_platform_id p, cl_platform_info what) {
  size_t size = 0;
  if (clGetPlatformInfo(p, what, 0, nullptr, &size) != CL_SUCCESS || size == 0) return {};
  // The reported size includes the terminating NUL, so a four-letter name takes 5 bytes; the NULs
  // are trimmed below.
  std::string s(size, '\0');
  clGetPlatformInfo(p, what, size, s.data(), nullptr);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string DeviceText(cl_device_id d, cl_device_info what) {
  size_t size = 0;
  if (clGetDeviceInfo(d, what, 0, nullptr, &size) != CL_SUCCESS || size == 0) return {};
  std::string s(size, '\0');
  clGetDeviceInfo(d, what, size, s.data(), nullptr);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// T must be the type OpenCL defines for the property: its size is passed as the buffer size, and
// one too small makes the query fail and leaves zero.
template <typename T>
T DeviceValue(cl_device_id d, cl_device_info what) {
  T v{};
  clGetDeviceInfo(d, what, sizeof v, &v, nullptr);
  return v;
}

}  // namespace

std::vector<OpenCLDeviceInfo> ListOpenCLDevices() {
  std::vector<OpenCLDeviceInfo> out;
  NoteOpenCLRuntimeInUse();
  cl_uint numPlatforms = 0;
  if (clGetPlatformIDs(0, nullptr, &numPlatforms) != CL_SUCCESS || numPlatforms == 0) return out;
  std::vector<cl_platform_id> platforms(numPlatforms);
  clGetPlatformIDs(numPlatforms, platforms.data(), nullptr);
  for (cl_uint pi = 0; pi < numPlatforms; ++pi) {
    cl_uint numDevices = 0;
    // A platform without devices answers with an error code too, so it is passed over and later
    // platforms are still listed.
    if (clGetDeviceIDs(platforms[pi], CL_DEVICE_TYPE_ALL, 0, nullptr, &numDevices) != CL_SUCCESS) continue;
    std::vector<cl_device_id> devices(numDevices);
    clGetDeviceIDs(platforms[pi], CL_DEVICE_TYPE_ALL, numDevices, devices.data(), nullptr);
    for (cl_uint di = 0; di < numDevices; ++di) {
      OpenCLDeviceInfo info;
      info.platformIndex = static_cast<int>(pi);
      // Restarts at 0 on each platform, so a device is identified only by both indices together.
      info.deviceIndex = static_cast<int>(di);
      info.platformName = PlatformText(platforms[pi], CL_PLATFORM_NAME);
      info.deviceName = DeviceText(devices[di], CL_DEVICE_NAME);
      info.vendor = DeviceText(devices[di], CL_DEVICE_VENDOR);
      const auto type = DeviceValue<cl_device_type>(devices[di], CL_DEVICE_TYPE);
      // The type is a bit field that can also carry the default-device flag, so it is masked, not
      // compared. An accelerator leaves both flags false.
      info.isGpu = (type & CL_DEVICE_TYPE_GPU) != 0;
      info.isCpu = (type & CL_DEVICE_TYPE_CPU) != 0;
      info.computeUnits = DeviceValue<cl_uint>(devices[di], CL_DEVICE_MAX_COMPUTE_UNITS);
      info.globalMemBytes = DeviceValue<cl_ulong>(devices[di], CL_DEVICE_GLOBAL_MEM_SIZE);
      info.maxAllocBytes = DeviceValue<cl_ulong>(devices[di], CL_DEVICE_MAX_MEM_ALLOC_SIZE);
      info.maxWorkGroupSize = DeviceValue<size_t>(devices[di], CL_DEVICE_MAX_WORK_GROUP_SIZE);
      out.push_back(info);
    }
  }
  return out;
}

}  // namespace platform
