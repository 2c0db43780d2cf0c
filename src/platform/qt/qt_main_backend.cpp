/*
 * Runs main-thread tasks and timers in Qt's event loop. Ids are issued on the calling thread under
 * the mutex, while QTimer objects are created, started and stopped on the main thread, through a
 * queued hop if needed.
 */
#include "platform/qt/qt_main_backend.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

namespace platform {

QtMainBackend::QtMainBackend() { SetMainBackend(this); }

QtMainBackend::~QtMainBackend() {
  SetMainBackend(nullptr);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, t] : timers_) delete t;
}

void QtMainBackend::Post(Task task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

uint64_t QtMainBackend::StartTimer(double seconds, bool repeat, Task task) {
  uint64_t id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = nextId_++;
  }
  // Rounds to the nearest millisecond: 0.0166 s becomes 17 ms.
  const int ms = static_cast<int>(seconds * 1000 + 0.5);
  // Timers live on the main thread; a start from another thread hops there first.
  auto create = [this, id, ms, repeat, task = std::move(task)] {
    auto* timer = new QTimer();
    timer->setSingleShot(!repeat);
    QObject::connect(timer, &QTimer::timeout, [this, id, repeat, task] {
      if (!repeat) StopTimer(id);
      task();
    });
    {
      std::lock_guard<std::mutex> lock(mutex_);
      timers_[id] = timer;
    }
    timer->start(ms);
  };
  if (IsMainThread()) create();
  else Post(create);
  return id;
}

void QtMainBackend::StopTimer(uint64_t id) {
  auto stop = [this, id] {
    QTimer* timer = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = timers_.find(id);
      // A one-shot that has fired or a timer stopped before is no longer listed, so stopping it
      // again does nothing.
      if (it == timers_.end()) return;
      timer = it->second;
      timers_.erase(it);
    }
    timer->stop();
    // A one-shot stops itself from its own timeout handler; deleting it at once would destroy the
    // running lambda.
    timer->deleteLater();
  };
  if (IsMainThread()) stop();
  else Post(stop);
}

}  // namespace platform
