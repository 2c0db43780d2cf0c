// Creating and reading the cluster key file.
#include "cluster/cluster_key.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "core/app_data_paths.h"

namespace {

// Combined with the process id it gives each attempt its own temporary name, even when two threads
// of one process create a key at once.
std::atomic<unsigned> g_keyTempCounter{0};

std::string ErrnoText(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Fills key from the file or returns false; after a failed read key may hold part of the bytes, so
// callers must not use it.
bool ReadKeyFile(const std::string& path, ClusterKey& key, std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error && errno == ENOENT) {
      *error = "There is no cluster key on this machine yet: start a worker node first. The node creates " + path +
               "; another machine commands it with a copy of that file in its own application-data folder.";
    } else if (error) {
      *error = ErrnoText("cannot open " + path, errno);
    }
    return false;
  }
  struct stat info {};
  size_t done = 0;
  // Type and size are checked before any byte is read, so a shorter or longer file is refused, not
  // cut to 32 bytes.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(key.size());
  while (ok && done < key.size()) {
    const ssize_t count = read(fd, key.data() + done, key.size() - done);
    if (count < 0 && errno == EINTR) continue;
    // A count of 0 means the file ended early, for instance because it was truncated after fstat,
    // and counts as a failure.
    ok = count > 0;
    if (ok) done += static_cast<size_t>(count);
  }
  close(fd);
  if (!ok && error) *error = path + " is not a key of " + std::to_string(key.size()) + " bytes";
  return ok;
}

// write may accept only part of the buffer: if 20 of 32 bytes go out, the next round writes the
// remaining 12 from offset 20.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t count = write(fd, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<size_t>(count);
  }
  return true;
}

// Writes fresh random bytes to a private temporary file and links it under the final name; a key
// some other process published meanwhile is kept (link never replaces).
bool CreateKeyFile(const std::string& path, std::string* error) {
  ClusterKey fresh;
  if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1) {
    if (error) *error = "no random bytes for a cluster key";
    return false;
  }
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(g_keyTempCounter++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Only a name that is already taken is worth another attempt; other errors would come back
    // with the next name too.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (error) *error = ErrnoText("cannot create " + temp, errno);
    return false;
  }
  // The bytes are flushed before the link below, so the final name does not appear ahead of its
  // contents.
  const bool written = WriteAll(fd, fresh.data(), fresh.size()) && fsync(fd) == 0;
  // Saved at once, because close, link and unlink can overwrite errno.
  const int writeError = errno;
  close(fd);
  const bool linked = written && (link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
  const int linkError = errno;
  // Removes only the temporary name; after a successful link the data lives on under path.
  unlink(temp.c_str());
  if (!linked && error) *error = ErrnoText("cannot write " + path, written ? linkError : writeError);
  return linked;
}

}  // namespace

std::string ClusterKeyPath() { return GetAppDataDir() + "/cluster_key.dat"; }

bool ReadClusterKey(ClusterKey& key, std::string* error) { return ReadKeyFile(ClusterKeyPath(), key, error); }

bool LoadOrCreateClusterKey(ClusterKey& key, std::string* error) {
  const std::string path = ClusterKeyPath();
  if (access(path.c_str(), F_OK) != 0 && !CreateKeyFile(path, error)) return false;
  // The key is read back from the file even after creating one, since another process may have
  // published its own first and that one counts.
  return ReadKeyFile(path, key, error);
}
