// Where the remote solve service is and the user's account with it: the host is a setting (the
// environment can point it elsewhere, as tests do with a loopback host); user name and password
// live in a file of the application-data folder that only the user may read (mode 0600), never in
// a settings record or a log.
#pragma once

#include <string>

struct PlateSolveEnv;

constexpr const char* kSolveHostVariable = "NORVEX_SOLVE_HOST";
constexpr const char* kSolveBuiltInHost = "solve.norvex.example";
constexpr const char* kSolveAccountFile = "solve_service_account";

struct SOLVE_ACCOUNT {
  std::string username;
  std::string password;
};

// $NORVEX_SOLVE_HOST, else the built-in host; always reached over https.
std::string SolveServiceHost();
// Reads <app data>/solve_service_account (user name line, password line). False with `error` set
// when the file is missing, unreadable, readable by others than its owner, or malformed.
bool ReadSolveAccount(SOLVE_ACCOUNT* account, std::string* error);
// Writes the file with mode 0600 through a temporary file and a rename. Names or passwords with
// a line break are refused.
bool WriteSolveAccount(const SOLVE_ACCOUNT& account, std::string* error);

// Fills what the environment leaves empty: the host setting, the account (when its file can be
// read), the work folder <app data>/ops/p<pid> and the processor count.
// The plate-solve window's account fields into the file (UpdateServiceAccountFile).
bool UpdateSolveAccount(const std::string& username, const std::string& password, std::string* error);

void FillSolveServiceDefaults(PlateSolveEnv* env);
