// A Lua value held for a later call on the runtime's thread.
#include "plugin/lua_cb_holder.h"

#include "plugin/plugin_lua.h"

LuaCbHolder::LuaCbHolder(PluginLua& runtime, lua_State* L, int index)
    : runtime_(runtime), channel_(runtime.Channel()) {
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaCbHolder::~LuaCbHolder() { channel_->ReleaseReference(ref_); }

bool LuaCbHolder::Call(const std::function<int(lua_State*)>& pushArgs, std::string* error) {
  lua_State* L = runtime_.State();
  return lua::RunProtected(
      L,
      [&](lua_State* S) {
        lua_rawgeti(S, LUA_REGISTRYINDEX, ref_);
        const int nargs = pushArgs ? pushArgs(S) : 0;
        lua_call(S, nargs, 0);
      },
      error);
}

void LuaCbHolder::Complete(bool ok, const std::string& message) {
  Complete([&](lua_State* S) {
    lua::Push(S, ok);
    lua::Push(S, message);
    return 2;
  });
}

void LuaCbHolder::Complete(const std::function<int(lua_State*)>& pushArgs) {
  std::string error;
  if (!Call(pushArgs, &error)) runtime_.ReportCallbackError(error);
}
