// The kvp table of host (load) and the global user type CPluginKVP of every plug-in runtime.
#pragma once

#include "plugin/lua_binding.h"

class PluginLua;

class CPluginAPI_Kvp {
 public:
  // The name of the user type, as a global and as the metatable of its values.
  static constexpr const char* kTypeName = "CPluginKVP";

  // host is the index of the host table on L.
  CPluginAPI_Kvp(PluginLua& runtime, lua_State* L, int host);
  // Registers the user type, then the kvp table with its documented function.
  void Register(lua_State* L);

 private:
  PluginLua& runtime_;
  lua::Reference host_;
};
