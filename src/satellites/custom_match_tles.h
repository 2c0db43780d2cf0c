// The observer's own TLEs marked for satellite matching, as a matching query sends them: the TLE
// store exports them through the small interface here, so the query does not depend on the store.
#pragma once

#include <string>

class CustomMatchTleStore {
 public:
  virtual ~CustomMatchTleStore() = default;
  // Writes every stored TLE marked for matching to the file at path, each followed by CR LF;
  // false when the file cannot be written. Runs on the query's worker thread.
  virtual bool WriteCustomMatchFile(const std::string& path) = 0;
};

// Registers the store that exports the marked TLEs (null: none); it must outlive the queries.
void SetCustomMatchTleStore(CustomMatchTleStore* store);

// *path := "tle_custom_match.txt" in the application-data folder. With write, the registered
// store's export is written there; without a store the file holds no lines. False when the file
// cannot be written.
bool WriteCustomMatchTLEs(std::string* path, bool write);
