// The window of a registered class as the program makes it, loaded: null when the name is not
// registered or makes another class.
#pragma once

#include <memory>
#include <string>

#include "controller/windows/norvex.h"

namespace windowtest {

template <class T>
std::unique_ptr<T> MakeRegisteredWindow(Norvex& norvex, const std::string& name) {
  std::unique_ptr<MyWindowController> made = norvex.windowClasses().Create(name);
  auto* wnd = dynamic_cast<T*>(made.get());
  if (wnd == nullptr) return nullptr;
  made.release();
  std::unique_ptr<T> owned(wnd);
  owned->window();
  return owned;
}

}  // namespace windowtest
