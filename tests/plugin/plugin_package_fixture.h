// Plug-in packages and folder snapshots for the package and download tests.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plugin/plugin_test_folders.h"
#include "support/file_bytes.h"
#include "support/zip_package.h"

namespace plugintest {

using testsupport::ZipPackageEntry;

// Every entry below root by its relative path: "dir 0755", "file 0644 <bytes>" or "link <target>".
inline std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), root).string();
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    if (S_ISLNK(st.st_mode)) {
      out[rel] = "link " + fs::read_symlink(it->path()).string();
    } else if (S_ISDIR(st.st_mode)) {
      out[rel] = std::string("dir ") + mode;
    } else {
      out[rel] = std::string("file ") + mode + " " + testsupport::ReadBinaryFile(it->path());
    }
  }
  return out;
}

// A package of the plug-in folder `top`: its manifest of that version and one component whose
// main.lua is `script`, every entry stored with mode 0755.
inline std::vector<ZipPackageEntry> GoodPackage(const std::string& top, const std::string& name,
                                                const std::string& version, const std::string& script) {
  std::string manifest = Manifest(name, 4242);
  manifest.replace(manifest.find("1.0"), 3, version);
  ComponentSpec component{.folder = "run", .label = name + " run", .script = ""};
  return {
      {.name = top + "/", .data = "", .mode = 0755, .kind = ZipPackageEntry::Kind::kFolder},
      {.name = top + "/manifest.txt", .data = manifest, .mode = 0755},
      {.name = top + "/run/component.txt", .data = ComponentText(component), .mode = 0755},
      {.name = top + "/run/scripts/main.lua", .data = script, .mode = 0755},
  };
}

}  // namespace plugintest
