// One Lua value taken from a script (mostly a callback function), kept under shared ownership by
// everything that passes it on. Made, called and released on the thread that runs the runtime's
// Lua code; worker threads only pass it on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plugin/lua_binding.h"

class PluginLua;
class PluginLuaChannel;

class LuaCbHolder {
 public:
  // References the value at index of L, a thread of runtime's state.
  LuaCbHolder(PluginLua& runtime, lua_State* L, int index);
  ~LuaCbHolder();
  LuaCbHolder(const LuaCbHolder&) = delete;
  LuaCbHolder& operator=(const LuaCbHolder&) = delete;

  // Pushes the value onto L, a thread of the runtime's state.
  void Push(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, ref_); }
  // Calls the value in protected mode on the runtime's main Lua thread with the values pushArgs
  // pushes (it returns their count); false, with *error, when the call failed.
  bool Call(const std::function<int(lua_State*)>& pushArgs, std::string* error);
  // The callback of an asynchronous API function: called with the flag and the text; a Lua error
  // goes to the runtime's report of callback errors.
  void Complete(bool ok, const std::string& message);
  // The same with the arguments pushArgs pushes (it returns their count).
  void Complete(const std::function<int(lua_State*)>& pushArgs);

 private:
  PluginLua& runtime_;
  std::shared_ptr<PluginLuaChannel> channel_;
  int ref_ = LUA_NOREF;
};
