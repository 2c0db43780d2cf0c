// The photometry repository on disk.
#include "lightcurve/photo_repo_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/format_text.h"
#include "lightcurve/pho_file.h"

namespace {

// Lists, numbers and renames entry files, judging each by its header and file name.
// ReadPhotoRepoHeader is the gate: a file it refuses is neither listed, counted nor rewritten.
// ListPhotoRepoEntries sorts what passes, and NextPhotoRepoNumber relies on that order. The header
// is read as a little-endian version word, a little-endian set count at offset 4 and the name
// field at offset 8.
int32_t ReadLe32(const uint8_t* bytes) {
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                              static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

bool IsAcceptedPhoVersion(int32_t version) { return version >= kPhoVersionOldest && version <= kPhoVersionCurrent; }

// The leading digits of the file name without folder and last extension; 0 without any.
int32_t FileNumber(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  int64_t value = 0;
  // Reading stops at the first non-digit: "305.pho" and "305 copy.pho" both give 305, "a305.pho"
  // gives 0.
  for (char c : stem) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    // Checked after each digit, so a long run of digits cannot overflow the 64-bit value;
    // 2147483648 already gives 0, which the caller refuses as below 300.
    if (value > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<PHOTO_REPO> ReadPhotoRepoHeader(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  uint8_t header[8 + kPhoNameSize];
  const size_t got = std::fread(header, 1, sizeof(header), file);
  std::fclose(file);
  if (got < 4 || !IsAcceptedPhoVersion(ReadLe32(header))) return std::nullopt;
  const int32_t number = FileNumber(path);
  if (number < kPhotoRepoFirstNumber) return std::nullopt;
  // The unsigned cast turns a negative count into a huge one, so a single comparison refuses both
  // negative and too large counts.
  if (got < 8 || static_cast<uint32_t>(ReadLe32(header + 4)) >= kPhoMaxSets) return std::nullopt;
  if (got < sizeof(header)) return std::nullopt;
  PHOTO_REPO entry;
  // The last byte is not copied and entry.name starts zeroed, so the text ends in a NUL even when
  // the file's field is full.
  std::memcpy(entry.name, header + 8, sizeof(entry.name) - 1);
  entry.ident = number;
  entry.numSets = ReadLe32(header + 4);
  return entry;
}

std::vector<PHOTO_REPO> ListPhotoRepoEntries(const std::string& folder) {
  std::vector<PHOTO_REPO> entries;
  std::error_code error;
  // With the error argument a missing folder gives an empty loop, hence an empty list, instead of
  // an exception.
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    std::error_code kindError;
    if (item.is_directory(kindError)) continue;
    const std::string path = FormatText("%s/%s", folder.c_str(), item.path().filename().string().c_str());
    if (std::optional<PHOTO_REPO> entry = ReadPhotoRepoHeader(path)) entries.push_back(*entry);
  }
  // Directory order is unspecified; sorting fixes the table order and puts the largest number at
  // the back.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PHOTO_REPO& a, const PHOTO_REPO& b) { return a.ident < b.ident; });
  return entries;
}

std::vector<std::string> ListPhotoRepoFolders(const std::string& mainFolder) {
  std::vector<std::string> folders{kPhotoRepoMainName};
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(mainFolder, error)) {
    std::error_code kindError;
    if (item.is_directory(kindError)) folders.push_back(item.path().filename().string());
  }
  return folders;
}

int32_t NextPhotoRepoNumber(const std::string& folder) {
  const std::vector<PHOTO_REPO> entries = ListPhotoRepoEntries(folder);
  // Gaps are not refilled: with 300 and 304 present the result is 305.
  return entries.empty() ? kPhotoRepoFirstNumber : entries.back().ident + 1;
}

bool IsPhotoRepoMainName(const std::string& folder) { return folder.empty() || folder[0] == '<'; }

// An empty name passes this test; AddFolder refuses it beforehand.
bool IsValidPhotoRepoFolderName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
  });
}

bool PhotoRepoNamesEqual(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool RewritePhotoRepoName(const std::string& path, const std::string& name) {
  if (!ReadPhotoRepoHeader(path)) return false;
  // Opens for update in place; a mode that truncates would lose the sets behind the header.
  FILE* file = std::fopen(path.c_str(), "r+b");
  if (file == nullptr) return false;
  char bytes[kPhoNameSize] = {};
  std::memcpy(bytes, name.data(), std::min(name.size(), kPhoNameSize - 1));
  const bool written = std::fseek(file, 8, SEEK_SET) == 0 && std::fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
  // fclose flushes the buffered bytes, so its result counts too. It stands first so that the file
  // is closed even after a failed write.
  return std::fclose(file) == 0 && written;
}
