/*
 * Checks the plug-in key-value store through the Lua binding and, for the digits of doubles,
 * through the C++ class itself. Scripts load a store by its label, read or set values and leave
 * what they got in Lua globals, which the tests compare as text. The parsing test writes a store
 * file by hand and the saving test compares the written file byte by byte, so together they fix
 * the file format in both directions. Other tests fix which stores may be saved at all and which
 * arguments are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app_data_paths.h"
#include "platform/child_process.h"
#include "plugin/plugin_kvp.h"
#include "plugin/plugin_lua_fixture.h"

namespace plugintest {
namespace {

// Spells out where a label's store lives: "night" gives plugins/kvp_night.txt under the
// application-data folder. The tests that write or read a store file directly depend on the store
// using the same rule.
std::string KvpFile(const std::string& label) { return GetAppDataDir() + "/plugins/kvp_" + label + ".txt"; }

// Binary mode keeps line endings as they are on disk, so the comparison covers each byte. A file
// that cannot be opened reads as the empty text.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST_F(PluginLuaTest, StoreFileLinesAndValuesReadAsTheirTypes) {
  // An output stream creates a file but not its folder, so the folder must exist before the store
  // file is written.
  std::filesystem::create_directories(GetAppDataDir() + "/plugins");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a script loads it. The last line has no line feed and must be read all the same.
  std::ofstream(KvpFile("night"), std::ios::binary) << "# Norvex Plugin KVP\n"
                                                        "# Plugin: night\n"
                                                        "\n"
                                                        "  speed =  12 \n"
                                                        "a=b=c\n"
                                                        "no equals here\n"
                                                        "#x=1\n"
                                                        "flag = YES \r\n"
                                                        "two=2\n"
                                                        "mixed=12abc\n"
                                                        "word=abc\n"
                                                        "sci=1e3\n"
                                                        "big=99999999999\n"
                                                        "neg= -7\n"
                                                        "=no key\n"
                                                        "dup=1\n"
                                                        "dup=2";
  struct Case {
    const char* expression;
    const char* expected;  // tostring of the result
  };
  // A line is split at its first equals sign, so "a=b=c" gives "b=c" for a. Lines without an
  // equals sign, with a leading # or with an empty key give nothing. A text that is neither true
  // nor false, such as 2, gives the caller's default, hence both false and true for 'two'. An
  // integer is read from the leading digits, so 12abc gives 12, while 99999999999 does not fit an
  // int and gives the default 3. Of two lines with the same key the later one counts.
  const Case cases[] = {
      {"kvp:get_int('speed', -1)", "12"},
      {"kvp:get_string('speed', '')", "12"},
      {"kvp:get_string('a', '')", "b=c"},
      {"kvp:get_string('no equals here', 'absent')", "absent"},
      {"kvp:get_string('#x', 'absent')", "absent"},
      {"kvp:get_bool('flag', false)", "true"},
      {"kvp:get_bool('two', false)", "false"},
      {"kvp:get_bool('two', true)", "true"},
      {"kvp:get_bool('missing', true)", "true"},
      {"kvp:get_int('mixed', 0)", "12"},
      {"kvp:get_int('word', 5)", "5"},
      {"kvp:get_double('word', 2.5)", "2.5"},
      {"kvp:get_double('sci', 0)", "1000.0"},
      {"kvp:get_int('big', 3)", "3"},
      {"kvp:get_int('neg', 0)", "-7"},
      {"kvp:get_string('', 'absent')", "absent"},
      {"kvp:get_string('dup', '')", "2"},
  };
  for (const Case& c : cases) {
    // The store is loaded anew for each expression, so no case depends on an earlier one.
    ASSERT_TRUE(Run(std::string("local kvp = host.kvp.load('night') result = tostring(") + c.expression + ")"))
        << c.expression;
    EXPECT_EQ(Global("result"), c.expected) << c.expression;
  }
}

TEST_F(PluginLuaTest, SavedValuesAreWrittenInKeyOrderAndReadBack) {
  // The keys are set out of order on purpose. The doubled backslash reaches Lua as its \n escape,
  // so the value of 'f' holds a real line feed followed by what looks like another entry.
  ASSERT_TRUE(Run("local kvp = host.kvp.load('test')\n"
                  "kvp:set_int('b', -5) kvp:set_bool('a', true) kvp:set_double('c', 0.1) kvp:set_double('d', 2.0)\n"
                  "kvp:set_string('e', '  padded  ') kvp:set_string('f', 'line one\\nx=y') kvp:set_bool('g', false)\n"
                  "saved = kvp:save()"));
  EXPECT_EQ(Global("saved"), "true");
  // Booleans are written as 1 and 0 and the double 2.0 as plain 2, so the file does not record a
  // value's type; the getter chosen when reading decides it.
  EXPECT_EQ(ReadAll(KvpFile("test")),
            "# Norvex Plugin KVP\n# Plugin: test\n\na=1\nb=-5\nc=0.10000000000000001\nd=2\ne=  padded  \n"
            "f=line one\nx=y\ng=0\n");
  // No script ever set 'x'. Its value comes from the second line of 'f', which the file cannot
  // tell from an entry.
  ASSERT_TRUE(Run("local kvp = host.kvp.load('test')\n"
                  "c = kvp:get_string('c', '') e = kvp:get_string('e', '') f = kvp:get_string('f', '')\n"
                  "x = kvp:get_string('x', '') a = kvp:get_bool('a', false) g = kvp:get_bool('g', true)"));
  EXPECT_EQ(Global("c"), "0.10000000000000001");
  EXPECT_EQ(Global("e"), "padded") << "blanks around a value are lost";
  EXPECT_EQ(Global("f"), "line one") << "a value is cut at its line feed";
  EXPECT_EQ(Global("x"), "y") << "and the rest reads as a line of its own";
  EXPECT_EQ(Global("a"), "true");
  EXPECT_EQ(Global("g"), "false");
}

// Doubles are stored as printf's "%.17g" writes them.
TEST_F(PluginLuaTest, DoublesAreStoredWithSeventeenSignificantDigits) {
  // The values cover doubles that are exact in binary (2.0, -0.5, 123456789.125), ones that are
  // not (0.1, a third), and two whose size makes %g switch to an exponent.
  const double values[] = {0.1, 2.0, -0.5, 1.0 / 3.0, 1e21, 6.02214076e-23, 123456789.125};
  for (double value : values) {
    // A store made directly has no file, which is enough here because the value is read back from
    // memory.
    CPluginKVP store;
    store.SetDouble("v", value);
    // A hexadecimal literal hands printf the double exactly.
    std::ostringstream literal;
    // A decimal 0.1 could be read by the printf program in a wider type and come out as 0.1, where
    // the double gives 0.10000000000000001. The hexadecimal form leaves nothing to round.
    literal << std::hexfloat << value;
    const platform::ChildResult printf = platform::ChildProcess::Run({"printf", "%.17g", literal.str()});
    ASSERT_TRUE(printf.Succeeded()) << printf.error;
    EXPECT_EQ(store.GetString("v", ""), printf.out) << literal.str();
  }
}

TEST_F(PluginLuaTest, AStoreWithoutAFileSavesNothing) {
  struct Case {
    const char* make;   // Lua expression making the store
    bool saves;
    const char* file;   // the file that must (or must not) exist afterwards, under app data
  };
  // The refused labels hold a slash or a space; the accepted one shows that letters, digits, a
  // dot, a dash and an underscore are fine. A refused label still gives a store that takes values,
  // and only its save reports false.
  const Case cases[] = {
      {"CPluginKVP()", false, nullptr},
      {"CPluginKVP.new()", false, nullptr},
      {"host.kvp.load('../escape')", false, "escape.txt"},
      {"host.kvp.load('a/b')", false, "plugins/kvp_a/b.txt"},
      {"host.kvp.load('with space')", false, "plugins/kvp_with space.txt"},
      {"host.kvp.load('ok.label-1_2')", true, "plugins/kvp_ok.label-1_2.txt"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Run(std::string("local s = ") + c.make + " s:set_int('k', 1) saved = s:save()")) << c.make;
    EXPECT_EQ(Global("saved"), c.saves ? "true" : "false") << c.make;
    // Stores made without a label name no path to look for. For the others the file must exist
    // exactly when the save reported success.
    if (c.file) EXPECT_EQ(std::filesystem::exists(GetAppDataDir() + "/" + c.file), c.saves) << c.make;
  }
  // Listing the whole folder also catches a refused label that was saved under some altered name,
  // which the check of single paths would miss.
  EXPECT_EQ(testsupport::FolderEntries(GetAppDataDir() + "/plugins"),
            (std::vector<std::string>{"kvp_ok.label-1_2.txt"}));
}

TEST_F(PluginLuaTest, StoreMethodsRefuseArgumentsOfTheWrongKind) {
  // The methods are taken with a dot and given the store by hand, so that a plain table can stand
  // in its place. The three calls fail for different reasons: 2.5 is no integer, {} is no store,
  // and the default value is missing.
  ASSERT_TRUE(Run("local s = CPluginKVP()\n"
                  "ok1 = pcall(s.set_int, s, 'k', 2.5)\n"
                  "ok2 = pcall(s.get_int, {}, 'k', 1)\n"
                  "ok3 = pcall(s.get_string, s, 'k')"));
  EXPECT_EQ(Global("ok1"), "false");
  EXPECT_EQ(Global("ok2"), "false");
  EXPECT_EQ(Global("ok3"), "false");
}

}  // namespace
}  // namespace plugintest
