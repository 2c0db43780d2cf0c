// Zip packages for the plug-in tests, written by Python's zipfile (an independent writer) from a
// list of entries with their Unix types and modes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ZipPackageEntry {
  enum class Kind { kFile, kFolder, kLink };
  std::string name;
  std::string data;  // a file's bytes (UTF-8 text) or a link's target
  uint32_t mode = 0644;
  Kind kind = Kind::kFile;
};

// Writes the package at `path`; throws with Python's error output when that fails.
void WriteZipPackage(const std::filesystem::path& path, const std::vector<ZipPackageEntry>& entries);
// The package's bytes, written through a temporary file.
std::string ZipPackageBytes(const std::vector<ZipPackageEntry>& entries);

}  // namespace testsupport
