// The list of live window logic objects through which messages are guarded: a message is delivered
// only while its receiver is in the list. Each enrolment gets a serial number, so that an object
// created later at the address of a destroyed one does not receive the destroyed one's messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class CWnd;

class CLiveWindowList {
 public:
  // Appends the object; returns its serial number (never 0).
  uint64_t RegisterWnd(const CWnd* wnd);
  // Removes every entry of the object.
  void UnregisterWnd(const CWnd* wnd);
  // True when wnd is not null and is in the list.
  bool IsWndAlive(const CWnd* wnd) const;
  // The serial number of the first entry of wnd; 0 when it is not in the list.
  uint64_t SerialOf(const CWnd* wnd) const;
  // True when wnd is in the list under that serial number.
  bool IsWndAlive(const CWnd* wnd, uint64_t serial) const;
  size_t Count() const;

 private:
  struct Entry {
    const CWnd* wnd;
    uint64_t serial;
  };
  mutable std::mutex mutex_;  // guards entries_ and nextSerial_ (messages are posted from workers)
  std::vector<Entry> entries_;
  uint64_t nextSerial_ = 1;
};

// The process's list; the controller adopts it as its list of live windows.
CLiveWindowList& LiveWindows();
