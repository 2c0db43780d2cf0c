// Registration of live window logic objects.
#include "core/live_window_list.h"

#include <algorithm>

uint64_t CLiveWindowList::RegisterWnd(const CWnd* wnd) {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint64_t serial = nextSerial_++;
  entries_.push_back({wnd, serial});
  return serial;
}

void CLiveWindowList::UnregisterWnd(const CWnd* wnd) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(entries_, [wnd](const Entry& e) { return e.wnd == wnd; });
}

bool CLiveWindowList::IsWndAlive(const CWnd* wnd) const { return SerialOf(wnd) != 0; }

uint64_t CLiveWindowList::SerialOf(const CWnd* wnd) const {
  if (!wnd) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = std::find_if(entries_.begin(), entries_.end(), [wnd](const Entry& e) { return e.wnd == wnd; });
  return it == entries_.end() ? 0 : it->serial;
}

bool CLiveWindowList::IsWndAlive(const CWnd* wnd, uint64_t serial) const {
  if (!wnd || serial == 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.wnd == wnd && e.serial == serial; });
}

size_t CLiveWindowList::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

CLiveWindowList& LiveWindows() {
  // Never destroyed, so that logic objects that outlive static destruction still unregister safely.
  static CLiveWindowList* list = new CLiveWindowList;
  return *list;
}
