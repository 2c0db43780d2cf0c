// A thin binding over the Lua 5.4 C API: the owned state, registry references, pushing and reading
// values, C++ functions stored in tables, user types and protected calls.
// Lua is linked in its C++ build, so a Lua error unwinds the C++ frames it leaves; a C++ exception
// thrown by a bound function is caught there and raised again as a Lua error.
#pragma once

#include <lua.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace lua {

struct StateCloser {
  void operator()(lua_State* L) const { lua_close(L); }
};
using StatePtr = std::unique_ptr<lua_State, StateCloser>;

// A C++ function callable from Lua: it reads its arguments from the stack, pushes its results and
// returns their count. A std::exception it throws becomes a Lua error with the exception's text.
using Function = std::function<int(lua_State*)>;

// Pushes a Lua function that calls fn; fn lives as long as the Lua function does.
void PushFunction(lua_State* L, Function fn);
// table[name] = a Lua function calling fn, for the table at tableIndex.
void SetFunction(lua_State* L, int tableIndex, const char* name, Function fn);

// Raises a Lua error whose value is exactly `text` (no position is added).
[[noreturn]] void RaiseError(lua_State* L, const std::string& text);

inline void Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
inline void Push(lua_State* L, int value) { lua_pushinteger(L, value); }
inline void Push(lua_State* L, lua_Integer value) { lua_pushinteger(L, value); }
inline void Push(lua_State* L, double value) { lua_pushnumber(L, value); }
inline void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
inline void Push(lua_State* L, const char* value) { lua_pushstring(L, value); }
inline void Push(lua_State* L, const std::string& value) { Push(L, std::string_view(value)); }

// A string argument (numbers are converted); raises the standard argument error otherwise.
std::string CheckString(lua_State* L, int index);
// A string or a number as text; any other kind of value (also a missing one) is the empty text.
std::string ArgText(lua_State* L, int index);
// The text of an error value: a string or a number as text, anything else "<non-string>".
std::string ErrorText(lua_State* L, int index);

// Runs body(L) in protected mode: a Lua error or a std::exception inside it ends it, and false
// comes back with *error (when given) holding the text.
bool RunProtected(lua_State* L, const std::function<void(lua_State*)>& body, std::string* error);

// Calls the function below the nargs arguments at the top of the stack in protected mode. On
// success nresults values replace them (LUA_MULTRET: all); on failure the function, the arguments
// and the error value are gone and *error (when given) holds the error's text.
bool ProtectedCall(lua_State* L, int nargs, int nresults, std::string* error);

// A reference to one Lua value in the registry, released with the object. Made and released on
// the thread that runs the state's Lua code.
class Reference {
 public:
  Reference() = default;
  // References the value at index (which stays on the stack).
  Reference(lua_State* L, int index);
  ~Reference();
  Reference(Reference&& other) noexcept;
  Reference& operator=(Reference&& other) noexcept;
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  bool IsSet() const { return L_ != nullptr && ref_ != LUA_NOREF && ref_ != LUA_REFNIL; }
  // Pushes the value (nil when unset) onto L, which must belong to the same state.
  void Push(lua_State* L) const;
  void Reset();

 private:
  lua_State* L_ = nullptr;
  int ref_ = LUA_NOREF;
};

// User types: a full userdata holding an owned T* under the metatable `name`. The metatable's __gc
// deletes the object and clears the pointer, so a collected value can no longer reach it.
template <class T>
int DeleteUserdata(lua_State* L) {
  auto** slot = static_cast<T**>(lua_touserdata(L, 1));
  if (slot) {
    delete *slot;
    *slot = nullptr;
  }
  return 0;
}

// Pushes a new userdata owning object under the metatable `name`, which must exist.
template <class T>
T& PushUserdata(lua_State* L, const char* name, std::unique_ptr<T> object) {
  auto** slot = static_cast<T**>(lua_newuserdatauv(L, sizeof(T*), 0));
  *slot = object.release();
  luaL_setmetatable(L, name);
  return **slot;
}

// The object of the userdata at index of the metatable `name`; raises a Lua error otherwise.
template <class T>
T& CheckUserdata(lua_State* L, int index, const char* name) {
  auto** slot = static_cast<T**>(luaL_checkudata(L, index, name));
  if (!*slot) RaiseError(L, std::string(name) + " object has been collected");
  return **slot;
}

}  // namespace lua
