// Unpacking a downloaded plug-in package (a zip archive) into the plug-in folder. A package
// installs only its own folder: every entry lies under that folder's name, nothing is written
// elsewhere, no symbolic link is made, no file gets an execute bit, and the installed folder is
// replaced only once every file of the package was written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The path of a package entry below the package's top folder ("scripts/main.lua" for
// "pf/scripts/main.lua"), "/" and "\" both taken as separators; empty for a folder entry naming the
// top folder itself. No value when the entry may not be installed: an absolute name, an empty,
// "." or ".." component, a first component other than topFolder, or a file entry that is the top
// folder itself.
std::optional<std::string> PackageEntryPath(std::string_view name, std::string_view topFolder, bool isFolder);

// The most a package may hold: entries of any kind, and bytes once unpacked. A plug-in is scripts, a
// page and a few pictures; a package past either is refused whole (a small archive can unpack to
// hundreds of megabytes or tens of thousands of files).
constexpr int64_t kMaxPackageEntries = 2000;
constexpr int64_t kMaxPackageUnpackedBytes = 64LL << 20;

// Unpacks the zip archive into destination/topFolder. The entries are written into a hidden
// temporary folder beside it, which replaces the installed folder only when all were written; a
// refused or failing entry adds the status line "Failed to extract [%s]" (the entry's place in the
// destination) and leaves the destination as it was. Files are written with mode 0644, folders
// with 0755. False when the archive cannot be read, holds more than the limits above (said in the
// status log) or any entry was refused or failed.
bool ExtractZip(const std::string& zipPath, const std::string& destination, const std::string& topFolder);
