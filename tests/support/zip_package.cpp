// Zip packages for the plug-in tests, written by Python's zipfile.
#include "support/zip_package.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "support/python_reference.h"
#include "support/test_paths.h"

namespace testsupport {

// Leaves the packing to a Python script: the entries go into a JSON list in a temporary folder,
// and the script gets the package path and the list path as arguments. ZipPackageBytes takes the
// same route into a temporary folder of its own and reads the finished package back.
void WriteZipPackage(const std::filesystem::path& path, const std::vector<ZipPackageEntry>& entries) {
  nlohmann::json list = nlohmann::json::array();
  for (const ZipPackageEntry& e : entries) {
    const char* kind = e.kind == ZipPackageEntry::Kind::kFolder ? "dir"
                       : e.kind == ZipPackageEntry::Kind::kLink ? "link"
                                                                 : "file";
    list.push_back({{"name", e.name}, {"data", e.data}, {"mode", e.mode}, {"kind", kind}});
  }
  TempDir dir;
  const std::filesystem::path listPath = dir / "entries.json";
  // The stream is a temporary object, so it is flushed and closed at the end of this statement,
  // before the script opens the list.
  std::ofstream(listPath) << list.dump();
  const platform::ChildResult r =
      RunPythonScript(FixtureDir() / "plugin" / "make_package.py", {path.string(), listPath.string()});
  if (!r.Succeeded()) throw std::runtime_error("make_package.py failed: " + r.err + r.error);
}

std::string ZipPackageBytes(const std::vector<ZipPackageEntry>& entries) {
  TempDir dir;
  const std::filesystem::path path = dir / "package.zip";
  WriteZipPackage(path, entries);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace testsupport
