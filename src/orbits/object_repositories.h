// Observation repositories: folders holding one observation file per object, the user's list of
// them in "repositories_conf.dat", the built-in list, object counting and object file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One entry of the repository list as stored: zero-terminated texts padded with zero bytes.
struct REPOSITORY_RECORD {
  char name[256];
  char path[4096];
};
static_assert(sizeof(REPOSITORY_RECORD) == 4352);
static_assert(offsetof(REPOSITORY_RECORD, path) == 256);

constexpr const char* kRepositoriesConfFileName = "repositories_conf.dat";
constexpr uint32_t kRepositoriesConfVersion = 0x1FFFF;
constexpr int32_t kMaxRepositoryRecords = 50000;
// The two repositories the confirmation-page downloads fill.
constexpr const char* kRepoNeocpName = "mpc_neocp_pccp";
constexpr const char* kRepoRecentlyConfirmedName = "mpc_recently_confirmed";

// The folder proposed for a repository of this name: the application-data folder, "/repo_", name.
std::string RepositoryFolder(const std::string& name);
// The five built-in repositories, in their fixed order.
std::vector<REPOSITORY_RECORD> DefaultRepositories();
// A record of name and folder; false when either does not fit its field.
bool MakeRepositoryRecord(const std::string& name, const std::string& path, REPOSITORY_RECORD* record);

std::string RepositoriesConfPath();
// Replaces `list` with the records of "repositories_conf.dat" when the file is accepted: version
// word 0x1FFFF and a count of at most 50000 records that the file holds whole (0 or below: empty).
// Otherwise `list` is left as it was and the result is false.
bool ReadRepositoriesConf(std::vector<REPOSITORY_RECORD>& list);
bool WriteRepositoriesConf(const std::vector<REPOSITORY_RECORD>& list);

// True for a path whose extension is "txt" in any case.
bool IsRepositoryObjectPath(const std::string& path);
// The number of regular files directly in `folder` with the extension "txt" in any case; 0 for a
// missing folder.
int CountRepositoryObjects(const std::string& folder);
// The file name under which an object's observations are filed: the trimmed designation with
// every character other than a letter, digit, blank, "(", ")", "_" or "-" replaced by "_", then
// ".txt". Empty for an empty or dots-only designation, which is not filed.
std::string RepositoryFileName(const std::string& designation);
