// Reading and writing the owner-only account file of an outside service.
#include "core/service_account_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

bool WriteAllToAccountFd(int fd, const std::string& bytes) {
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

bool ReadServiceAccountFile(const std::string& path, const std::string& label, SERVICE_ACCOUNT* account,
                            std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    *error = "No account for the " + label;
    return false;
  }
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    *error = "The " + label + "'s account file may be read by others; set its mode to 600";
    return false;
  }
  std::ifstream in(path);
  SERVICE_ACCOUNT read;
  if (!in || !std::getline(in, read.username) || !std::getline(in, read.password) || read.username.empty()) {
    *error = "The " + label + "'s account file is unreadable";
    return false;
  }
  *account = std::move(read);
  return true;
}

bool WriteServiceAccountFile(const std::string& path, const SERVICE_ACCOUNT& account, std::string* error) {
  if (account.username.find_first_of("\r\n") != std::string::npos ||
      account.password.find_first_of("\r\n") != std::string::npos || account.username.empty()) {
    *error = "User name and password must be one line each";
    return false;
  }
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = std::string("Cannot write the account file: ") + std::strerror(errno);
    return false;
  }
  const bool ok = ::fchmod(fd, 0600) == 0 &&
                  WriteAllToAccountFd(fd, account.username + "\n" + account.password + "\n") && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    *error = "Cannot write the account file";
    return false;
  }
  return true;
}

bool UpdateServiceAccountFile(const std::string& path, const std::string& label, const std::string& username,
                              const std::string& password, std::string* error) {
  if (username.empty()) return true;
  SERVICE_ACCOUNT account{username, password};
  if (account.password.empty()) {
    SERVICE_ACCOUNT stored;
    std::string unused;
    if (!ReadServiceAccountFile(path, label, &stored, &unused) || stored.password.empty()) {
      *error = "Please enter the " + label + "'s password";
      return false;
    }
    account.password = stored.password;
  }
  return WriteServiceAccountFile(path, account, error);
}
