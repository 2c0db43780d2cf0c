// The solve service's host setting and the account file.
#include "astrometry/solve_service_account.h"

#include "astrometry/plate_solve_env.h"
#include "core/app_data_paths.h"
#include "core/service_account_file.h"
#include "core/service_hosts.h"
#include "platform/machine.h"

namespace {

std::string AccountPath() { return GetAppDataDir() + "/" + kSolveAccountFile; }

}  // namespace

std::string SolveServiceHost() { return ServiceHost(kSolveHostVariable, kSolveBuiltInHost); }

bool ReadSolveAccount(SOLVE_ACCOUNT* account, std::string* error) {
  SERVICE_ACCOUNT read;
  if (!ReadServiceAccountFile(AccountPath(), "solve service", &read, error)) return false;
  account->username = std::move(read.username);
  account->password = std::move(read.password);
  return true;
}

bool WriteSolveAccount(const SOLVE_ACCOUNT& account, std::string* error) {
  return WriteServiceAccountFile(AccountPath(), SERVICE_ACCOUNT{account.username, account.password}, error);
}

bool UpdateSolveAccount(const std::string& username, const std::string& password, std::string* error) {
  return UpdateServiceAccountFile(AccountPath(), "solve service", username, password, error);
}

void FillSolveServiceDefaults(PlateSolveEnv* env) {
  if (env->host.empty()) env->host = SolveServiceHost();
  if (env->username.empty()) {
    SOLVE_ACCOUNT account;
    std::string error;
    if (ReadSolveAccount(&account, &error)) {
      env->username = account.username;
      env->password = account.password;
    }
  }
  if (env->workFolder.empty()) env->workFolder = GetAppDataDir() + "/ops/p" + std::to_string(platform::ProcessId());
  if (env->processorCount <= 0) env->processorCount = platform::ProcessorCount();
}
