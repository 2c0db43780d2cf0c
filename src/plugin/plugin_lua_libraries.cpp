// Opening the plug-in runtime's libraries, closing every road to native code and bytecode, and
// keeping file loads inside the plug-in's folder.
#include "plugin/plugin_lua_libraries.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_ptr.h"
#include "plugin/lua_binding.h"
#include "plugin/plugin_lua_bounded_calls.h"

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

bool IsReadableFile(const std::string& path) { return FilePtr(std::fopen(path.c_str(), "rb")) != nullptr; }

// The registry key of the folder a runtime may read Lua files from.
constexpr const char* kFileRootKey = "norvex.file_root";

// The folder files may be loaded from, canonical; empty when none is set.
std::string FileRoot(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kFileRootKey);
  std::string root = lua_type(L, -1) == LUA_TSTRING ? lua::ArgText(L, -1) : std::string();
  lua_pop(L, 1);
  return root;
}

// The file's canonical path when it lies inside the runtime's folder (links resolved, so a link
// that leads out is outside); empty otherwise.
std::string PathInsideRoot(lua_State* L, const std::string& name) {
  const std::string root = FileRoot(L);
  if (root.empty() || name.empty()) return std::string();
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(name, ec);
  if (ec) return std::string();
  const std::string text = file.string();
  const std::string prefix = root.back() == '/' ? root : root + "/";
  return text.rfind(prefix, 0) == 0 && text.size() > prefix.size() ? text : std::string();
}

// The line a Lua syntax error names, read from the chunk id at the start of its text; 0 when none.
long ErrorLine(const std::string& message, const std::string& name) {
  // The chunk id is the name, or "..." and its end when the name is longer than the id.
  const size_t idLength = name.size() + 2 <= LUA_IDSIZE ? name.size() : LUA_IDSIZE - 1;
  if (message.size() <= idLength + 1 || message[idLength] != ':') return 0;
  long line = 0;
  size_t at = idLength + 1;
  for (; at < message.size() && message[at] >= '0' && message[at] <= '9' && line < 100000000; ++at) {
    line = line * 10 + (message[at] - '0');
  }
  return at < message.size() && message[at] == ':' ? line : 0;
}

}  // namespace

int LoadPluginFile(lua_State* L, const std::string& name) {
  const std::string path = PathInsideRoot(L, name);
  if (path.empty()) {
    lua::Push(L, "cannot load '" + name + "': only files of the plug-in's own folder are loaded");
    return LUA_ERRFILE;
  }
  std::string text;
  {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
      lua::Push(L, "cannot open " + name);
      return LUA_ERRFILE;
    }
    char buffer[1 << 14];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
    if (std::ferror(file.get())) {
      lua::Push(L, "cannot read " + name);
      return LUA_ERRFILE;
    }
  }
  // As Lua's own loadfile: a byte-order mark and a first line starting with '#' are skipped.
  size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  if (start < text.size() && text[start] == '#') {
    start = text.find('\n', start);
    if (start == std::string::npos) start = text.size();
  }
  if (text.compare(start, 4, LUA_SIGNATURE) == 0) {
    lua::Push(L, name + ": a precompiled chunk is not loaded");
    return LUA_ERRSYNTAX;
  }
  // The "#" line's place is kept as an empty line, so that line numbers stay those of the file.
  const std::string chunk = "@" + name;
  const int status = luaL_loadbufferx(L, text.data() + start, text.size() - start, chunk.c_str(), "t");
  if (status == LUA_OK) return LUA_OK;
  // The compiler quotes the text near the fault; a file that is not Lua (a password file, say)
  // would show its contents. Only the place is kept.
  const long line = ErrorLine(lua::ErrorText(L, -1), name);
  lua_pop(L, 1);
  const std::string place = line > 0 ? name + ":" + std::to_string(line) : name;
  lua::Push(L, place + ": not a valid Lua text");
  return status == LUA_ERRMEM ? LUA_ERRMEM : LUA_ERRSYNTAX;
}

namespace {

// loadfile (filename [, mode [, env]]): a text chunk of the plug-in's folder.
int TextOnlyLoadfile(lua_State* L) {
  const std::string name = lua::CheckString(L, 1);
  const int env = lua_isnone(L, 3) ? 0 : 3;
  if (LoadPluginFile(L, name) == LUA_OK) {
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

// dofile (filename): a text chunk of the plug-in's folder.
int TextOnlyDofile(lua_State* L) {
  const std::string name = lua::CheckString(L, 1);
  lua_settop(L, 1);
  if (LoadPluginFile(L, name) != LUA_OK) return lua_error(L);
  lua_callk(L, 0, LUA_MULTRET, 0, DofileResults);
  return DofileResults(L, 0, 0);
}

// The searcher of Lua modules: package.path's templates (upvalue 1 is the package table), each
// file of the plug-in's folder loaded as a text chunk; a file elsewhere is not looked at. Returns
// the loader and the file name, or the list of files tried.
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
    const bool inside = !PathInsideRoot(L, file).empty();
    if (!inside || !IsReadableFile(file)) {
      tried += (tried.empty() ? "no file '" : "\n\tno file '") + file + (inside ? "'" : "' (outside the plug-in)");
      continue;
    }
    if (LoadPluginFile(L, file) != LUA_OK) {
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
    if (library.func == luaopen_string && lua_istable(L, -1)) InstallBoundedStringFunctions(L, -1);
    if (library.func == luaopen_table && lua_istable(L, -1)) InstallBoundedTableFunctions(L, -1);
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

void SetPluginFileRoot(lua_State* L, const std::string& folder) {
  std::string root;
  if (!folder.empty()) {
    std::error_code ec;
    root = std::filesystem::weakly_canonical(folder, ec).string();
    if (ec) root.clear();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
  }
  lua::Push(L, root);
  lua_setfield(L, LUA_REGISTRYINDEX, kFileRootKey);
}
