// The repository list file, the built-in repositories and the object files of a repository.
#include "orbits/object_repositories.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace fs = std::filesystem;

// Stores the repository list as a count followed by fixed-size records, and derives the folders
// and file names that go with it. Records built here pass through MakeRepositoryRecord, while
// those read from the file are terminated again after the copy. A read replaces the caller's list
// only at its very end, so a caller can fill in defaults first and keep them when the read fails.
std::string RepositoryFolder(const std::string& name) { return GetAppDataDir() + "/repo_" + name; }

bool MakeRepositoryRecord(const std::string& name, const std::string& path, REPOSITORY_RECORD* record) {
  // Equality is refused too, leaving room for the terminator: at most 255 bytes of name and 4095
  // of path.
  if (name.size() >= sizeof record->name || path.size() >= sizeof record->path) return false;
  std::memset(record, 0, sizeof *record);
  std::memcpy(record->name, name.data(), name.size());
  std::memcpy(record->path, path.data(), path.size());
  return true;
}

std::vector<REPOSITORY_RECORD> DefaultRepositories() {
  std::vector<REPOSITORY_RECORD> list;
  for (const char* name : {kRepoNeocpName, kRepoRecentlyConfirmedName, "archived", "recent", "interesting"}) {
    REPOSITORY_RECORD record;
    // A built-in entry whose folder path is too long is left out.
    if (MakeRepositoryRecord(name, RepositoryFolder(name), &record)) list.push_back(record);
  }
  return list;
}

std::string RepositoriesConfPath() { return GetAppDataDir() + "/" + kRepositoriesConfFileName; }

bool ReadRepositoriesConf(std::vector<REPOSITORY_RECORD>& list) {
  // The count first, then exactly the records it names, so that a large count costs nothing.
  const std::string path = RepositoriesConfPath();
  uint32_t version = 0;
  std::vector<uint8_t> body;
  int32_t count = 0;
  if (!ReadSettingsBlob(path, sizeof count, version, body)) return false;
  if (version != kRepositoriesConfVersion || body.size() < sizeof count) return false;
  std::memcpy(&count, body.data(), sizeof count);
  // Checked before the size is computed, which limits the second read to about 218 MB.
  if (count > kMaxRepositoryRecords) return false;
  // A negative count would turn into a huge size_t; it is taken as an empty list.
  const size_t records = count > 0 ? static_cast<size_t>(count) : 0;
  // Two records need 4 + 2 * 4352 = 8708 bytes.
  const size_t wanted = sizeof count + records * sizeof(REPOSITORY_RECORD);
  if (!ReadSettingsBlob(path, wanted, version, body) || body.size() < wanted) return false;
  std::vector<REPOSITORY_RECORD> read(records);
  for (size_t i = 0; i < records; ++i) {
    std::memcpy(&read[i], body.data() + sizeof count + i * sizeof(REPOSITORY_RECORD), sizeof(REPOSITORY_RECORD));
    read[i].name[sizeof read[i].name - 1] = '\0';
    read[i].path[sizeof read[i].path - 1] = '\0';
  }
  list = std::move(read);
  return true;
}

bool WriteRepositoriesConf(const std::vector<REPOSITORY_RECORD>& list) {
  std::vector<uint8_t> body(sizeof(int32_t) + list.size() * sizeof(REPOSITORY_RECORD));
  const auto count = static_cast<int32_t>(list.size());
  std::memcpy(body.data(), &count, sizeof count);
  // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
  if (!list.empty()) std::memcpy(body.data() + sizeof count, list.data(), list.size() * sizeof(REPOSITORY_RECORD));
  return WriteSettingsBlob(RepositoriesConfPath(), kRepositoriesConfVersion, body.data(), body.size());
}

bool IsRepositoryObjectPath(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".txt";
}

int CountRepositoryObjects(const std::string& folder) {
  std::error_code ec;
  int count = 0;
  // The error-code forms do not throw: a missing folder ends the loop at once with 0, and a
  // failure midway returns the count so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that one entry of unreadable type is skipped without ending the
    // loop.
    std::error_code typeError;
    if (IsRepositoryObjectPath(it->path().string()) && it->is_regular_file(typeError)) ++count;
  }
  return count;
}

std::string RepositoryFileName(const std::string& designation) {
  const auto first = designation.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = designation.find_last_not_of(" \t\r\n");
  std::string name = designation.substr(first, last - first + 1);
  // Must precede the replacement, which turns dots into "_" and would hide this case.
  if (name.find_first_not_of('.') == std::string::npos) return "";
  // "C/2023 A3" becomes "C_2023 A3.txt". Bytes from 0x80 up are replaced one by one, so a two-byte
  // UTF-8 letter gives two underscores.
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool kept = (u < 0x80 && std::isalnum(u)) || c == ' ' || c == '(' || c == ')' || c == '_' || c == '-';
    if (!kept) c = '_';
  }
  return name + ".txt";
}
