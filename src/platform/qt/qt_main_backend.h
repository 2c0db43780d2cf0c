// The Qt back end of the main thread: tasks and timers run in Qt's event loop.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/main_thread.h"

class QTimer;

namespace platform {

class QtMainBackend : public MainBackend {
 public:
  // Create on the main thread after the QCoreApplication exists.
  QtMainBackend();
  ~QtMainBackend() override;

  void Post(Task task) override;
  uint64_t StartTimer(double seconds, bool repeat, Task task) override;
  void StopTimer(uint64_t id) override;

 private:
  std::mutex mutex_;  // guards timers_ and nextId_
  std::map<uint64_t, QTimer*> timers_;
  uint64_t nextId_ = 1;
};

}  // namespace platform
