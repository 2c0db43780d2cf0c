// Writing the scrambled build log.
#include "compute/opencl_build_log.h"

#include <cstdint>
#include <span>

#include "compute/kernel_scramble.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"

// Scrambles a copy, so the caller's text stays readable, and hands the bytes to the atomic writer.
// The path is looked up first; without one nothing is scrambled or written.
bool WriteOpenCLBuildLog(const std::string& text) {
  std::string path;
  if (!GetAppDataFilePath(kOpenCLBuildLogFileName, path)) return false;
  std::string scrambled = text;
  ScrambleBuffer(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size(), true);
  return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(scrambled.data()), scrambled.size()));
}
