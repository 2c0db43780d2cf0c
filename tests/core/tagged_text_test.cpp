// Tagged text: marker search, element reading, keyed setters and the element writers.
#include "core/tagged_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds its own copies of the texts, so a check does not depend on the callback's pointers staying
// valid.
struct Notice {
  std::string caption, text;
  MessageBoxStyle style;
};
// Global because the notice hook is a plain function pointer and cannot carry a test's state.
std::vector<Notice> g_notices;

void RecordNotice(const char* caption, const char* text, MessageBoxStyle style) {
  g_notices.push_back({caption, text, style});
}

class TaggedText : public ::testing::Test {
 protected:
  void SetUp() override {
    g_notices.clear();
    SetTaggedTextNotice(&RecordNotice);
  }
  void TearDown() override { SetTaggedTextNotice(nullptr); }
};

}  // namespace

TEST_F(TaggedText, ExtractBetweenFindsMarkersWithoutRegardToCase) {
  const char* text = "head <B>first</b> tail <b>second</B>";
  const char* cursor = text;
  char out[16] = "x";
  // The limit counts characters without the NUL, hence 15 for a buffer of 16. On success the
  // cursor moves behind the end marker, ready for the next search.
  ASSERT_TRUE(ExtractBetween(&cursor, "<b>", "</B>", out, 15, true));
  EXPECT_STREQ(out, "first");
  EXPECT_STREQ(cursor, " tail <b>second</B>");
  // The limit is inclusive: "second" has exactly 6 characters.
  ASSERT_TRUE(ExtractBetween(&cursor, "<b>", "</b>", out, 6, true));
  EXPECT_STREQ(out, "second");
  EXPECT_STREQ(cursor, "");
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(TaggedText, ExtractBetweenFailures) {
  const char* text = "a [abcd] b [xy";
  char out[16] = "x";

  // Missing start marker: the cursor stays and the notice names the marker.
  const char* cursor = text;
  EXPECT_FALSE(ExtractBetween(&cursor, "{", "}", out, 15, true));
  EXPECT_EQ(cursor, text);
  EXPECT_STREQ(out, "");
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(g_notices[0].caption, "Error");
  EXPECT_EQ(g_notices[0].text, "Could not locate [{]");
  EXPECT_EQ(g_notices[0].style, MessageBoxStyle::kInfo);

  // Marked text longer than maxLen: false, the cursor behind the start marker.
  cursor = text;
  // "abcd" is one character over the limit of 3. The start marker was found, so the cursor has
  // moved although the call fails.
  EXPECT_FALSE(ExtractBetween(&cursor, "[", "]", out, 3, true));
  EXPECT_STREQ(cursor, "abcd] b [xy");
  EXPECT_STREQ(out, "");
  ASSERT_EQ(g_notices.size(), 2u);
  // The position is the start marker's offset from where the search began: 'a' is 0, the blank 1,
  // the bracket 2.
  EXPECT_EQ(g_notices[1].text, "Could not locate [[] at expected position (2)");
  cursor = text;
  EXPECT_TRUE(ExtractBetween(&cursor, "[", "]", out, 4, true));
  EXPECT_STREQ(out, "abcd");

  // Missing end marker: the cursor stays behind the start marker.
  EXPECT_FALSE(ExtractBetween(&cursor, "[", "]", out, -1, true));
  EXPECT_STREQ(cursor, "xy");
  ASSERT_EQ(g_notices.size(), 3u);
  EXPECT_EQ(g_notices[2].text, "Could not locate []]");

  // Without showErrors nothing is told.
  cursor = text;
  EXPECT_FALSE(ExtractBetween(&cursor, "<", ">", out, 15, false));
  EXPECT_EQ(g_notices.size(), 3u);
}

TEST_F(TaggedText, ExtractBetweenWithoutLimit) {
  const std::string page = "<pre>" + std::string(5000, 'z') + "</PRE>rest";
  const char* cursor = page.c_str();
  std::string out;
  ASSERT_TRUE(ExtractBetween(&cursor, "<PRE>", "</pre>", &out, false));
  EXPECT_EQ(out, std::string(5000, 'z'));
  EXPECT_STREQ(cursor, "rest");
  // "rest" holds no marker; the failure also empties the string filled by the call before.
  EXPECT_FALSE(ExtractBetween(&cursor, "<pre>", "</pre>", &out, false));
  EXPECT_TRUE(out.empty());

  // Without a limit nothing bounds the copy, so the buffer is as large as the whole page and its
  // NUL.
  std::vector<char> buffer(page.size() + 1);
  cursor = page.c_str();
  ASSERT_TRUE(ExtractBetween(&cursor, "<pre>", "</pre>", buffer.data(), -1, false));
  EXPECT_EQ(std::string(buffer.data()), std::string(5000, 'z'));
}

TEST_F(TaggedText, ElementsOfAFileOneAfterTheOther) {
  // A list in the form of the observatory profiles: top-level elements, one nested block.
  std::string file;
  WriteTagInt(file, "version", 131071);
  WriteTagInt(file, "active_observatory", -1);
  // The enclosing tags are written by hand, since the element writers take one value at a time.
  file += "<observatory>\r\n";
  WriteTagText(file, "label", "Home <roof>");
  WriteTagDouble(file, "latitude", 40.5627);
  file += "</observatory>\r\n";
  EXPECT_EQ(file,
            "<version>131071</version>\r\n<active_observatory>-1</active_observatory>\r\n"
            "<observatory>\r\n<label>Home <roof></label>\r\n<latitude>40.562700</latitude>\r\n"
            "</observatory>\r\n");

  const char* cursor = file.c_str();
  // A tag name may have 255 characters and its NUL; the value buffer likewise has one byte more
  // than the 1023 passed as limit.
  char tag[256], value[1024];
  std::vector<std::pair<std::string, std::string>> elements;
  while (ExtractTagValue(&cursor, tag, value, 1023)) elements.emplace_back(tag, value);
  // The nested block counts as one element. Its inner elements stay raw text in the value until
  // they are read separately.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0], (std::pair<std::string, std::string>{"version", "131071"}));
  EXPECT_EQ(elements[1].second, "-1");
  EXPECT_EQ(elements[2].first, "observatory");

  // The second pass reads the copy kept in elements, because value is overwritten by each element
  // found.
  const char* inner = elements[2].second.c_str();
  std::string label;
  double latitude = 0;
  while (ExtractTagValue(&inner, tag, value, 1023)) {
    // A setter does nothing when the key differs, so both can be called for every element without
    // a branch.
    SetStringByKey(tag, "label", value, &label);
    SetRealByKey(tag, "latitude", value, &latitude);
  }
  EXPECT_EQ(label, "Home <roof>");  // texts are not escaped; a "<" inside still reads back
  EXPECT_DOUBLE_EQ(latitude, 40.5627);
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(TaggedText, ExtractTagValueMatchesTagsWithoutRegardToCase) {
  const char* cursor = "<Name>x</NAME><next>";
  char tag[256], value[16];
  ASSERT_TRUE(ExtractTagValue(&cursor, tag, value, 15));
  // The name is returned as the opening tag spells it, not as the closing one does.
  EXPECT_STREQ(tag, "Name");
  EXPECT_STREQ(value, "x");
  EXPECT_STREQ(cursor, "<next>");
  EXPECT_FALSE(ExtractTagValue(&cursor, tag, value, 15));  // no closing tag

  // A tag name longer than 255 characters is not an element.
  const std::string longTag = "<" + std::string(256, 't') + ">v</" + std::string(256, 't') + ">";
  cursor = longTag.c_str();
  EXPECT_FALSE(ExtractTagValue(&cursor, tag, value, 15));
  // A value longer than maxLen fails without a notice.
  cursor = "<a>0123456789abcdefg</a>";
  // The value has 17 characters against a limit of 15.
  EXPECT_FALSE(ExtractTagValue(&cursor, tag, value, 15));
  EXPECT_TRUE(g_notices.empty());
}

TEST_F(TaggedText, SettersByKey) {
  bool flag = false;
  int number = 7;
  double real = 0;
  char text[6] = "old";
  std::string str = "old";
  // A leading blank is skipped, and any number other than zero switches the flag on.
  SetBoolByKey("flag", "flag", " 2", &flag);
  SetIntByKey("Number", "number", "5", &number);  // names match exactly: case matters
  SetRealByKey("real", "real", "-1.25e2", &real);
  // The size includes the NUL, so five characters of the text remain.
  SetTextByKey("text", "text", "longer than six", text, sizeof text);
  SetStringByKey("str", "other", "new", &str);
  EXPECT_TRUE(flag);
  EXPECT_EQ(number, 7);
  EXPECT_DOUBLE_EQ(real, -125.0);
  EXPECT_STREQ(text, "longe");  // cut to the buffer
  EXPECT_EQ(str, "old");

  struct IntCase {
    const char* text;
    int expected;
  };
  // Reading stops at the first character that is no digit, and a text without digits gives 0.
  // Values out of range are held at the limits of int; the lowest is written as a difference
  // because 2147483648 itself does not fit an int.
  const IntCase ints[] = {{"42", 42}, {"  -17abc", -17}, {"+3", 3}, {"abc", 0}, {"", 0},
                          {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1}};
  for (const IntCase& c : ints) EXPECT_EQ(ReadTagInt(c.text), c.expected) << c.text;
  SetBoolByKey("flag", "flag", "0", &flag);
  EXPECT_FALSE(flag);
}
