// The photometry repository on disk: the datasets are ".pho" files named "<n>.pho" (n from 300)
// in the repository's main folder or in one level of sub-folders; only their headers are read
// here, to list them, and a rename rewrites the header's name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The first entry number handed out.
constexpr int32_t kPhotoRepoFirstNumber = 300;
// The repository's folder in the application-data folder.
constexpr const char* kPhotoRepoFolder = "photometry_repository";
// How the main folder is shown in the folders table.
constexpr const char* kPhotoRepoMainName = "<main>";

// One listed entry.
struct PHOTO_REPO {
  char name[256] = {};    // the name stored in the file's header
  bool selected = false;  // the row is selected in the entries table
  int32_t ident = 0;      // the file number n
  int32_t numSets = 0;    // the set count of the header
  int32_t num = -1;       // 1-based table row; -1 until the row is made
};

// The entry of the file, or none when it is not a repository entry (does not open, version word
// outside 0x1FFFF..0x20002, file number below 300, set count of 1,000,000 or more).
std::optional<PHOTO_REPO> ReadPhotoRepoHeader(const std::string& path);
// The entries among the folder's files (directories are not entered), by number ascending.
std::vector<PHOTO_REPO> ListPhotoRepoEntries(const std::string& folder);
// "<main>", then every directory directly inside the main folder, in the order they are listed.
std::vector<std::string> ListPhotoRepoFolders(const std::string& mainFolder);
// 300 for a folder without entries, else one past the largest number.
int32_t NextPhotoRepoNumber(const std::string& folder);
// Whether a folder name stands for the main folder (empty or beginning with '<').
bool IsPhotoRepoMainName(const std::string& folder);
// Letters, digits, space, '_' and '-' only.
bool IsValidPhotoRepoFolderName(const std::string& name);
// Whether the two names are equal ignoring ASCII case.
bool PhotoRepoNamesEqual(const std::string& a, const std::string& b);
// Rewrites the 256 name bytes at offset 8 of an entry file (NUL-padded, at most 255 bytes of
// text); the rest of the file, its set count included, stays as it is. False when the file does
// not open for update or is not an entry.
bool RewritePhotoRepoName(const std::string& path, const std::string& name);
