/*
 * Runs programs in two ways: with their input and output piped through this process until they
 * end, or detached, with only a process id kept. A piped run loops over moving data, checking for
 * the end, and testing the time limit and the cancel callback. A detached child is later polled,
 * ended or reaped by its id. Each started child has to be waited for once, and after that its id
 * must not be used, as the system may give it to another process.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// Owns both ends of a pipe. An end set to -1 is closed, so closing it twice does no harm and each
// early return frees whatever was opened.
struct Pipe {
  int fd[2] = {-1, -1};
  // Close-on-exec keeps the parent's ends out of the child. If the child held the write end of its
  // own input, it would never see the end of that input.
  bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
  void CloseRead() { CloseOne(0); }
  void CloseWrite() { CloseOne(1); }
  void CloseOne(int i) {
    if (fd[i] >= 0) close(fd[i]);
    fd[i] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
};

// The pointers borrow the text of args, which must outlive the result and stay unchanged. The null
// at the end is what the spawn call needs to find the end of the list.
std::vector<char*> MakeArgv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The caller's environment with the "NAME=value" entries of extra replacing or adding to it.
std::vector<std::string> MakeEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    // Only the text before "=" is compared, so an extra "LANG=C" drops an inherited "LANG=de" and
    // is itself added after the loop.
    for (const std::string& e : extra) replaced = replaced || e.substr(0, e.find('=')) == name;
    if (!replaced) out.push_back(text);
  }
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

// Reads what is available from the open pipes into their strings, writes pending input.
void PumpPipes(Pipe& in, size_t& inPos, const std::string& input, Pipe& out, Pipe& err, std::string* outText,
               std::string* errText, int timeoutMs) {
  // poll takes a gapless array, so open pipes are packed from the front and each index remembers
  // its place, or stays -1 for a closed pipe.
  pollfd fds[3];
  int n = 0;
  int outIdx = -1, errIdx = -1, inIdx = -1;
  if (out.fd[0] >= 0) { fds[n] = {out.fd[0], POLLIN, 0}; outIdx = n++; }
  if (err.fd[0] >= 0) { fds[n] = {err.fd[0], POLLIN, 0}; errIdx = n++; }
  if (in.fd[1] >= 0) { fds[n] = {in.fd[1], POLLOUT, 0}; inIdx = n++; }
  // With nothing left to poll, this sleep keeps the caller's loop from spinning.
  if (n == 0) {
    usleep(timeoutMs * 1000);
    return;
  }
  // A timeout or an interrupted poll is no failure here; the caller simply comes round again.
  if (poll(fds, n, timeoutMs) <= 0) return;
  char buf[65536];
  auto drain = [&](int idx, Pipe& p, std::string* text) {
    // A hang-up counts as readable too, because only a read returning 0 shows the end of the data
    // and lets the pipe be closed.
    if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR))) return;
    const ssize_t got = read(p.fd[0], buf, sizeof buf);
    if (got > 0) {
      // Data is read even when nobody wants the text, or the child would block on a full pipe.
      if (text) text->append(buf, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      p.CloseRead();
    }
  };
  drain(outIdx, out, outText);
  drain(errIdx, err, errText);
  if (inIdx >= 0 && (fds[inIdx].revents & (POLLOUT | POLLERR | POLLHUP))) {
    // A pipe may take only part of the text. If 65536 of 100000 bytes go in, inPos becomes 65536
    // and the next call goes on from there.
    const ssize_t put = write(in.fd[1], input.data() + inPos, input.size() - inPos);
    if (put > 0) inPos += static_cast<size_t>(put);
    // Closing the write end tells the child that its input is complete. A full pipe or an
    // interrupted call leaves it open for another try.
    if ((put < 0 && errno != EAGAIN && errno != EINTR) || inPos >= input.size()) in.CloseWrite();
  }
}

}  // namespace

// Blocks until the child has ended or been killed. A child that could not be started, ran too
// long, was cancelled or died of a signal is reported in the result, not thrown.
ChildResult ChildProcess::Run(const std::vector<std::string>& args, const ChildOptions& options) {
  ChildResult result;
  if (args.empty()) {
    result.error = "no program given";
    return result;
  }
  Pipe in, out, err;
  if (!in.Open() || !out.Open() || !err.Open()) {
    result.error = std::string("pipe: ") + std::strerror(errno);
    return result;
  }
  // The parent must not die of SIGPIPE when the child stops reading its input.
  signal(SIGPIPE, SIG_IGN);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies on 0, 1 and 2 don't inherit close-on-exec, so they are the pipe ends that survive
  // in the new program.
  posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
  if (!options.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingDir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Puts the child into a new process group whose id is its own pid, so that a kill can reach the
  // processes it starts in that group.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);

  auto argv = MakeArgv(args);
  // Kept in a named variable because envp points into these strings until the spawn call is done.
  const std::vector<std::string> environment =
      options.environment.empty() ? std::vector<std::string>() : MakeEnvironment(options.environment);
  auto envp = MakeArgv(environment);
  pid_t pid = -1;
  const int rc =
      posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), options.environment.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The child has its own copies by now. If the parent kept the write ends open, reading the
  // output would never reach its end.
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  // The spawn call returns the error number itself and need not set errno.
  if (rc != 0) {
    result.error = args[0] + ": " + std::strerror(rc);
    return result;
  }
  result.started = true;
  // With no input to send, closing at once lets a child that reads its input see the end instead
  // of waiting.
  if (options.standardInput.empty()) in.CloseWrite();
  else fcntl(in.fd[1], F_SETFL, O_NONBLOCK);  // never block on input while output waits unread

  const auto start = std::chrono::steady_clock::now();
  size_t inPos = 0;
  int status = 0;
  bool reaped = false;
  auto lastCancelCheck = start;
  std::chrono::steady_clock::time_point reapedAt;
  auto pump = [&](int ms) {
    PumpPipes(in, inPos, options.standardInput, out, err, options.captureOutput ? &result.out : nullptr,
              options.captureOutput ? &result.err : nullptr, ms);
  };
  for (;;) {
    pump(20);
    // Doesn't wait, so the loop goes on serving the pipes. The flag stops a second wait on an id
    // that has already been given up.
    if (!reaped && waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      reapedAt = std::chrono::steady_clock::now();
    }
    if (reaped) {
      // Drain what the child left; a background grandchild holding the pipes is not waited for.
      const bool drained = out.fd[0] < 0 && err.fd[0] < 0;
      // Ends when both outputs are closed, or 500 ms after the child ended if something else still
      // holds them.
      if (drained || std::chrono::steady_clock::now() - reapedAt > std::chrono::milliseconds(500)) break;
      // The child is gone, so the time limit and cancelling no longer apply to it.
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    bool kill = false;
    // A limit of zero or less means no limit.
    if (options.timeoutSeconds > 0 && elapsed > options.timeoutSeconds) {
      result.timedOut = kill = true;
      result.error = args[0] + ": killed after running past its time limit of " +
                     std::to_string(options.timeoutSeconds) + " s";
    } else if (options.cancelRequested && now - lastCancelCheck > std::chrono::milliseconds(50)) {
      // The callback is asked at most once per 50 ms, although the loop may come round far more
      // often.
      lastCancelCheck = now;
      if (options.cancelRequested()) {
        result.cancelled = kill = true;
        result.error = args[0] + ": cancelled";
      }
    }
    // The negative id signals the whole group, the second call the child itself.
    if (kill) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      // SIGKILL can't be ignored, so this wait ends soon and leaves no zombie. Output collected so
      // far stays in the result.
      waitpid(pid, &status, 0);
      return result;
    }
  }
  // An exit status is given only for a normal exit; after a signal, exited stays false and the
  // error text carries the signal number.
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.error = args[0] + ": ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

// Returns the child's id, or -1 with the reason in error when that is not null. The caller has to
// see to the reaping through the functions below.
int ChildProcess::StartDetached(const std::vector<std::string>& args, std::string* error) {
  if (args.empty()) {
    if (error) *error = "no program given";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A session of its own detaches the child from the terminal, so Ctrl-C or a hang-up there
  // doesn't reach it.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  auto argv = MakeArgv(args);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    if (error) *error = args[0] + ": " + std::strerror(rc);
    return -1;
  }
  return pid;
}

void ChildProcess::EndDetached(int pid) {
  // An unreaped child keeps its pid, so the signal cannot reach another process.
  if (!DetachedRunning(pid)) return;
  ::kill(pid, SIGTERM);
  // The child may take its time over SIGTERM, so the wait for it is left to a background thread.
  ReapDetachedWhenEnded(pid);
}

// Asking also reaps: a child found ended is collected by this call, its status is dropped, and
// later calls for the same id return false.
bool ChildProcess::DetachedRunning(int pid) {
  // To waitpid, zero and negative ids mean a group or any child, which could collect a child that
  // belongs to someone else.
  if (pid <= 0) return false;
  int status = 0;
  pid_t rc;
  do {
    rc = waitpid(pid, &status, WNOHANG);
  } while (rc < 0 && errno == EINTR);
  // Zero means still running; the child's id means it has just ended, and -1 that it is no child
  // of this process or was collected before.
  return rc == 0;
}

void ChildProcess::ReapDetachedWhenEnded(int pid) {
  if (pid <= 0) return;
  // The wait blocks for as long as the child lives, so it gets a thread of its own, which holds
  // only a copy of the id.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace platform
