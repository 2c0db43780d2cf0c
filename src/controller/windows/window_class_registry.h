// Window controller classes by window name. A catalogue window whose controller class is not built
// yet is made as a placeholder; a name outside the catalogue without a registered class has none.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"

using WindowControllerFactory = std::function<std::unique_ptr<MyWindowController>(const std::string& name)>;

class WindowClassRegistry {
 public:
  // Registers the program's built window classes.
  WindowClassRegistry();

  // Makes `factory` the class of that name (replacing an earlier one).
  void Register(const std::string& name, WindowControllerFactory factory);
  // A new controller of the class of that name; null for a name with neither a class nor a
  // catalogue entry.
  std::unique_ptr<MyWindowController> Create(const std::string& name) const;
  // Whether the name has a class of its own rather than the placeholder.
  bool HasClass(const std::string& name) const { return m_classes.count(name) != 0; }

 private:
  std::map<std::string, WindowControllerFactory> m_classes;
};
