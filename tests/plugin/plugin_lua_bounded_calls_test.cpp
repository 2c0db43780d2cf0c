// The bounded pattern matching, string.rep and table.move of the plug-in runtime: the same results
// and errors as Lua's own string and table libraries, and stops at the time limit inside one call.
#include "plugin/plugin_lua_bounded_calls.h"

#include <gtest/gtest.h>

#include <string>

#include "core/interactive_mode.h"
#include "plugin/plugin_lua_fixture.h"

namespace plugintest {
namespace {

// Each expression is evaluated under pcall; the results (or the error) are written as one line.
constexpr const char kCompare[] = R"lua(
local cases = {
  [[string.find("hello world", "o w")]], [[string.find("hello world", "o", 6)]],
  [[string.find("hello", "l+")]], [[string.find("hello", "")]], [[string.find("hello", "", 10)]],
  [[string.find("hello", "", 6)]], [[string.find("hello", "xl", -3)]], [[string.find("a.b", ".", 1, true)]],
  [[string.find("a+b", "+", 1, true)]], [[string.find("a\0b", "\0b")]], [[string.find("abc", "^b")]],
  [[string.find("abc", "^a(b)()")]], [[string.find("  trim  ", "^%s*(.-)%s*$")]],
  [[string.match("key = value", "(%w+)%s*=%s*(%w+)")]], [[string.match("2024-03-16", "(%d+)-(%d+)-(%d+)")]],
  [[string.match("THE (quick) fox", "%((%a+)%)")]], [[string.match("f(a(b)c)d", "%b()")]],
  [[string.match("THE (quick) fox", "%f[%a]%a+")]], [[string.match("hello", "()ll()")]],
  [[string.match("abcabc", "(abc)%1")]], [[string.match("x = 10", "[%w_]+%s-=%s-(%-?%d+)")]],
  [[string.match("aaa", "a-b")]], [[string.match("aaab", "a-b")]], [[string.match("ab", "a?b")]],
  [[string.match("[x]", "[%[]")]], [[string.match("a-z", "[a%-z]+")]], [=[string.match("]", "[]]")]=],
  [[string.match("^x", "[%^x]+")]], [[string.match("abc", "[^a]+")]], [[string.match("hello", "$")]],
  [[string.match("a$b", "a$b")]], [[string.match("x", "x$y")]], [[string.match("end", ".-$")]],
  [[string.match("hello", "(h)(e)(l)(l)(o)")]], [[string.match("é", "[\128-\255]+")]],
  [[string.match("abc", "%")]], [[string.match("abc", "[a")]], [[string.match("abc", "(a")]],
  [[string.match("abc", "a)")]], [[string.match("abc", "%1")]], [[string.match("abc", "%b")]],
  [[string.match("abc", "%f")]], [[string.match("abc", "(()")]], [[string.match("abc", "%g+", -2)]],
  [[string.match(string.rep("a", 40), string.rep("(a)", 33))]],
  [[string.match(string.rep("a", 300), string.rep("a?", 250))]],
  [[string.gsub("hello world", "o", "0")]], [[string.gsub("hello world", "o", "0", 1)]],
  [[string.gsub("hello", "", "-")]], [[string.gsub("abc", "%w", "%0%0")]], [[string.gsub("abc", "(%w)", "%1-")]],
  [[string.gsub("abc", "%w", "%%")]], [[string.gsub("abc", "%w", "%2")]], [[string.gsub("abc", "%w", "%x")]],
  [[string.gsub("$name is $age", "%$(%w+)", {name = "Ann", age = 30})]],
  [[string.gsub("$name is $x", "%$(%w+)", {name = "Ann"})]],
  [[string.gsub("abc", "%w", function(c) return c:upper() .. "." end)]],
  [[string.gsub("abc", "%w", function(c) if c == "b" then return false end return "x" end)]],
  [[string.gsub("abc", "%w", function() return {} end)]], [[string.gsub("abc", "%w", true)]],
  [[string.gsub("abc", "^%w", "X")]], [[string.gsub("hello world", "()o", "%1")]],
  [[string.gsub("abc", "b*", "-")]], [[string.gsub("one two  three", "%s+", " ")]],
  [[("x y z"):gsub("%a", "[%0]")]], [[("hello"):find("l")]], [[("hello"):match("(h)(.)")]],
  [[string.rep("ab", 3, ",")]], [[string.rep("", 5)]], [[string.rep("", 5, "")]], [[string.rep("x", 0)]],
  [[string.rep("x", -1, "y")]], [[string.rep("", 3, ",")]], [[string.rep(5, 2)]], [[string.rep("x")]],
  [[table.concat(table.move({1, 2, 3}, 1, 3, 2), ",")]], [[table.concat(table.move({1, 2, 3}, 2, 3, 1), ",")]],
  [[table.concat(table.move({1, 2, 3}, 1, 3, 1, {9, 9, 9, 9}), ",")]], [[table.move({1}, 1, 0, 5)[1] ]],
  [[table.move(1, 1, 2, 3)]], [[table.move({}, -1, math.maxinteger, 1)]], [[table.move({}, 1, 2, 3, 7)]],
  [[table.move({}, 1, 2, math.maxinteger)]], [[string.rep("x", 1e10)]], [[string.rep("x", 3, 1e10)]],
  [[table.move(setmetatable({}, {__index = function(_, k) return k * 2 end}), 1, 3, 1, {})[3] ]],
  [[#table.move({}, 1, 200000, 1, {})]], [[table.move({1, 2, 3, 4, 5}, 1, 70000, 3)[5] ]],
  [[table.move({}, 1, math.maxinteger, 2)]],
}
local lines = {}
for _, expr in ipairs(cases) do
  local packed = table.pack(pcall(load("return " .. expr)))
  local parts = {}
  for i = 1, packed.n do parts[#parts + 1] = type(packed[i]) .. ":" .. tostring(packed[i]) end
  lines[#lines + 1] = expr .. " => " .. table.concat(parts, " ")
end
local words = {}
for w, pos in ("alpha beta  gamma"):gmatch("(%a+)()") do words[#words + 1] = w .. "@" .. pos end
for k, v in string.gmatch("a=1, b=2", "(%w+)=(%w+)") do words[#words + 1] = k .. v end
for e in string.gmatch("abc", "") do words[#words + 1] = "[" .. e .. "]" end
for e in string.gmatch("abc", "b*", 2) do words[#words + 1] = "<" .. e .. ">" end
for e in string.gmatch("^a^b", "^%a") do words[#words + 1] = e end
lines[#lines + 1] = table.concat(words, " ")
result = table.concat(lines, "\n")
)lua";

// Runs the comparison script in a plain Lua state with the standard libraries and returns its
// result text. Taking the expected lines from the linked Lua itself means that they need no upkeep
// here when a case is added to the script.
std::string RunInStockLua() {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // A failure leaves Lua's message on top of the stack, where it is read for the report. EXPECT is
  // needed because gtest's ASSERT cannot be used in a function that returns a value, and it also
  // lets the state be closed.
  EXPECT_EQ(luaL_dostring(L, kCompare), LUA_OK) << lua_tostring(L, -1);
  lua_getglobal(L, "result");
  // The characters belong to the Lua state, so they are copied before lua_close frees them. A
  // result that was never set gives a null pointer, which becomes the empty text and is refused by
  // the caller.
  const std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
  lua_close(L);
  return text;
}

// The script writes errors as well as results into its lines, so the wording of an error message
// must match the standard libraries too, not merely the fact that a call fails.
TEST_F(PluginLuaTest, TheBoundedFunctionsGiveLuasOwnResultsAndErrors) {
  const std::string expected = RunInStockLua();
  // If the script had failed in the plain state there would be nothing to compare with, so the
  // test stops here.
  ASSERT_FALSE(expected.empty());
  ASSERT_TRUE(Run(kCompare));
  const std::string got = Global("result");
  // Line by line, so that a difference names its case.
  size_t a = 0, b = 0;
  while (a < expected.size() || b < got.size()) {
    // find gives npos when no line feed follows, and the minimum turns that into the end of the
    // text, so the last line is compared like the others.
    const size_t ea = std::min(expected.find('\n', a), expected.size());
    const size_t eb = std::min(got.find('\n', b), got.size());
    EXPECT_EQ(got.substr(b, eb - b), expected.substr(a, ea - a));
    a = ea + 1;
    b = eb + 1;
  }
}

// One C call that would run for ages is stopped at the time limit: backtracking patterns in each
// matching function, copies of an empty text and a move over a huge range.
TEST_F(PluginLuaTest, ALongCallOfTheLibrariesIsStoppedAtTheTimeLimit) {
  // With windows the runtime would ask the user at the limit; without them it stops the script,
  // which is what this test needs.
  SetInteractiveMode(false);
  // The text of 40 letters a has no b, so a pattern of 40 repeated items followed by b fails only
  // after trying a hopeless number of ways to share the letters out. The plain search is slow
  // differently: about 15.7 million starting places, each matching up to 1048576 letters before
  // the b fails. The move would copy 1e12 elements. In all of these the time goes by inside a
  // single library call, where no further Lua instruction is run.
  const char* scripts[] = {
      "string.find(string.rep('a', 40), string.rep('a*', 40) .. 'b')",
      "local ok = pcall(string.match, string.rep('a', 40), string.rep('a-', 40) .. 'b') x = 1",
      "string.gsub(string.rep('a', 40), string.rep('a*', 40) .. 'b', '')",
      "for _ in string.gmatch(string.rep('a', 40), string.rep('a?a?', 40) .. 'b') do end",
      "string.find(string.rep('a', 1 << 24), string.rep('a', 1 << 20) .. 'b', 1, true)",
      "table.move({}, 1, 1e12, 2)",
  };
  for (const char* script : scripts) {
    // A new runtime for each script gives it a fresh set of globals and its own stop reason, so
    // nothing is carried over from the script before.
    runtime_ = std::make_unique<PluginLua>();
    runtime_->SetTimeLimit(0.3);
    EXPECT_FALSE(Run(script)) << script;
    // A failed run alone could also come from a syntax error or another limit, so the reason is
    // checked to be the time limit.
    EXPECT_EQ(runtime_->StoppedAt(), PluginScriptLimit::kTime) << script;
    // This matters for the script with pcall, which sets x right after the protected call. If
    // pcall could swallow the stop, the script would go on and x would be 1.
    EXPECT_EQ(Global("x"), "nil") << script;
  }
  // Copies of an empty text are the empty text at once, where the library would copy it one by one.
  runtime_ = std::make_unique<PluginLua>();
  runtime_->SetTimeLimit(0.3);
  // Both forms are covered, without and with a separator, the separator being empty too. Each
  // length is 0 and the two are joined as text, hence "00". Copying 1e15 times would run into the
  // 0.3 second limit and fail the run.
  ASSERT_TRUE(Run("x = #string.rep('', 1e15) .. #string.rep('', 1e15, '')"));
  EXPECT_EQ(Global("x"), "00");
}

}  // namespace
}  // namespace plugintest
