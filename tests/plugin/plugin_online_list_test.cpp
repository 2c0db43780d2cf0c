// The list of offered plug-ins: its version, its records, the element names compared exactly and
// the length limits of elements and values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/plugin_online_list.h"

namespace {

// Feeds hand-built lists to ParsePluginOnlineList and compares the names of the records that come
// back, then looks at single fields. This helper wraps the elements of one record, while the
// version element is added by each case, since its place and value are under test. The return
// value and the records are separate answers: a list may be accepted with no records, or accepted
// although its reading stopped early.
std::string Record(const std::string& inner) { return "<plugin>\r\n" + inner + "</plugin>\r\n"; }

TEST(PluginOnlineListTest, RecordsVersionAndLimits) {
  // The opening tag must match exactly, so <Plugin_name> is passed over, but the closing tag may
  // differ in case, as </PLUGIN_NAME> does. An unknown element such as <extra> does no harm to the
  // record.
  const std::string full = "<plugin_version>1.3</plugin_version><min_norvex_version>13000</min_norvex_version>"
                           "<Plugin_name>Ignored</Plugin_name><plugin_name>Alpha</PLUGIN_NAME>"
                           "<plugin_author>Ann</plugin_author><plugin_url>https://a.example/</plugin_url>"
                           "<plugin_desc>Line one\r\nline two</plugin_desc><plugin_file>alpha</plugin_file>"
                           "<extra>kept out</extra>\r\n";
  // One character over the limit of 4,095. The name before the long value is kept, while
  // plugin_file after it stays empty.
  const std::string longValue = "<plugin_name>Cut</plugin_name><plugin_desc>" + std::string(4096, 'd') +
                                "</plugin_desc><plugin_file>cut</plugin_file>";
  // The padding alone is one character over 65,535. This element and the good record after it are
  // both lost, yet the call still succeeds with the records read before.
  const std::string longElement = "<plugin><plugin_name>Huge</plugin_name><pad>" + std::string(65536, 'p') +
                                  "</pad></plugin>\r\n";
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    std::vector<std::string> names;  // plugin_name of each record
  };
  // The version is looked for in the whole text and in any letter case, but <Plugin> with a
  // capital does not count as a record.
  const Case cases[] = {
      {"two records", "<version>131071</version>\r\n" + Record(full) + Record("<plugin_name>Beta</plugin_name>"), true,
       {"Alpha", "Beta"}},
      {"version after the records", Record(full) + "<VERSION>131071</VERSION>", true, {"Alpha"}},
      {"version 131070", "<version>131070</version>\r\n" + Record(full), false, {}},
      {"no version", Record(full), false, {}},
      {"a value over 4,095 characters ends its record", "<version>131071</version>" + Record(longValue), true,
       {"Cut"}},
      {"an element over 65,535 characters ends the list",
       "<version>131071</version>" + Record(full) + longElement + Record("<plugin_name>Never</plugin_name>"), true,
       {"Alpha"}},
      {"other top-level elements", "<version>131071</version><news>x</news><Plugin>" + full + "</Plugin>", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<PLUGIN_MANIFEST>> records;
    EXPECT_EQ(ParsePluginOnlineList(c.text, records), c.ok);
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r->plugin_name);
    EXPECT_EQ(names, c.names);
  }

  std::vector<std::unique_ptr<PLUGIN_MANIFEST>> records;
  ASSERT_TRUE(ParsePluginOnlineList("<version>131071</version>" + Record(full) + Record(longValue), records));
  const PLUGIN_MANIFEST& a = *records[0];
  EXPECT_EQ(a.plugin_version, "1.3");
  EXPECT_EQ(a.min_version, 13000);
  EXPECT_EQ(a.plugin_author, "Ann");
  EXPECT_EQ(a.plugin_url, "https://a.example/");
  // Shown in the window and the install question, a list's text keeps no line break of its own.
  EXPECT_EQ(a.plugin_desc, "Line one line two");
  EXPECT_EQ(a.plugin_file, "alpha");
  EXPECT_EQ(records[1]->plugin_desc, "") << "the over-long value and what follows it are not read";
  EXPECT_EQ(records[1]->plugin_file, "");
}

TEST(PluginOnlineListTest, OnlyPlainNamesNameAFolder) {
  for (const char* name : {"alpha", "a.b", "x-1"}) EXPECT_TRUE(IsPlainPackageName(name)) << name;
  // Separators of either kind, the empty name and the two dot names are refused; a dot inside a
  // name, as in "a.b", is fine.
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "../x"}) EXPECT_FALSE(IsPlainPackageName(name)) << name;
}

}  // namespace
