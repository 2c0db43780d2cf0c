// Option-table readers of the plug-in API functions, called inside a Lua call with the script's
// options table at tableIndex (no table there: nothing is read). A nil field keeps the target; a
// field of the wrong kind raises the Lua error "lua: error: " + the reader's message + key + "'".
#pragma once

#include <string>

struct lua_State;

void ReadOptBool(lua_State* L, int tableIndex, const char* key, bool& target);
// A number without fraction as it is, another rounded half away from zero (limited to the range of
// int), then plus offset.
void ReadOptInt(lua_State* L, int tableIndex, const char* key, int& target, int offset = 0);
void ReadOptDouble(lua_State* L, int tableIndex, const char* key, double& target);
// Only a string: a number is refused, as a string is refused by the number readers.
void ReadOptString(lua_State* L, int tableIndex, const char* key, std::string& target);
