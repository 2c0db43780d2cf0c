// Unpacking a downloaded plug-in package.
#include "plugin/plugin_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/status_log.h"

namespace fs = std::filesystem;

namespace {

struct ZipArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchivePtr = std::unique_ptr<zip_t, ZipArchiveCloser>;

struct ZipEntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipEntryPtr = std::unique_ptr<zip_file_t, ZipEntryCloser>;

// A file descriptor that closes itself.
class PackageFd {
 public:
  explicit PackageFd(int fd) : fd_(fd) {}
  ~PackageFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  PackageFd(const PackageFd&) = delete;
  PackageFd& operator=(const PackageFd&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close reported an error (a write that did not reach the disk).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// One entry that will be written: its index in the archive and its path below the top folder.
struct PackageFileEntry {
  zip_uint64_t index;
  std::string relative;
};

constexpr mode_t kPackageFileMode = 0644;
constexpr mode_t kPackageFolderMode = 0755;

void ReportFailedEntry(const std::string& outputPath) {
  AddStatus(("Failed to extract [" + outputPath + "]").c_str(), false);
}

// Whether the archive marks the entry as a symbolic link (Unix mode in the external attributes).
bool IsSymbolicLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Creates every folder of `relative`'s folder part below root (root exists); mode 0755. A part that
// exists must be a folder; nothing is followed through a link (none is ever made below root).
bool CreatePackageFolders(const std::string& root, const std::string& relative) {
  size_t slash = relative.find('/');
  while (slash != std::string::npos) {
    const std::string folder = root + "/" + relative.substr(0, slash);
    if (::mkdir(folder.c_str(), kPackageFolderMode) != 0) {
      struct stat st {};
      if (errno != EEXIST || ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
    slash = relative.find('/', slash + 1);
  }
  return true;
}

// Writes the entry's bytes to a new file at path, mode 0644 whatever the archive says. budget holds
// the bytes the package may still unpack; an entry that would pass it fails (its declared size may
// lie, so the bytes are counted as they come).
bool WritePackageFile(zip_t* archive, zip_uint64_t index, const std::string& path, int64_t& budget) {
  ZipEntryPtr entry(zip_fopen_index(archive, index, 0));
  if (!entry) return false;
  PackageFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kPackageFileMode));
  if (out.get() < 0) return false;
  if (::fchmod(out.get(), kPackageFileMode) != 0) return false;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (got < 0) return false;  // a damaged entry (its checksum included) fails here
    if (got == 0) break;
    budget -= got;
    if (budget < 0) {
      AddStatus(("The package unpacks to more than " + std::to_string(kMaxPackageUnpackedBytes >> 20) + " MB").c_str(),
                false);
      return false;
    }
    const char* at = buffer.data();
    size_t left = static_cast<size_t>(got);
    while (left > 0) {
      const ssize_t written = ::write(out.get(), at, left);
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      at += written;
      left -= static_cast<size_t>(written);
    }
  }
  return out.Close();
}

// Puts the staged folder in place of target: swapped in one step when target exists (its old
// contents then sit at staged, which is removed), else renamed.
bool ReplaceWithStagedFolder(const std::string& staged, const std::string& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return std::rename(staged.c_str(), target.c_str()) == 0;
  if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
    // A file system without the exchange: the old folder steps aside first and comes back on failure.
    const std::string aside = staged + ".old";
    if (std::rename(target.c_str(), aside.c_str()) != 0) return false;
    if (std::rename(staged.c_str(), target.c_str()) != 0) {
      std::rename(aside.c_str(), target.c_str());
      return false;
    }
    std::error_code ec;
    fs::remove_all(aside, ec);
    return true;
  }
  std::error_code ec;
  fs::remove_all(staged, ec);  // the previous version; remove_all follows no link
  return true;
}

// Writes every file entry below a new hidden folder beside destination/topFolder and then puts it
// in place. On failure the temporary folder is removed and the failing entry reported.
bool InstallPackageFiles(zip_t* archive, const std::vector<PackageFileEntry>& files, const std::string& destination,
                         const std::string& topFolder) {
  const std::string target = destination + "/" + topFolder;
  std::string pattern = destination + "/." + topFolder + ".installing-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    ReportFailedEntry(target);
    return false;
  }
  const std::string staged = pattern;
  int64_t budget = kMaxPackageUnpackedBytes;
  auto discard = [&staged] {
    std::error_code ec;
    fs::remove_all(staged, ec);
  };
  for (const PackageFileEntry& file : files) {
    const std::string path = staged + "/" + file.relative;
    if (!CreatePackageFolders(staged, file.relative) || !WritePackageFile(archive, file.index, path, budget)) {
      discard();
      ReportFailedEntry(target + "/" + file.relative);
      return false;
    }
  }
  if (::chmod(staged.c_str(), kPackageFolderMode) != 0 || !ReplaceWithStagedFolder(staged, target)) {
    discard();
    ReportFailedEntry(target);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> PackageEntryPath(std::string_view name, std::string_view topFolder, bool isFolder) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || path.front() == '/') return std::nullopt;
  if (isFolder && path.back() == '/') path.pop_back();
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    parts.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.front() != topFolder) return std::nullopt;
  if (parts.size() == 1 && !isFolder) return std::nullopt;
  std::string relative;
  for (size_t i = 1; i < parts.size(); ++i) relative += (i > 1 ? "/" : "") + parts[i];
  return relative;
}

bool ExtractZip(const std::string& zipPath, const std::string& destination, const std::string& topFolder) {
  int error = 0;
  ZipArchivePtr archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &error));
  if (!archive) return false;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count > kMaxPackageEntries) {
    AddStatus(("The package holds " + std::to_string(count) + " entries, more than " +
               std::to_string(kMaxPackageEntries))
                  .c_str(),
              false);
    ReportFailedEntry(destination + "/" + topFolder);
    return false;
  }
  std::vector<PackageFileEntry> files;
  uint64_t declared = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), index, 0, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0) continue;
    const std::string name = st.name;
    const bool isFolder = !name.empty() && (name.back() == '/' || name.back() == '\\');
    const std::optional<std::string> relative = PackageEntryPath(name, topFolder, isFolder);
    if (!relative || IsSymbolicLinkEntry(archive.get(), index)) {
      ReportFailedEntry(destination + "/" + name);
      return false;
    }
    if (!isFolder) files.push_back({index, *relative});
    // The sizes the archive declares refuse a large package before anything is written.
    if ((st.valid & ZIP_STAT_SIZE) != 0) declared += st.size;
  }
  if (declared > static_cast<uint64_t>(kMaxPackageUnpackedBytes)) {
    AddStatus(("The package unpacks to more than " + std::to_string(kMaxPackageUnpackedBytes >> 20) + " MB").c_str(),
              false);
    ReportFailedEntry(destination + "/" + topFolder);
    return false;
  }
  return InstallPackageFiles(archive.get(), files, destination, topFolder);
}
