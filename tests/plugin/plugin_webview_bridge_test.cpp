// The texts between a plug-in page and its runtime: autosave names, page messages, the message to
// the page, JavaScript literals (checked by parsing them back as JSON strings) and dom_get results.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "plugin/plugin_webview_bridge.h"

namespace plugintest {
namespace {

using nlohmann::json;

TEST(PluginWebviewBridge, AutosaveNamesFollowTheWindowKey) {
  const std::string cobs = "SendtoCOBS---10010", blank = "a b/c", empty, odd = "x.y_z-1\xC3\xA9";
  EXPECT_EQ(PluginWebviewAutosaveName(&cobs), "pluginwebview.v1.SendtoCOBS---10010");
  EXPECT_EQ(PluginWebviewAutosaveName(&blank), "pluginwebview.v1.a-b-c");
  EXPECT_EQ(PluginWebviewAutosaveName(nullptr), "pluginwebview.v1.default");
  EXPECT_EQ(PluginWebviewAutosaveName(&empty), "pluginwebview.v1.unknown");
  EXPECT_EQ(PluginWebviewAutosaveName(&odd), "pluginwebview.v1.x.y_z-1--");
}

TEST(PluginWebviewBridge, PageMessagesGiveTheNameAndPayloadText) {
  struct Case {
    const char* body;
    bool taken;
    std::string name;
    std::string payload;
  } cases[] = {
      {R"({"type":"ui.event","name":"n","payload":5})", true, "n", "5"},
      {R"({"type":"ui.event","name":"n","payload":{"b":[1,2],"a":"x"}})", true, "n", R"({"a":"x","b":[1,2]})"},
      {R"({"type":"ui.event","name":"n"})", true, "n", "null"},
      {R"({"type":"ui.event","name":"n","payload":null})", true, "n", "null"},
      {R"({"type":"ui.event","name":"n","payload":"tab\tq\"'\\"})", true, "n", R"("tab\tq\"'\\")"},
      {R"({"type":"ui.event","payload":true})", true, "", "true"},
      {R"({"type":"ui.event","name":7})", true, "", "null"},
      {R"({"type":"ui.click","name":"n"})", false, "", ""},
      {R"(["ui.event"])", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string name = "unset", payload = "unset";
    EXPECT_EQ(ReadPluginPageMessage(json::parse(c.body), name, payload), c.taken) << c.body;
    if (!c.taken) continue;
    EXPECT_EQ(name, c.name) << c.body;
    EXPECT_EQ(payload, c.payload) << c.body;
  }
}

TEST(PluginWebviewBridge, TheMessageToThePageCarriesJsonOrTheTextAsAString) {
  const std::string hard = "tab\there\nnew \"double\" 'single' back\\slash\r";
  struct Case {
    std::string payloadText;
    json payload;
  } cases[] = {
      {"hello", "hello"},
      {"42", 42},
      {R"({"a":[1,true]})", json{{"a", {1, true}}}},
      {"null", nullptr},
      {hard, hard},
  };
  for (const Case& c : cases) {
    const json message = json::parse(PluginUiEmitMessage("evt", c.payloadText));
    EXPECT_EQ(message, (json{{"type", "ui.emit"}, {"event", "evt"}, {"payload", c.payload}})) << c.payloadText;
  }
  // Bytes that are not UTF-8 are replaced rather than failing the whole message.
  const json repaired = json::parse(PluginUiEmitMessage("evt", "bad \xFF byte"));
  EXPECT_EQ(repaired["payload"], "bad \xEF\xBF\xBD byte");
}

TEST(PluginWebviewBridge, JavaScriptLiteralsGiveTheTextBack) {
  for (const std::string text : {std::string("plain"), std::string("tab\tnl\ncr\r\"dq\" 'sq' \\bs"),
                                 std::string(R"({"type":"ui.emit","payload":"a\"b"})")}) {
    const std::string literal = PluginJsStringLiteral(text, true);
    EXPECT_EQ(literal.find('\n'), std::string::npos);
    // JSON reads a double-quoted JavaScript literal alike once \' is taken as '.
    std::string asJson = literal;
    for (size_t at = asJson.find("\\'"); at != std::string::npos; at = asJson.find("\\'", at)) asJson.erase(at, 1);
    EXPECT_EQ(json::parse(asJson).get<std::string>(), text) << literal;
    EXPECT_EQ(PluginJsStringLiteral(text, false), literal.substr(1, literal.size() - 2));
  }
}

TEST(PluginWebviewBridge, DomGetResultsAreTextsDigitsOrEmpty) {
  struct Case {
    const char* result;
    const char* text;
  } cases[] = {{R"("typed value")", "typed value"}, {"42", "42"},     {"true", "true"},  {"null", ""},
               {"not json", ""},                    {R"([1,"a"])", R"([1,"a"])"}, {R"({"k":1})", R"({"k":1})"}};
  for (const Case& c : cases) EXPECT_EQ(PluginDomGetText(c.result), c.text) << c.result;
}

}  // namespace
}  // namespace plugintest
