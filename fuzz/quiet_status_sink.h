// A status sink that drops the readers' status lines, which would otherwise fill the fuzzer's
// output; installed on the main thread by a target's initializer.
#pragma once

#include <string>

#include "core/status_log.h"
#include "platform/main_thread.h"

class QuietStatusSink : public StatusSink {
 public:
  void AddStatusLine(const std::string&, bool) override {}
  void ClearStatus() override {}
};

inline void InstallQuietStatusSink() {
  platform::MarkMainThread();
  static QuietStatusSink sink;
  InstallStatusSink(&sink);
}
