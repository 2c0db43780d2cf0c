// The local time stamp of log lines.
#include "core/local_time_stamp.h"

#include <cstdio>
#include <ctime>

// Breaks the time down with localtime_r into a tm of its own, so concurrent callers share no
// static buffer.
std::string LocalLogTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%i/%02i/%02i %02i:%02i:%02i]: ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}
