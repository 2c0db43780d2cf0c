// Device numbering over the OpenCL platforms and the texts shown for a device.
#include "compute/opencl_devices.h"

#include <vector>

#include "core/status_log.h"
#include "platform/opencl_runtime.h"

namespace {

// Numbers the devices of all platforms in one sequence and looks them up by that number. Counting
// and look-up both list the platforms, choose the device type with AdmittedType and walk the
// platforms in order, so they must keep the same rules for an index to mean the same device in
// both. Nothing is cached: each call queries the runtime again through the OpenCLApi table it is
// given, and an index holds only while the platforms report the same devices.
constexpr size_t kMaxInfoChars = 255;

bool ListPlatforms(const OpenCLApi& api, std::vector<cl_platform_id>& platforms, std::string& errorText) {
  cl_uint count = 0;
  if (api.getPlatformIDs(0, nullptr, &count) != CL_SUCCESS || count == 0) {
    errorText = "Failed to determine number of OpenCL platforms (clGetPlatformIDs)";
    return false;
  }
  platforms.assign(count, nullptr);
  if (api.getPlatformIDs(count, platforms.data(), nullptr) != CL_SUCCESS) {
    errorText = "Failed to retrieve OpenCL platform identifiers (clGetPlatformIDs)";
    return false;
  }
  return true;
}

// Devices of `type` on one platform; a platform without such devices has 0 of them.
bool CountPlatformDevices(const OpenCLApi& api, cl_platform_id platform, cl_device_type type, cl_uint& count) {
  count = 0;
  const cl_int err = api.getDeviceIDs(platform, type, 0, nullptr, &count);
  // OpenCL reports a platform without matching devices as an error; treating it as a count of 0
  // lets the walk go on to the next platform.
  if (err == CL_DEVICE_NOT_FOUND) {
    count = 0;
    return true;
  }
  return err == CL_SUCCESS;
}

int SumDevices(const OpenCLApi& api, const std::vector<cl_platform_id>& platforms, cl_device_type type) {
  int total = 0;
  for (cl_platform_id platform : platforms) {
    cl_uint count = 0;
    // Stops instead of skipping, because FindDevice fails at the same platform: devices behind it
    // cannot be reached by index and so are not counted.
    if (!CountPlatformDevices(api, platform, type, count)) break;
    total += static_cast<int>(count);
  }
  return total;
}

// Once any GPU is counted, only GPUs are numbered; otherwise devices of every type are. A machine
// with one GPU and one CPU device therefore has index 0 alone, the GPU.
cl_device_type AdmittedType(const OpenCLApi& api, const std::vector<cl_platform_id>& platforms) {
  return SumDevices(api, platforms, CL_DEVICE_TYPE_GPU) > 0 ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_ALL;
}

// Walks the platforms until the one that holds `index`; a platform whose devices cannot be
// counted or listed before that point ends the look-up.
bool FindDevice(const OpenCLApi& api, int index, cl_device_id& device, cl_platform_id& owner,
                std::string& errorText) {
  std::vector<cl_platform_id> platforms;
  if (!ListPlatforms(api, platforms, errorText)) return false;
  const cl_device_type type = AdmittedType(api, platforms);
  int first = 0;
  for (cl_platform_id platform : platforms) {
    cl_uint count = 0;
    if (!CountPlatformDevices(api, platform, type, count)) {
      errorText = "Failed to determine number of devices for platform (clGetDeviceIDs)";
      return false;
    }
    // With 2 devices on the first platform and 1 on the second, index 2 fails 0..1, first becomes
    // 2, and the second platform's entry 0 is taken. A negative index matches no platform and ends
    // in the message after the loop.
    if (index >= first && index < first + static_cast<int>(count)) {
      std::vector<cl_device_id> devices(count);
      if (api.getDeviceIDs(platform, type, count, devices.data(), nullptr) != CL_SUCCESS) {
        errorText = "Failed to retrieve device identifiers for platform (clGetDeviceIDs)";
        return false;
      }
      // The outputs are set only on success, so a failed look-up leaves the caller's handle as it
      // was.
      device = devices[static_cast<size_t>(index - first)];
      owner = platform;
      return true;
    }
    first += static_cast<int>(count);
  }
  errorText = "Device index exceeds number of devices";
  return false;
}

// Asks for the size first, then for the text, and returns an empty string when either query fails.
// The template serves both the platform and the device query, which differ only in handle and
// selector types.
template <class Object, class Info>
std::string InfoText(cl_int (*query)(Object, Info, size_t, void*, size_t*), Object object, Info what) {
  size_t size = 0;
  if (query(object, what, 0, nullptr, &size) != CL_SUCCESS || size == 0) return {};
  std::string text(size, '\0');
  if (query(object, what, size, text.data(), nullptr) != CL_SUCCESS) return {};
  // The reported size includes the terminating null, which would otherwise stay inside the
  // std::string.
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  if (text.size() > kMaxInfoChars) text.resize(kMaxInfoChars);
  return text;
}

// T must have the type OpenCL defines for the queried value: a smaller one makes the query fail
// and gives 0, a larger one is filled only in part.
template <class T>
T DeviceValue(const OpenCLApi& api, cl_device_id device, cl_device_info what) {
  T value{};
  if (api.getDeviceInfo(device, what, sizeof value, &value, nullptr) != CL_SUCCESS) return T{};
  return value;
}

}  // namespace

const OpenCLApi& RealOpenCLApi() {
  // Runs on every call, unlike the table below, which is built once and lives until the program
  // ends.
  platform::NoteOpenCLRuntimeInUse();
  static const OpenCLApi api{&clGetPlatformIDs, &clGetDeviceIDs, &clGetPlatformInfo, &clGetDeviceInfo};
  return api;
}

// False means that the platforms could not be listed or that there are none; true with a count of
// 0 is possible when they hold no devices that can be counted.
bool GetOpenCLDeviceCount(int& count, const OpenCLApi& api) {
  count = 0;
  std::vector<cl_platform_id> platforms;
  std::string ignored;
  if (!ListPlatforms(api, platforms, ignored)) return false;
  count = SumDevices(api, platforms, AdmittedType(api, platforms));
  return true;
}

bool GetOpenCLDeviceByIndex(int index, cl_device_id& out, std::string& errorText, const OpenCLApi& api) {
  cl_platform_id owner = nullptr;
  return FindDevice(api, index, out, owner, errorText);
}

bool GetOpenCLDeviceInfo(int index, OpenCLDeviceTexts& out, const OpenCLApi& api) {
  out = {};
  cl_device_id device = nullptr;
  cl_platform_id platform = nullptr;
  std::string errorText;
  if (!FindDevice(api, index, device, platform, errorText)) return false;
  // The braces give the selector the exact type of the query's parameter; the bare macro is an
  // int, and the template's Info type could not be deduced.
  out.vendor = InfoText(api.getPlatformInfo, platform, cl_platform_info{CL_PLATFORM_VENDOR});
  out.name = InfoText(api.getDeviceInfo, device, cl_device_info{CL_DEVICE_NAME});
  out.version = InfoText(api.getPlatformInfo, platform, cl_platform_info{CL_PLATFORM_VERSION});
  const auto globalMem = DeviceValue<cl_ulong>(api, device, CL_DEVICE_GLOBAL_MEM_SIZE);
  const auto localMem = DeviceValue<cl_ulong>(api, device, CL_DEVICE_LOCAL_MEM_SIZE);
  const auto addressBits = DeviceValue<cl_uint>(api, device, CL_DEVICE_ADDRESS_BITS);
  // Shifting by 20 turns bytes into whole megabytes, so 8589934592 becomes "8192 MB". A failed
  // query shows as "0 MB", and the function still returns true, since only the device look-up
  // decides the result.
  out.globalMem = std::to_string(static_cast<int>(globalMem >> 20)) + " MB";
  out.localMem = std::to_string(static_cast<int>(localMem >> 10)) + " KB";
  out.addressBits = std::to_string(static_cast<int>(addressBits));
  return true;
}

void ReportOpenCLDeviceCountError() {
  AddStatus0("Unable to get OpenCL device count", false);
  AddStatus0("Please ensure that the latest drivers for your video card are installed", false);
}
