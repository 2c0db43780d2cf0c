// A window's logic object as its window controller hands it out: the object as a CWnd and as its
// own class, tagged with that class so that a caller can ask for it by type without needing the
// class's definition.
#pragma once

class CWnd;

// A tag unique to the class T; works while T is only declared.
template <class T>
const void* WindowLogicTag() {
  static const char tag = 0;
  return &tag;
}

struct WindowLogicRef {
  CWnd* wnd = nullptr;        // the logic object as its base
  void* object = nullptr;     // the same object as its own class
  const void* tag = nullptr;  // WindowLogicTag of that class

  // Made by the controller that owns the logic (where T is complete); null logic gives an empty ref.
  template <class T>
  static WindowLogicRef Of(T* logic) {
    if (!logic) return {};
    return {logic, logic, WindowLogicTag<T>()};
  }
  // The object when it is a T, else null.
  template <class T>
  T* As() const {
    return tag == WindowLogicTag<T>() ? static_cast<T*>(object) : nullptr;
  }
};
