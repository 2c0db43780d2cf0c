// Reading typed fields of a script's options table.
#include "plugin/plugin_option_readers.h"

#include <climits>
#include <cmath>
#include <string>

#include "plugin/lua_binding.h"

namespace {

// Pushes the field and returns its type, or LUA_TNONE (nothing pushed) without a table.
int PushOptionField(lua_State* L, int tableIndex, const char* key) {
  if (!lua_istable(L, tableIndex)) return LUA_TNONE;
  return lua_getfield(L, tableIndex, key);
}

[[noreturn]] void RaiseOptionError(lua_State* L, const char* message, const char* key) {
  lua_pop(L, 1);
  lua::RaiseError(L, std::string("lua: error: ") + message + key + "'");
}

// The number at index rounded half away from zero, plus offset, limited to the range of int.
int RoundToInt(lua_State* L, int index, int offset) {
  double value = 0;
  if (lua_isinteger(L, index)) {
    value = static_cast<double>(lua_tointeger(L, index));
  } else {
    value = std::round(lua_tonumber(L, index));
    if (std::isnan(value)) value = 0;
  }
  value += offset;
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

void ReadOptBool(lua_State* L, int tableIndex, const char* key, bool& target) {
  tableIndex = lua_absindex(L, tableIndex);
  const int type = PushOptionField(L, tableIndex, key);
  if (type == LUA_TNONE) return;
  if (type != LUA_TNIL && type != LUA_TBOOLEAN) RaiseOptionError(L, "Expected boolean for '", key);
  if (type == LUA_TBOOLEAN) target = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
}

void ReadOptInt(lua_State* L, int tableIndex, const char* key, int& target, int offset) {
  tableIndex = lua_absindex(L, tableIndex);
  const int type = PushOptionField(L, tableIndex, key);
  if (type == LUA_TNONE) return;
  if (type != LUA_TNIL && type != LUA_TNUMBER) RaiseOptionError(L, "Expected number for '", key);
  if (type == LUA_TNUMBER) target = RoundToInt(L, -1, offset);
  lua_pop(L, 1);
}

void ReadOptDouble(lua_State* L, int tableIndex, const char* key, double& target) {
  tableIndex = lua_absindex(L, tableIndex);
  const int type = PushOptionField(L, tableIndex, key);
  if (type == LUA_TNONE) return;
  if (type != LUA_TNIL && type != LUA_TNUMBER) RaiseOptionError(L, "Expected number for '", key);
  if (type == LUA_TNUMBER) target = lua_tonumber(L, -1);
  lua_pop(L, 1);
}

void ReadOptString(lua_State* L, int tableIndex, const char* key, std::string& target) {
  tableIndex = lua_absindex(L, tableIndex);
  const int type = PushOptionField(L, tableIndex, key);
  if (type == LUA_TNONE) return;
  if (type != LUA_TNIL && type != LUA_TSTRING) RaiseOptionError(L, "Expected string for '", key);
  if (type == LUA_TSTRING) target = lua::ArgText(L, -1);
  lua_pop(L, 1);
}
