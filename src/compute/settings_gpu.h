// The GPU settings record: back end (processor only, OpenCL or Metal), device index, whether the
// preprocessing runs may use the graphics processor, and the processor thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Back ends of SETTINGS_GPU::backend.
constexpr int32_t GPU_BACKEND_NONE = 0;  // processor kernels only
constexpr int32_t GPU_BACKEND_OPENCL = 1;
constexpr int32_t GPU_BACKEND_METAL = 2;

// The version word of "settings_gpu.dat".
constexpr uint32_t kGpuSettingsVersion = 0x20000;
constexpr const char* kGpuSettingsFileName = "settings_gpu.dat";

// Stored byte for byte after the version word; padding bytes are written as they are in memory.
// Flags are bytes (0 or 1) so that any byte read from a file is a valid value.
struct SETTINGS_GPU {
  uint8_t useGpuForPreprocessing;  // 0: calibrate/resize, align, debayer and drizzle use the processor
  int32_t backend;              // GPU_BACKEND_*
  int32_t deviceIndex;          // index into the device list of the chosen back end
  double reservedDoubles[4];    // stored and restored, not read
  uint8_t reservedFlags[4];     // stored and restored, not read
  int32_t cpuThreads;           // replaced at every start-up by the processor count
  int32_t reservedInts[3];      // stored and restored, not read
};
static_assert(sizeof(SETTINGS_GPU) == 72);
static_assert(offsetof(SETTINGS_GPU, useGpuForPreprocessing) == 0);
static_assert(offsetof(SETTINGS_GPU, backend) == 4);
static_assert(offsetof(SETTINGS_GPU, deviceIndex) == 8);
static_assert(offsetof(SETTINGS_GPU, reservedDoubles) == 16);
static_assert(offsetof(SETTINGS_GPU, reservedFlags) == 48);
static_assert(offsetof(SETTINGS_GPU, cpuThreads) == 52);
static_assert(offsetof(SETTINGS_GPU, reservedInts) == 56);

// All bytes zero, then the defaults: processor only, device 0, preprocessing on the processor,
// one thread.
void ResetGpuSettings(SETTINGS_GPU& settings);
// The defaults, then "settings_gpu.dat" of the application-data folder when its version word is
// kGpuSettingsVersion; false when the file is missing, short or of another version.
bool ReadGpuSettings(SETTINGS_GPU& settings);
// Writes the version word and the record; false when the file cannot be written.
bool WriteGpuSettings(const SETTINGS_GPU& settings);
