// Library functions of the plug-in runtime that could run for an unbounded time inside one call
// of C code, where the instruction hook never fires: pattern matching (string.find, match, gmatch,
// gsub; a pattern such as "a*a*a*...b" backtracks for ages), string.rep of empty strings and
// table.move over a huge range. They are replaced by versions with the same results and errors
// that report their work to the runtime's check every so often, so that a call's time limit holds
// inside them too.
#pragma once

struct lua_State;

// What the bounded functions call every so often while they work; it may raise a Lua error (the
// stop at a limit) and must not leave C++ objects in its frame when it does.
using PluginLongCallCheck = void (*)(lua_State* L);

// Sets the check of the state (none: the functions run unchecked).
void SetPluginLongCallCheck(lua_State* L, PluginLongCallCheck check);

// Replaces find, match, gmatch, gsub and rep of the string library table at `index`.
void InstallBoundedStringFunctions(lua_State* L, int index);
// Replaces move of the table library table at `index`; the original is kept as its upvalue.
void InstallBoundedTableFunctions(lua_State* L, int index);
