// The key/value store as seen by scripts: host.kvp.load(label) and the methods of CPluginKVP.
#include "plugin/plugin_api_kvp.h"

#include <memory>
#include <string>

#include "plugin/plugin_kvp.h"
#include "plugin/plugin_lua.h"

namespace {

// Checks that argument 1 is a store before any method uses it. Calling with a dot, as in
// s.get_int("a", 1), puts the text "a" there and fails the check.
CPluginKVP& Store(lua_State* L) { return lua::CheckUserdata<CPluginKVP>(L, 1, CPluginAPI_Kvp::kTypeName); }

// Hands the store to Lua, whose collector deletes it through the __gc entry set in Register.
int PushNewStore(lua_State* L, std::unique_ptr<CPluginKVP> store) {
  lua::PushUserdata(L, CPluginAPI_Kvp::kTypeName, std::move(store));
  return 1;
}

// The methods, called with the colon syntax (the store is argument 1).
void SetMethods(lua_State* L, int methods) {
  lua::SetFunction(L, methods, "get_string", [](lua_State* S) {
    lua::Push(S, Store(S).GetString(lua::CheckString(S, 2), lua::CheckString(S, 3)));
    return 1;
  });
  lua::SetFunction(L, methods, "get_int", [](lua_State* S) {
    // The default is required: luaL_checkinteger raises an error when it is missing.
    lua_pushinteger(S, Store(S).GetInt(lua::CheckString(S, 2), luaL_checkinteger(S, 3)));
    return 1;
  });
  lua::SetFunction(L, methods, "get_double", [](lua_State* S) {
    lua::Push(S, Store(S).GetDouble(lua::CheckString(S, 2), luaL_checknumber(S, 3)));
    return 1;
  });
  lua::SetFunction(L, methods, "get_bool", [](lua_State* S) {
    // Here a missing default simply reads as false.
    lua::Push(S, Store(S).GetBool(lua::CheckString(S, 2), lua_toboolean(S, 3) != 0));
    return 1;
  });
  lua::SetFunction(L, methods, "set_string", [](lua_State* S) {
    Store(S).SetString(lua::CheckString(S, 2), lua::CheckString(S, 3));
    return 0;
  });
  lua::SetFunction(L, methods, "set_int", [](lua_State* S) {
    Store(S).SetInt(lua::CheckString(S, 2), luaL_checkinteger(S, 3));
    return 0;
  });
  lua::SetFunction(L, methods, "set_bool", [](lua_State* S) {
    // lua_toboolean would read a missing value as false and store it, so the call is refused
    // instead. An explicit nil passes and stores false.
    luaL_checkany(S, 3);
    Store(S).SetBool(lua::CheckString(S, 2), lua_toboolean(S, 3) != 0);
    return 0;
  });
  lua::SetFunction(L, methods, "set_double", [](lua_State* S) {
    Store(S).SetDouble(lua::CheckString(S, 2), luaL_checknumber(S, 3));
    return 0;
  });
  lua::SetFunction(L, methods, "save", [](lua_State* S) {
    // No setter above calls Save; the script does so itself and gets the flag.
    lua::Push(S, Store(S).Save());
    return 1;
  });
}

}  // namespace

CPluginAPI_Kvp::CPluginAPI_Kvp(PluginLua& runtime, lua_State* L, int host) : runtime_(runtime), host_(L, host) {}

void CPluginAPI_Kvp::Register(lua_State* L) {
  // The metatable of the values: methods through __index, deletion by the collector.
  luaL_newmetatable(L, kTypeName);
  const int metatable = lua_gettop(L);
  lua_newtable(L);
  const int methods = lua_gettop(L);
  SetMethods(L, methods);
  // One table serves as __index and as the global type, so "new", added later, is reachable from a
  // store too.
  lua_pushvalue(L, methods);
  lua_setfield(L, metatable, "__index");
  lua_pushcfunction(L, lua::DeleteUserdata<CPluginKVP>);
  lua_setfield(L, metatable, "__gc");

  // The global type: its methods, new() and a call of the type itself make a store without label.
  const auto construct = [](lua_State* S) { return PushNewStore(S, std::make_unique<CPluginKVP>()); };
  lua::SetFunction(L, methods, "new", construct);
  // __call is looked up in a metatable, so the type needs one of its own. construct ignores its
  // arguments, including the type that Lua passes first.
  lua_newtable(L);
  lua::SetFunction(L, -1, "__call", construct);
  lua_setmetatable(L, methods);
  lua_pushvalue(L, methods);
  lua_setglobal(L, kTypeName);
  // Removes both tables from the stack; the registry and the global keep them alive.
  lua_pop(L, 2);

  host_.Push(L);
  // Always a new table, so registering again replaces host.kvp.
  lua_newtable(L);
  runtime_.AddApiFunction(lua_gettop(L),
                          PluginApiDocRecord{"kvp", "load", "PluginKVP load(string plugin_label_id)", "1.0", "13.0",
                                             "Returns a KVP handle for the specified plugin label ID"},
                          [](lua_State* S) {
                            auto store = std::make_unique<CPluginKVP>();
                            // Each call makes a separate store, even for the same label.
                            store->Load(lua::CheckString(S, 1));
                            return PushNewStore(S, std::move(store));
                          });
  lua_setfield(L, -2, "kvp");
  lua_pop(L, 1);
}
