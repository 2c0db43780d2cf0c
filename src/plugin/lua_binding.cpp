// The Lua binding: bound C++ functions, value conversions, protected calls and references.
#include "plugin/lua_binding.h"

#include <exception>
#include <utility>

namespace lua {
namespace {

constexpr const char* kFunctionMetatable = "norvex.function";

// The Lua side of every bound function: its first upvalue is a userdata owning the C++ function.
// Every C++ object of the call is gone before lua_error raises the caught exception's text.
int CallBoundFunction(lua_State* L) {
  auto** slot = static_cast<Function**>(lua_touserdata(L, lua_upvalueindex(1)));
  try {
    if (slot && *slot && **slot) return (**slot)(L);
    lua_pushliteral(L, "bound function is no longer available");
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  }
  return lua_error(L);
}

using Body = std::function<void(lua_State*)>;

// The protected frame of RunProtected: its one argument is the body, as a light userdata.
int RunBody(lua_State* L) {
  const auto* body = static_cast<const Body*>(lua_touserdata(L, 1));
  lua_pop(L, 1);
  try {
    (*body)(L);
    return 0;
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  }
  return lua_error(L);
}

}  // namespace

bool RunProtected(lua_State* L, const Body& body, std::string* error) {
  lua_pushcfunction(L, RunBody);
  lua_pushlightuserdata(L, const_cast<Body*>(&body));
  return ProtectedCall(L, 1, 0, error);
}

void PushFunction(lua_State* L, Function fn) {
  auto** slot = static_cast<Function**>(lua_newuserdatauv(L, sizeof(Function*), 0));
  *slot = nullptr;
  if (luaL_newmetatable(L, kFunctionMetatable)) {
    lua_pushcfunction(L, DeleteUserdata<Function>);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  *slot = new Function(std::move(fn));
  lua_pushcclosure(L, CallBoundFunction, 1);
}

void SetFunction(lua_State* L, int tableIndex, const char* name, Function fn) {
  tableIndex = lua_absindex(L, tableIndex);
  PushFunction(L, std::move(fn));
  lua_setfield(L, tableIndex, name);
}

void RaiseError(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
  lua_error(L);
  std::terminate();  // lua_error does not return
}

std::string CheckString(lua_State* L, int index) {
  size_t size = 0;
  const char* text = luaL_checklstring(L, index, &size);
  return std::string(text, size);
}

std::string ArgText(lua_State* L, int index) {
  const int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return std::string();
  // Converting a number in place would change the caller's argument: convert a copy.
  lua_pushvalue(L, index);
  size_t size = 0;
  const char* text = lua_tolstring(L, -1, &size);
  std::string out(text, size);
  lua_pop(L, 1);
  return out;
}

std::string ErrorText(lua_State* L, int index) {
  const int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return "<non-string>";
  return ArgText(L, index);
}

bool ProtectedCall(lua_State* L, int nargs, int nresults, std::string* error) {
  if (lua_pcall(L, nargs, nresults, 0) == LUA_OK) return true;
  if (error) *error = ErrorText(L, -1);
  lua_pop(L, 1);
  return false;
}

Reference::Reference(lua_State* L, int index) : L_(L) {
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

Reference::~Reference() { Reset(); }

Reference::Reference(Reference&& other) noexcept
    : L_(std::exchange(other.L_, nullptr)), ref_(std::exchange(other.ref_, LUA_NOREF)) {}

Reference& Reference::operator=(Reference&& other) noexcept {
  if (this != &other) {
    Reset();
    L_ = std::exchange(other.L_, nullptr);
    ref_ = std::exchange(other.ref_, LUA_NOREF);
  }
  return *this;
}

void Reference::Push(lua_State* L) const {
  if (L_ && ref_ != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  } else {
    lua_pushnil(L);
  }
}

void Reference::Reset() {
  if (L_ && ref_ != LUA_NOREF) luaL_unref(L_, LUA_REGISTRYINDEX, ref_);
  L_ = nullptr;
  ref_ = LUA_NOREF;
}

}  // namespace lua
