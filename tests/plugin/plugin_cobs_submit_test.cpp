// The COBS submission functions of host through the plug-in runtime: json_decode's values and
// errors, get_cobs_defaults without the comet window, cobs_submit's field check, the JSON body read
// back by Python's json, and the submission against a loopback HTTPS stand-in (headers, token
// choice, https only, toast escaping, empty answers and a server that never answers).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "comets/settings_cobs_options.h"
#include "plugin/plugin_host_cobs_submit.h"
#include "plugin_lua_fixture.h"
#include "support/https_test_server.h"
#include "support/python_reference.h"
#include "support/scoped_env.h"

namespace plugintest {
namespace {

// A Lua function that makes a table with every field of the record, each the empty text.
constexpr const char* kEmptyRecordLua = R"lua(
  local function empty_record()
    local t = {}
    for _, k in ipairs({"obs_type","observer_icq","comet_name","obs_date","submit_mode","obs_location",
      "obs_magnitude","obs_method","ref_catalog","inst_type","inst_aperture","inst_ratio","inst_power",
      "coma_diameter","phot_aper_shape","phot_aper_size","phot_aper_unit","cam_type","chip_type","software",
      "img_corr","obs_pub","img_num","img_coadd","mag_error","comp_star_mag","pix_size_x","pix_size_y",
      "pix_size_unit","obs_comment","tail_length","tail_length_unit","tail_pa"}) do t[k] = "" end
    return t
  end
)lua";

// The Lua chunk leaves its findings in globals, which are then read back as text. A null turns
// into nil: in an array it leaves a hole and the later elements keep their index, so a[3] is still
// 3; in an object the member is simply absent. Malformed text raises a Lua error, which pcall
// catches here.
TEST_F(PluginLuaTest, JsonDecodeGivesLuaValuesAndNamesItsErrors) {
  ASSERT_TRUE(Run(R"lua(
    local a = host.json_decode("[1, null, 3]")
    arr = tostring(a[1]) .. "," .. tostring(a[2]) .. "," .. tostring(a[3]) .. "," .. math.type(a[1])
    local o = host.json_decode('{"a": null, "b": {"c": [true, "x"]}}')
    obj = tostring(o.a) .. "," .. tostring(o.b.c[1]) .. "," .. o.b.c[2]
    emptyobj = tostring(next(host.json_decode('{"a": null}')))
    big = host.json_decode("18446744073709551615")
    bigtype = math.type(big)
    half = host.json_decode("2.5")
    halftype = math.type(half)
    seven = math.type(host.json_decode("7"))
    local ok1, e1 = pcall(host.json_decode, "")
    empty = tostring(ok1) .. "|" .. tostring(e1)
    local ok2, e2 = pcall(host.json_decode, "[1,]")
    comma = tostring(ok2) .. "|" .. tostring(e2)
  )lua")) << (StatusTexts().empty() ? "" : StatusTexts().back());
  EXPECT_EQ(Global("arr"), "1,nil,3,integer");
  EXPECT_EQ(Global("obj"), "nil,true,x");
  EXPECT_EQ(Global("emptyobj"), "nil") << "a null member leaves the table empty";
  // 18446744073709551615 is 2^64 - 1. It stays an integer, and Lua's integers are signed 64-bit,
  // so the same bits read as -1 and are not rounded to a float.
  EXPECT_EQ(Global("big"), "-1");
  EXPECT_EQ(Global("bigtype"), "integer");
  EXPECT_EQ(Global("half"), "2.5");
  EXPECT_EQ(Global("halftype"), "float");
  EXPECT_EQ(Global("seven"), "integer");
  // Searching with rfind from position 0 is a test for the prefix; the parser's own wording after
  // it is left open.
  EXPECT_EQ(Global("empty").rfind("false|json_decode: ", 0), 0u) << Global("empty");
  EXPECT_EQ(Global("comma").rfind("false|json_decode: ", 0), 0u) << Global("comma");
}

TEST_F(PluginLuaTest, DefaultsWithoutTheCometWindowAndTheFieldCheck) {
  PluginCobsContext context;
  context.isSendToCobs = true;
  runtime_->SetCobsContext(context);
  ASSERT_TRUE(Run(std::string(kEmptyRecordLua) + R"lua(
    local d = host.get_cobs_defaults()
    local n = 0
    for _ in pairs(d) do n = n + 1 end
    count = n
    kinds = d.obs_type .. "," .. d.submit_mode
    local r = host.cobs_submit(d)
    first = tostring(r.success) .. "|" .. r.message
    local t = empty_record()
    t.img_num = 5
    local r2 = host.cobs_submit(t)
    number = tostring(r2.success) .. "|" .. r2.message
    local r3 = host.cobs_submit("x")
    other = tostring(r3.success) .. "|" .. r3.message
  )lua")) << (StatusTexts().empty() ? "" : StatusTexts().back());
  // Without the comet window only obs_type and submit_mode are given. Submitting these defaults
  // unchanged therefore fails at the missing observer_icq.
  EXPECT_EQ(Global("count"), "2");
  EXPECT_EQ(Global("kinds"), "C,test");
  EXPECT_EQ(Global("first"), "false|Exception: Missing or invalid field: observer_icq");
  // A field must be text: the number 5 is turned down although it could be converted, while the
  // empty texts in the other fields pass. Failures come back in the result's success and message
  // and do not raise a Lua error.
  EXPECT_EQ(Global("number"), "false|Exception: Missing or invalid field: img_num");
  EXPECT_EQ(Global("other"), "false|Unknown error.");
}

// A record with every field empty except the given ones.
CobsRecord Record(std::initializer_list<std::pair<const char*, const char*>> values) {
  CobsRecord record;
  for (const auto& [key, value] : values) {
    for (size_t i = 0; i < kCobsFieldCount; ++i) {
      if (std::strcmp(kCobsFields[i].key, key) == 0) record[i] = value;
    }
  }
  return record;
}

TEST(CobsBody, BodiesParseBackWithTheRightKinds) {
  struct Case {
    CobsRecord record;
    const char* parsed;  // as Python's json reads and writes it
  };
  // An empty field is left out of the body. Text that is a JSON number goes out bare, so "1e5" is
  // read back as 100000.0; other text, such as "+5" or " 9.8", is quoted unchanged. submit_mode
  // becomes validate_only, true for "Test" and false for "real". The tail's unit and angle are
  // sent only along with a tail length.
  const Case cases[] = {
      {Record({{"submit_mode", "Test"}}), R"({"validate_only":true})"},
      {Record({{"submit_mode", "real"}, {"obs_type", "C"}}), R"({"type":"C","validate_only":false})"},
      {Record({{"obs_magnitude", " 9.8"}}), R"({"magnitude":" 9.8"})"},
      {Record({{"obs_magnitude", "9.8"}, {"inst_aperture", "1e5"}, {"inst_ratio", "-0.5E-2"}}),
       R"({"magnitude":9.8,"instrument_aperture":100000.0,"instrument_focal_ratio":-0.005})"},
      {Record({{"obs_magnitude", "+5"}, {"inst_aperture", ".5"}, {"inst_ratio", "5."}, {"coma_diameter", "007"},
               {"phot_aper_size", "1e"}, {"img_corr", "."}}),
       R"({"magnitude":"+5","instrument_aperture":".5","instrument_focal_ratio":"5.","coma_diameter":"007",)"
       R"("photometry_aperture_size":"1e","image_correction":"."})"},
      {Record({{"obs_comment", "a \"quoted\"\nline\\\x01"}}), R"({"obs_comment":"a \"quoted\"\nline\\\u0001"})"},
      {Record({{"tail_length_unit", "m"}, {"tail_pa", "320"}}), R"({})"},
      {Record({{"tail_length", "4.5"}, {"tail_length_unit", "m"}, {"tail_pa", "320"}}),
       R"({"tail_length":4.5,"tail_length_unit":"m","tail_pa":320})"},
  };
  testsupport::TempDir dir;
  const std::string path = (dir / "bodies.txt").string();
  {
    std::ofstream out(path, std::ios::binary);
    // One body to a line works because a line break inside a value is escaped, as the obs_comment
    // case shows.
    for (const Case& c : cases) out << BuildCobsBody(c.record) << "\n";
  }
  // Compared as exact bytes, since the round trip through Python would hide extra spaces.
  EXPECT_EQ(BuildCobsBody(cases[0].record), "{\"validate_only\":true}");
  EXPECT_EQ(BuildCobsBody(cases[6].record), "{}");
  const platform::ChildResult result =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "plugin" / "cobs_body.py", {path});
  ASSERT_TRUE(result.Succeeded()) << result.err;
  std::istringstream lines(result.out);
  for (const Case& c : cases) {
    std::string line;
    // The script's lines are matched to the cases by position, so a missing line stops the test
    // before later ones are compared.
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, c.parsed) << BuildCobsBody(c.record);
  }
}

TEST(CobsBody, NumberTestFollowsJsonsGrammar) {
  // Accepted are an optional minus, a whole part without extra leading zeros, then optionally a
  // point with digits and an exponent with digits.
  for (const char* yes : {"0", "9.8", "-1", "1e5", "1E+5", "-0.5e-2", "10", "0.001"})
    EXPECT_TRUE(IsCobsNumberText(yes)) << yes;
  // Each of these breaks one rule: blanks around the number, a plus sign, no digit on one side of
  // the point, leading zeros, or an exponent without digits.
  for (const char* no : {"", " 9.8", "9.8 ", "+5", ".5", "5.", "007", "1e", "-", ".", "1.2.3", "0x1", "1e+"})
    EXPECT_FALSE(IsCobsNumberText(no)) << no;
}

// The submission against the stand-in: the runtime of "Send to COBS" whose toasts are recorded.
class CobsSubmitTest : public PluginLuaTest {
 protected:
  void SetUp() override {
    PluginLuaTest::SetUp();
    PluginCobsContext context;
    context.isSendToCobs = true;
    // The toast arrives after cobs_submit has returned to Lua, while the test is polling, so the
    // list is reached only under its lock.
    context.toast = [this](const std::string& text) {
      std::lock_guard<std::mutex> lock(toastLock_);
      toasts_.push_back(text);
    };
    runtime_->SetCobsContext(context);
  }
  // With custom 1 the given token is used, with 0 the installation's default, even though the
  // given one is still saved. The ASSERT leaves only this helper, so a failed save is reported but
  // the calling test goes on.
  void SaveOptions(const std::string& url, const std::string& token, int custom) {
    SETTINGS_COBS_OPTIONS options = MakeDefaultCOBSOptions();
    SetCOBSOptionsText(options.url, url);
    SetCOBSOptionsText(options.token, token);
    options.useCustomToken = custom;
    ASSERT_TRUE(SaveCOBSOptions(options));
  }
  // Submits a full record from Lua and waits for the toast.
  std::string SubmitAndWaitForToast(double seconds = 15) {
    // Counted before submitting, so that a toast from an earlier submission in the same test is
    // not taken for this one's.
    const size_t before = ToastCount();
    EXPECT_TRUE(Run(std::string(kEmptyRecordLua) + R"lua(
      local t = empty_record()
      t.obs_type = "C"; t.observer_icq = "XYZ01"; t.submit_mode = "test"; t.obs_magnitude = "9.8"
      local r = host.cobs_submit(t)
      result = tostring(r.success) .. "|" .. r.message
    )lua"));
    // "true|OK" means only that the record was accepted for sending. Later failures, such as a
    // missing token or an error from the server, are shown by the toast alone.
    EXPECT_EQ(Global("result"), "true|OK");
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (ToastCount() == before && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Locked only after the last ToastCount call, which takes the same lock; a std::mutex must not
    // be locked twice by one thread.
    std::lock_guard<std::mutex> lock(toastLock_);
    return toasts_.size() > before ? toasts_.back() : "(no toast)";
  }
  size_t ToastCount() {
    std::lock_guard<std::mutex> lock(toastLock_);
    return toasts_.size();
  }
  testsupport::HttpReply Answer(const testsupport::HttpRequest&) {
    std::lock_guard<std::mutex> lock(replyLock_);
    // Returned as a copy made under the lock, so SetReply can change the answer while the server
    // is running.
    return reply_;
  }
  void SetReply(testsupport::HttpReply reply) {
    std::lock_guard<std::mutex> lock(replyLock_);
    reply_ = std::move(reply);
  }

  std::mutex replyLock_;
  testsupport::HttpReply reply_ = testsupport::TextReply(201, "{\"status\":\"<ok>\"}");
  std::mutex toastLock_;
  std::vector<std::string> toasts_;
  // Declared after the reply and its lock on purpose: members are destroyed in reverse order, so
  // the server goes before the data its handler reads.
  testsupport::HttpsTestServer server_{[this](const testsupport::HttpRequest& r) { return Answer(r); }};
  const std::string kToken = "0123456789abcdef0123456789abcdef01234567";
};

TEST_F(CobsSubmitTest, PostsTheRecordWithTheChosenTokenAndShowsTheAnswer) {
  SaveOptions(server_.BaseUrl() + "/api/single_obs.api", kToken, 1);
  // The answer's body is placed inside markup, so its angle brackets are escaped: <ok> becomes
  // &lt;ok&gt;. The quotes stay as they are.
  EXPECT_EQ(SubmitAndWaitForToast(), "<type>toast</type><msg>{\"status\":\"&lt;ok&gt;\"}</msg>");
  ASSERT_EQ(server_.Requests().size(), 1u);
  const testsupport::HttpRequest request = server_.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/api/single_obs.api");
  EXPECT_EQ(request.headers.at("accept"), "application/json");
  EXPECT_EQ(request.headers.at("content-type"), "application/json; charset=utf-8");
  EXPECT_EQ(request.headers.at("authorization"), "Token " + kToken);
  // Of the whole record only the four filled fields are sent, under the names of the COBS body;
  // the magnitude 9.8 goes as a number.
  EXPECT_EQ(request.body, R"({"type":"C","observer_icq":"XYZ01","validate_only":true,"magnitude":9.8})");

  // Default chosen: the installation's token goes, not the one typed earlier.
  {
    // Set until the end of this block, which must therefore include the wait for the toast.
    testsupport::ScopedEnv token("NORVEX_COBS_TOKEN", "fedcba9876543210fedcba9876543210fedcba98");
    SaveOptions(server_.BaseUrl() + "/api/single_obs.api", kToken, 0);
    // The toast itself does not matter here; waiting for it makes sure that the request has been
    // recorded before the last one is read.
    SubmitAndWaitForToast();
    EXPECT_EQ(server_.Requests().back().headers.at("authorization"),
              "Token fedcba9876543210fedcba9876543210fedcba98");
  }
  // An empty answer with 500.
  SetReply(testsupport::TextReply(500, ""));
  SaveOptions(server_.BaseUrl() + "/api/single_obs.api", kToken, 1);
  // With no text to show, the toast gives the HTTP status instead.
  EXPECT_EQ(SubmitAndWaitForToast(), "<type>toast</type><msg>Error: No response (code=[500])</msg>");
}

TEST_F(CobsSubmitTest, NothingIsSentWithoutATokenOverPlainHttpOrForAnotherPlugin) {
  // The baseline for the checks below: each refusal has to happen before a request reaches the
  // server.
  const size_t requests = server_.Requests().size();
  // Neither a default token nor a custom one.
  SaveOptions(server_.BaseUrl() + "/api/single_obs.api", "typed", 0);
  // The saved text "typed" is not used, because custom is 0. A default token, such as the
  // environment variable supplies in the test above, would let this submission through.
  EXPECT_NE(SubmitAndWaitForToast().find("No COBS authentication token is set"), std::string::npos);
  // http:// is refused before anything goes out.
  SaveOptions("http://127.0.0.1:9/api/single_obs.api", kToken, 1);
  EXPECT_NE(SubmitAndWaitForToast().find("must begin with \"https://\""), std::string::npos);
  EXPECT_EQ(server_.Requests().size(), requests);

  // Another plug-in's runtime cannot submit.
  PluginCobsContext other;
  // A default context does not have isSendToCobs set. The options saved next are valid, so the
  // refusal can only come from the context, and it is returned to Lua directly and not as a toast.
  runtime_->SetCobsContext(other);
  SaveOptions(server_.BaseUrl() + "/api/single_obs.api", kToken, 1);
  ASSERT_TRUE(Run(std::string(kEmptyRecordLua) + R"lua(
    local t = empty_record()
    local r = host.cobs_submit(t)
    result = tostring(r.success) .. "|" .. r.message
  )lua"));
  EXPECT_EQ(Global("result"), "false|cobs_submit is only available to the \"Send to COBS\" plugin.");
  EXPECT_EQ(server_.Requests().size(), requests);
}

TEST_F(CobsSubmitTest, AServerThatNeverAnswersEndsAsCodeZeroWithinTheWait) {
  testsupport::HttpReply silent = testsupport::TextReply(200, "late");
  silent.sendFirst = 0;
  // Nothing is sent for seven seconds. A client that waited it out would show "late", so code 0
  // proves that it gave up on its own before then.
  silent.pause = [] { std::this_thread::sleep_for(std::chrono::seconds(7)); };
  SetReply(silent);
  SaveOptions(server_.BaseUrl() + "/api/single_obs.api", kToken, 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SubmitAndWaitForToast(12), "<type>toast</type><msg>Error: No response (code=[0])</msg>");
  // The limit covers the whole path from the submission to the toast. The 12 seconds above are
  // only the helper's patience, kept longer so that a slow toast fails here with its time and is
  // not reported as missing.
  EXPECT_LE(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
}

}  // namespace
}  // namespace plugintest
