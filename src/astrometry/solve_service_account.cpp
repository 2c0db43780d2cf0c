// The solve service's host setting and the account file.
#include "astrometry/solve_service_account.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "astrometry/plate_solve_env.h"
#include "core/app_data_paths.h"
#include "core/service_hosts.h"
#include "platform/machine.h"

namespace {

std::string AccountPath() { return GetAppDataDir() + "/" + kSolveAccountFile; }

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string SolveServiceHost() { return ServiceHost(kSolveHostVariable, kSolveBuiltInHost); }

bool ReadSolveAccount(SOLVE_ACCOUNT* account, std::string* error) {
  const std::string path = AccountPath();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    *error = "No account for the solve service";
    return false;
  }
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    *error = "The solve service's account file may be read by others; set its mode to 600";
    return false;
  }
  std::ifstream in(path);
  SOLVE_ACCOUNT read;
  if (!in || !std::getline(in, read.username) || !std::getline(in, read.password) || read.username.empty()) {
    *error = "The solve service's account file is unreadable";
    return false;
  }
  *account = std::move(read);
  return true;
}

bool WriteSolveAccount(const SOLVE_ACCOUNT& account, std::string* error) {
  if (account.username.find_first_of("\r\n") != std::string::npos ||
      account.password.find_first_of("\r\n") != std::string::npos || account.username.empty()) {
    *error = "User name and password must be one line each";
    return false;
  }
  const std::string path = AccountPath();
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = std::string("Cannot write the account file: ") + std::strerror(errno);
    return false;
  }
  const bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, account.username + "\n" + account.password + "\n") &&
                  ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    *error = "Cannot write the account file";
    return false;
  }
  return true;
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
