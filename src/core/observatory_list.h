// The list of observatory profiles and its text file "list_observatories.txt" in the
// application-data folder: one tagged element per line, a block of elements per profile.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/observatory_info.h"

constexpr int kObservatoryListVersion = 131071;
constexpr const char* kObservatoryListFileName = "list_observatories.txt";
// At most this many profiles are read from a file; further blocks are ignored.
constexpr size_t kMaxObservatoryProfiles = 1000;

struct SETTINGS_OBSERVATORY {
  std::vector<std::unique_ptr<OBSERVATORY_INFO>> profiles;  // file order, table order
  int active_observatory = -1;                              // unique_id of the active profile
  int next_unique_id = kFirstObservatoryId;                 // identity of the next added profile
};

// Deletes every profile; no active profile, next identity kFirstObservatoryId.
void ClearObservatoryList(SETTINGS_OBSERVATORY& list);

// The path of the list file.
std::string ObservatoryListPath();
// Clears the list and reads the file into it; false, with the list empty, when the file cannot
// be read or is not of version kObservatoryListVersion.
bool LoadObservatoryList(SETTINGS_OBSERVATORY& list);
// Writes the file through a temporary file; false (the old file untouched) when that failed.
bool SaveObservatoryList(const SETTINGS_OBSERVATORY& list);

// The text of a list file, and its reading; ParseObservatoryList follows LoadObservatoryList.
std::string FormatObservatoryList(const SETTINGS_OBSERVATORY& list);
bool ParseObservatoryList(std::string_view text, SETTINGS_OBSERVATORY& list);
// Appends one "<observatory>" block.
void WriteObservatoryProfile(std::string& out, const OBSERVATORY_INFO& info);

// The first profile with this identity; null when there is none.
OBSERVATORY_INFO* FindObservatoryById(SETTINGS_OBSERVATORY& list, int id);
void ClearObservatoryMarks(SETTINGS_OBSERVATORY& list);
// Moves the profile one place up or down; the first moves up to the end and the last down to the
// front. A profile that is not in the list leaves the list unchanged.
void MoveObservatoryInList(SETTINGS_OBSERVATORY& list, const OBSERVATORY_INFO* profile, bool up);
// Appends a copy of info under the next identity, which then grows by one; the new profile does
// not become active. Null when no identity is left.
OBSERVATORY_INFO* AddObservatoryToList(SETTINGS_OBSERVATORY& list, const OBSERVATORY_INFO& info);
// Deletes the marked profiles. When the active one was among them, the nearest unmarked profile
// before the last deleted one becomes active, else the first that is left, else none.
void RemoveMarkedObservatories(SETTINGS_OBSERVATORY& list);
