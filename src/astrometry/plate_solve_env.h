// What plate solving needs of the program around it: the image list, the status log, the abort
// request, the clock, the remote solve service's host and account, and the work folder. The
// engine fills it from the controller; tests fill it with stand-ins (a fake clock, a loopback
// host).
#pragma once

#include <functional>
#include <string>

struct PlateSolveEnv {
  // The files of the image list (loaded or not).
  std::function<int()> imageCount;
  std::function<bool(int index, std::string* path)> imagePath;
  // One status-log line; the default queues it with a time stamp.
  std::function<void(const std::string&)> status;
  // A message box "Error" with the text (style 101); the default writes the text to the status log.
  std::function<void(const std::string&)> errorBox;
  // The abort request, read between steps and polling rounds; none when empty.
  std::function<bool()> abortRequested;
  // Seconds on a monotonic clock, and a blocking wait; the real clock when empty.
  std::function<double()> now;
  std::function<void(double seconds)> sleep;

  std::string host;      // "name[:port]" of the solve service, reached over https
  std::string username;  // the service account
  std::string password;
  std::string workFolder;       // <app data>/ops/p<pid>
  std::string observatoryCode = "none";
  int processorCount = 0;  // 0: the machine's
  int programVersion = 13890;

  void Status(const std::string& text) const;
  void Error(const std::string& text) const;
  bool IsAbortRequested() const { return abortRequested && abortRequested(); }
  double Now() const;
  void Sleep(double seconds) const;
  int ImageCount() const { return imageCount ? imageCount() : 0; }
  bool ImagePath(int index, std::string* path) const { return imagePath && imagePath(index, path); }
  // workFolder + "/" + name
  std::string WorkFile(const std::string& name) const;
};
