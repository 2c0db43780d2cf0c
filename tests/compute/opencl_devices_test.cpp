/*
 * Checks how OpenCL devices are counted, numbered across platforms, looked up and described as
 * text, first on a simulated machine and last on the real runtime. The simulated tests assign
 * g_machine, the one global the fake entry points read, and then pass kFakeApi to the functions
 * under test, so the machine must be set before those calls. Platform and device handles there are
 * plain integers cast to pointers, which the fakes turn back into indexes. The last test passes no
 * table and compares the answers with platform::ListOpenCLDevices.
 */
#include "compute/opencl_devices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/opencl_probe.h"

namespace {

// A machine described by its platforms, answered through stand-ins of the OpenCL entry points.
struct FakePlatform {
  int gpus = 0;
  int cpus = 0;
  // The test rows fill this struct by position, so {1, 0, CL_OUT_OF_RESOURCES} sets countError; a
  // new field belongs at the end.
  cl_int countError = CL_SUCCESS;  // of clGetDeviceIDs when counting
  cl_int listError = CL_SUCCESS;   // of clGetDeviceIDs when listing
};
struct FakeMachine {
  cl_int platformCountError = CL_SUCCESS;
  cl_int platformListError = CL_SUCCESS;
  std::vector<FakePlatform> platforms;
  std::string longName;  // name of device 0 of platform 0 when set
};
FakeMachine g_machine;

// The offset of 1 keeps platform 0 from becoming a null handle; PlatformIndex takes it off again.
cl_platform_id PlatformId(size_t p) { return reinterpret_cast<cl_platform_id>(static_cast<uintptr_t>(p + 1)); }
size_t PlatformIndex(cl_platform_id id) { return reinterpret_cast<uintptr_t>(id) - 1; }
// Devices of a platform: its graphics devices first, then its processor devices.
cl_device_id DeviceId(size_t p, int d) {
  // Device 0 of platform 0 is 100 and device 1 of platform 1 is 201. Ids stay unique as long as a
  // platform has at most 100 devices.
  return reinterpret_cast<cl_device_id>(static_cast<uintptr_t>((p + 1) * 100 + static_cast<size_t>(d)));
}

cl_int FakeGetPlatformIDs(cl_uint count, cl_platform_id* platforms, cl_uint* available) {
  // A null array marks the counting call, so counting and listing can be made to fail separately.
  if (platforms == nullptr) {
    if (g_machine.platformCountError != CL_SUCCESS) return g_machine.platformCountError;
    *available = static_cast<cl_uint>(g_machine.platforms.size());
    return CL_SUCCESS;
  }
  if (g_machine.platformListError != CL_SUCCESS) return g_machine.platformListError;
  for (cl_uint i = 0; i < count && i < g_machine.platforms.size(); ++i) platforms[i] = PlatformId(i);
  return CL_SUCCESS;
}

cl_int FakeGetDeviceIDs(cl_platform_id platform, cl_device_type type, cl_uint count, cl_device_id* devices,
                        cl_uint* available) {
  const size_t p = PlatformIndex(platform);
  // at() throws for a handle that is not one of the machine's platforms instead of reading past
  // the vector.
  const FakePlatform& fake = g_machine.platforms.at(p);
  std::vector<cl_device_id> ids;
  for (int d = 0; d < fake.gpus + fake.cpus; ++d) {
    const bool gpu = d < fake.gpus;
    if (type == CL_DEVICE_TYPE_ALL || (type == CL_DEVICE_TYPE_GPU && gpu)) ids.push_back(DeviceId(p, d));
  }
  if (devices == nullptr) {
    if (fake.countError != CL_SUCCESS) return fake.countError;
    // As in OpenCL, a type without devices is an error code and not a count of 0. The row with
    // platforms {0, 1} and {1, 1} relies on this: platform 0 answers "not found" for graphics
    // devices, yet platform 1 must still be counted.
    if (ids.empty()) return CL_DEVICE_NOT_FOUND;
    *available = static_cast<cl_uint>(ids.size());
    return CL_SUCCESS;
  }
  if (fake.listError != CL_SUCCESS) return fake.listError;
  for (cl_uint i = 0; i < count && i < ids.size(); ++i) devices[i] = ids[i];
  return CL_SUCCESS;
}

cl_int CopyText(const std::string& text, size_t size, void* value, size_t* sizeRet) {
  // The size includes the terminating zero and is reported before the checks, so a caller can ask
  // for it with a null buffer.
  if (sizeRet) *sizeRet = text.size() + 1;
  if (value == nullptr) return CL_SUCCESS;
  // A short buffer fails without a partial copy, so this fake never shortens a text itself.
  if (size < text.size() + 1) return CL_INVALID_VALUE;
  std::memcpy(value, text.c_str(), text.size() + 1);
  return CL_SUCCESS;
}

// Callers name T explicitly because the byte count must match the type OpenCL defines for the
// query; a plain literal would be copied as an int.
template <class T>
cl_int CopyValue(T v, size_t size, void* value, size_t* sizeRet) {
  if (sizeRet) *sizeRet = sizeof v;
  if (value == nullptr) return CL_SUCCESS;
  if (size < sizeof v) return CL_INVALID_VALUE;
  std::memcpy(value, &v, sizeof v);
  return CL_SUCCESS;
}

cl_int FakeGetPlatformInfo(cl_platform_id platform, cl_platform_info what, size_t size, void* value,
                           size_t* sizeRet) {
  const std::string p = std::to_string(PlatformIndex(platform));
  if (what == CL_PLATFORM_VENDOR) return CopyText("vendor " + p, size, value, sizeRet);
  if (what == CL_PLATFORM_VERSION) return CopyText("OpenCL 1.2 platform " + p, size, value, sizeRet);
  return CL_INVALID_VALUE;
}

cl_int FakeGetDeviceInfo(cl_device_id device, cl_device_info what, size_t size, void* value, size_t* sizeRet) {
  const auto id = reinterpret_cast<uintptr_t>(device);
  if (what == CL_DEVICE_NAME) {
    // 100 is DeviceId(0, 0).
    if (id == 100 && !g_machine.longName.empty()) return CopyText(g_machine.longName, size, value, sizeRet);
    return CopyText("device " + std::to_string(id), size, value, sizeRet);
  }
  // The extra 5 bytes here and 100 bytes below check rounding down: 3 GB + 5 bytes must read "3072
  // MB", and 49252 bytes "48 KB". The ull suffix keeps the product from overflowing an int.
  if (what == CL_DEVICE_GLOBAL_MEM_SIZE) return CopyValue<cl_ulong>(3ull * 1024 * 1024 * 1024 + 5, size, value, sizeRet);
  if (what == CL_DEVICE_LOCAL_MEM_SIZE) return CopyValue<cl_ulong>(48 * 1024 + 100, size, value, sizeRet);
  if (what == CL_DEVICE_ADDRESS_BITS) return CopyValue<cl_uint>(64, size, value, sizeRet);
  return CL_INVALID_VALUE;
}

const OpenCLApi kFakeApi{&FakeGetPlatformIDs, &FakeGetDeviceIDs, &FakeGetPlatformInfo, &FakeGetDeviceInfo};

// Indexes run on from one platform to the next: with two and one graphics devices, 0 and 1 lie on
// platform 0, 2 is the first device of platform 1, and 3 is out of range. When the middle of three
// platforms cannot count, the total stays at the 2 devices before it, and index 2 reports that
// failure rather than an index out of range.
TEST(OpenCLDevices, NumberingOverPlatforms) {
  const char* const kExceeds = "Device index exceeds number of devices";
  const struct Case {
    const char* what;
    FakeMachine machine;
    bool countOk;
    int count;
    int index;
    cl_device_id device;  // expected device, or null with errorText
    const char* errorText;
  } cases[] = {
      {"two and one graphics devices: index 2", {CL_SUCCESS, CL_SUCCESS, {{2, 0}, {1, 0}}, ""}, true, 3, 2,
       DeviceId(1, 0), ""},
      {"two and one graphics devices: index 1", {CL_SUCCESS, CL_SUCCESS, {{2, 0}, {1, 0}}, ""}, true, 3, 1,
       DeviceId(0, 1), ""},
      {"two and one graphics devices: index 3", {CL_SUCCESS, CL_SUCCESS, {{2, 0}, {1, 0}}, ""}, true, 3, 3, nullptr,
       kExceeds},
      {"negative index", {CL_SUCCESS, CL_SUCCESS, {{2, 0}}, ""}, true, 2, -1, nullptr, kExceeds},
      {"processor devices are skipped while a graphics device exists",
       {CL_SUCCESS, CL_SUCCESS, {{0, 1}, {1, 1}}, ""}, true, 1, 0, DeviceId(1, 0), ""},
      {"without graphics devices every device type counts", {CL_SUCCESS, CL_SUCCESS, {{0, 2}, {0, 1}}, ""}, true, 3,
       2, DeviceId(1, 0), ""},
      {"platforms cannot be counted", {CL_OUT_OF_HOST_MEMORY, CL_SUCCESS, {{1, 0}}, ""}, false, 0, 0, nullptr,
       "Failed to determine number of OpenCL platforms (clGetPlatformIDs)"},
      {"no platform", {CL_SUCCESS, CL_SUCCESS, {}, ""}, false, 0, 0, nullptr,
       "Failed to determine number of OpenCL platforms (clGetPlatformIDs)"},
      {"platforms cannot be listed", {CL_SUCCESS, CL_OUT_OF_HOST_MEMORY, {{1, 0}}, ""}, false, 0, 0, nullptr,
       "Failed to retrieve OpenCL platform identifiers (clGetPlatformIDs)"},
      {"a platform that cannot count ends the list: before it",
       {CL_SUCCESS, CL_SUCCESS, {{2, 0}, {1, 0, CL_OUT_OF_RESOURCES}, {1, 0}}, ""}, true, 2, 1, DeviceId(0, 1), ""},
      {"a platform that cannot count ends the list: past it",
       {CL_SUCCESS, CL_SUCCESS, {{2, 0}, {1, 0, CL_OUT_OF_RESOURCES}, {1, 0}}, ""}, true, 2, 2, nullptr,
       "Failed to determine number of devices for platform (clGetDeviceIDs)"},
      {"a platform whose devices cannot be listed",
       {CL_SUCCESS, CL_SUCCESS, {{2, 0, CL_SUCCESS, CL_OUT_OF_RESOURCES}}, ""}, true, 2, 0, nullptr,
       "Failed to retrieve device identifiers for platform (clGetDeviceIDs)"},
  };
  for (const Case& c : cases) {
    g_machine = c.machine;
    // Starts at -1 so that the rows expecting 0 prove that a failing count writes the value.
    int count = -1;
    EXPECT_EQ(GetOpenCLDeviceCount(count, kFakeApi), c.countOk) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
    cl_device_id device = nullptr;
    std::string errorText;
    // A null device in the row means the lookup must fail; only then is the error text compared.
    EXPECT_EQ(GetOpenCLDeviceByIndex(c.index, device, errorText, kFakeApi), c.device != nullptr) << c.what;
    if (c.device != nullptr) {
      EXPECT_EQ(device, c.device) << c.what;
    } else {
      EXPECT_EQ(errorText, c.errorText) << c.what;
    }
  }
}

TEST(OpenCLDevices, InfoTextsOfADevice) {
  // The 300-character name goes to device 0 of platform 0 only; index 2 keeps its generated name.
  g_machine = {CL_SUCCESS, CL_SUCCESS, {{2, 0}, {1, 0}}, std::string(300, 'n')};
  OpenCLDeviceTexts texts;
  ASSERT_TRUE(GetOpenCLDeviceInfo(2, texts, kFakeApi));
  EXPECT_EQ(texts.vendor, "vendor 1");
  EXPECT_EQ(texts.name, "device 200");
  EXPECT_EQ(texts.version, "OpenCL 1.2 platform 1");
  EXPECT_EQ(texts.globalMem, "3072 MB");
  EXPECT_EQ(texts.localMem, "48 KB");
  EXPECT_EQ(texts.addressBits, "64");

  ASSERT_TRUE(GetOpenCLDeviceInfo(0, texts, kFakeApi));
  // CopyText needs room for 301 bytes, so the full name has to be fetched before it is cut to 255
  // characters.
  EXPECT_EQ(texts.name, std::string(255, 'n'));

  // texts still holds device 0's values here, so the empty fields below show that a failed call
  // clears them.
  EXPECT_FALSE(GetOpenCLDeviceInfo(3, texts, kFakeApi));
  EXPECT_TRUE(texts.vendor.empty() && texts.name.empty() && texts.version.empty() && texts.globalMem.empty() &&
              texts.localMem.empty() && texts.addressBits.empty());
}

// On the real runtime the list agrees with the platform probe: graphics devices when there are
// any, every device otherwise (a processor runtime such as PoCL then stands in).
TEST(OpenCLDevices, RealRuntimeAgreesWithTheProbe) {
  const auto probed = platform::ListOpenCLDevices();
  ASSERT_FALSE(probed.empty()) << "no OpenCL runtime: ./dev deps installs the PoCL runtime";
  std::vector<platform::OpenCLDeviceInfo> expected;
  for (const auto& d : probed) {
    if (d.isGpu) expected.push_back(d);
  }
  if (expected.empty()) expected = probed;

  int count = 0;
  ASSERT_TRUE(GetOpenCLDeviceCount(count));
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  for (int i = 0; i < count; ++i) {
    OpenCLDeviceTexts texts;
    ASSERT_TRUE(GetOpenCLDeviceInfo(i, texts)) << i;
    // Names are compared index by index, so both lists must have the same order, not just the same
    // devices.
    EXPECT_EQ(texts.name, expected[static_cast<size_t>(i)].deviceName) << i;
    // The shift by 20 bits divides by 1024 * 1024 and rounds down.
    EXPECT_EQ(texts.globalMem, std::to_string(expected[static_cast<size_t>(i)].globalMemBytes >> 20) + " MB") << i;
    cl_device_id device = nullptr;
    std::string errorText;
    EXPECT_TRUE(GetOpenCLDeviceByIndex(i, device, errorText)) << errorText;
    EXPECT_NE(device, nullptr);
  }
  cl_device_id device = nullptr;
  std::string errorText;
  // count is the first index past the end, since valid ones run from 0 to count - 1.
  EXPECT_FALSE(GetOpenCLDeviceByIndex(count, device, errorText));
  EXPECT_EQ(errorText, "Device index exceeds number of devices");
}

}  // namespace
