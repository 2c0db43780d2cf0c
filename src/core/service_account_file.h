// The account file of an outside service: a user-name line and a password line in a file of the
// application-data folder that only the user may read (mode 0600). Secrets never go into settings
// records or the log.
#pragma once

#include <string>

struct SERVICE_ACCOUNT {
  std::string username;
  std::string password;
};

// Reads the file. False with `error` set when it is missing ("No account for the <label>"),
// readable by others than its owner, or malformed (no user name).
bool ReadServiceAccountFile(const std::string& path, const std::string& label, SERVICE_ACCOUNT* account,
                            std::string* error);
// Writes the file with mode 0600 through a temporary file and a rename. Names or passwords with a
// line break, and an empty name, are refused.
bool WriteServiceAccountFile(const std::string& path, const SERVICE_ACCOUNT& account, std::string* error);
// What a settings window's account fields do to the file: an empty user name leaves the file as it
// is; an empty password keeps the stored one (the window never shows it). False with `error` set
// when there is no password to keep or the file cannot be written.
bool UpdateServiceAccountFile(const std::string& path, const std::string& label, const std::string& username,
                              const std::string& password, std::string* error);
