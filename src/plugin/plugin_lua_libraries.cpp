// Opening the plug-in runtime's libraries and closing every road to native code and bytecode.
#include "plugin/plugin_lua_libraries.h"

#include <cstdio>
#include <string>

#include "platform/file_ptr.h"
#include "plugin/lua_binding.h"

namespace {

// The registry key of the base library's own load, which the text-only load calls.
constexpr const char* kBaseLoadKey = "norvex.base_load";

// load (chunk [, chunkname [, mode [, env]]]) with the mode always "t".
int TextOnlyLoad(lua_State* L) {
  if (lua_gettop(L) < 3) lua_settop(L, 3);
  lua_pushliteral(L, "t");
  lua_replace(L, 3);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// loadfile ([filename [, mode [, env]]]) with the mode always "t".
int TextOnlyLoadfile(lua_State* L) {
  const char* name = luaL_optstring(L, 1, nullptr);
  const int env = lua_isnone(L, 3) ? 0 : 3;
  if (luaL_loadfilex(L, name, "t") == LUA_OK) {
    if (env != 0) {
      lua_pushvalue(L, env);
      if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
  }
  luaL_pushfail(L);
  lua_insert(L, -2);
  return 2;
}

int DofileResults(lua_State* L, int, lua_KContext) { return lua_gettop(L) - 1; }

// dofile ([filename]) of a text chunk.
int TextOnlyDofile(lua_State* L) {
  const char* name = luaL_optstring(L, 1, nullptr);
  lua_settop(L, 1);
  if (luaL_loadfilex(L, name, "t") != LUA_OK) return lua_error(L);
  lua_callk(L, 0, LUA_MULTRET, 0, DofileResults);
  return DofileResults(L, 0, 0);
}

bool IsReadableFile(const std::string& path) { return FilePtr(std::fopen(path.c_str(), "rb")) != nullptr; }

// The searcher of Lua modules: package.path's templates (upvalue 1 is the package table), each
// file loaded as a text chunk. Returns the loader and the file name, or the list of files tried.
int SearchTextModule(lua_State* L) {
  std::string name = lua::CheckString(L, 1);
  lua_getfield(L, lua_upvalueindex(1), "path");
  if (lua_type(L, -1) != LUA_TSTRING) lua::RaiseError(L, "'package.path' must be a string");
  const std::string templates = lua::ArgText(L, -1);
  lua_pop(L, 1);
  for (char& c : name) {
    if (c == '.') c = '/';
  }
  std::string tried;
  size_t start = 0;
  while (start <= templates.size()) {
    size_t end = templates.find(';', start);
    if (end == std::string::npos) end = templates.size();
    const std::string pattern = templates.substr(start, end - start);
    start = end + 1;
    if (pattern.empty()) continue;
    std::string file;
    for (char c : pattern) {
      if (c == '?') {
        file += name;
      } else {
        file += c;
      }
    }
    if (!IsReadableFile(file)) {
      tried += (tried.empty() ? "no file '" : "\n\tno file '") + file + "'";
      continue;
    }
    if (luaL_loadfilex(L, file.c_str(), "t") != LUA_OK) {
      const std::string error = lua::ErrorText(L, -1);
      lua::RaiseError(L, "error loading module '" + lua::ArgText(L, 1) + "' from file '" + file + "':\n\t" + error);
    }
    lua::Push(L, file);
    return 2;
  }
  lua::Push(L, tried);
  return 1;
}

// The package table's restrictions: no loadlib, no C paths, the preload searcher and the text
// searcher only, no Lua path until a script's folder is known.
void RestrictPackage(lua_State* L, int package) {
  package = lua_absindex(L, package);
  lua_pushnil(L);
  lua_setfield(L, package, "loadlib");
  lua_pushliteral(L, "");
  lua_setfield(L, package, "cpath");
  lua_pushliteral(L, "");
  lua_setfield(L, package, "path");
  lua_createtable(L, 2, 0);
  lua_getfield(L, package, "searchers");
  if (lua_istable(L, -1)) {
    lua_rawgeti(L, -1, 1);
    lua_rawseti(L, -3, 1);
  }
  lua_pop(L, 1);
  lua_pushvalue(L, package);
  lua_pushcclosure(L, SearchTextModule, 1);
  lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
  lua_setfield(L, package, "searchers");
}

void RestrictBase(lua_State* L) {
  if (lua_getfield(L, LUA_REGISTRYINDEX, kBaseLoadKey) == LUA_TNIL) {
    lua_pop(L, 1);
    lua_getglobal(L, "load");
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kBaseLoadKey);
  }
  lua_pushcclosure(L, TextOnlyLoad, 1);
  lua_setglobal(L, "load");
  lua_pushcfunction(L, TextOnlyLoadfile);
  lua_setglobal(L, "loadfile");
  lua_pushcfunction(L, TextOnlyDofile);
  lua_setglobal(L, "dofile");
}

}  // namespace

void OpenPluginLibraries(lua_State* L) {
  static const luaL_Reg kLibraries[] = {
      {LUA_GNAME, luaopen_base},          {LUA_LOADLIBNAME, luaopen_package}, {LUA_COLIBNAME, luaopen_coroutine},
      {LUA_STRLIBNAME, luaopen_string},   {LUA_TABLIBNAME, luaopen_table},    {LUA_MATHLIBNAME, luaopen_math},
  };
  for (const luaL_Reg& library : kLibraries) {
    luaL_requiref(L, library.name, library.func, 1);
    if (library.func == luaopen_package && lua_istable(L, -1)) RestrictPackage(L, -1);
    lua_pop(L, 1);
  }
  RestrictBase(L);
}

void SetPluginPackagePath(lua_State* L, const std::string& folder) {
  std::string path;
  if (!folder.empty() && folder.find_first_of(";?") == std::string::npos) {
    path = folder + "/?.lua;" + folder + "/?/init.lua";
  }
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_getfield(L, -1, LUA_LOADLIBNAME);
  if (lua_istable(L, -1)) {
    lua::Push(L, path);
    lua_setfield(L, -2, "path");
  }
  lua_pop(L, 2);
}
