// The COBS options: the settings file against bytes written by hand (layout, version word, owner-only
// mode), and the options window's logic over a recording view: Custom without a token refused,
// Default keeping a typed token, an endpoint that is not https refused, Cancel saving nothing.
#include "comets/cobs_options_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "comets/settings_cobs_options.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"

namespace {

// The file as the layout gives it: version word, url at 0, token at 4096, flag at 8192, zeros.
std::string HandWrittenOptions(const std::string& url, const std::string& token, int32_t custom,
                               uint32_t version = 0x1FFFF) {
  std::string bytes(4 + 16440, '\0');
  std::memcpy(bytes.data(), &version, 4);
  std::memcpy(bytes.data() + 4, url.data(), url.size());
  std::memcpy(bytes.data() + 4 + 4096, token.data(), token.size());
  std::memcpy(bytes.data() + 4 + 8192, &custom, 4);
  return bytes;
}

class COBSOptionsTest : public ::testing::Test {
 protected:
  std::string Path() const { return appData_.File("settings_cobs_options.dat"); }
  testsupport::ScopedAppData appData_;
  testsupport::ScopedEnv host_{"NORVEX_COBS_HOST", "cobs.test:8443"};
};

TEST_F(COBSOptionsTest, FileMatchesTheLayoutAndOnlyItsOwnerMayReadIt) {
  SETTINGS_COBS_OPTIONS options;
  EXPECT_FALSE(LoadCOBSOptions(&options));
  EXPECT_STREQ(options.url, "https://cobs.test:8443/api/single_obs.api");
  EXPECT_STREQ(options.token, "");
  EXPECT_EQ(options.useCustomToken, 0);

  SetCOBSOptionsText(options.url, "https://example.test/api/single_obs.api");
  SetCOBSOptionsText(options.token, "0123456789abcdef0123456789abcdef01234567");
  options.useCustomToken = 1;
  ASSERT_TRUE(SaveCOBSOptions(options));
  EXPECT_EQ(testsupport::ReadBinaryFile(Path()),
            HandWrittenOptions("https://example.test/api/single_obs.api", "0123456789abcdef0123456789abcdef01234567", 1));
  struct stat st {};
  ASSERT_EQ(::stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  struct Case {
    std::string bytes;
    bool read;
    const char* url;
    int32_t custom;
  };
  const Case cases[] = {
      {HandWrittenOptions("https://h.test/x", "tok", 1), true, "https://h.test/x", 1},
      {HandWrittenOptions("https://h.test/x", "tok", 1, 0x20000), false, "https://cobs.test:8443/api/single_obs.api", 0},
      {HandWrittenOptions("https://h.test/x", "tok", 1).substr(0, 9000), false,
       "https://cobs.test:8443/api/single_obs.api", 0},
  };
  for (const Case& c : cases) {
    testsupport::WriteBinaryFile(Path(), c.bytes);
    SETTINGS_COBS_OPTIONS read;
    EXPECT_EQ(LoadCOBSOptions(&read), c.read);
    EXPECT_STREQ(read.url, c.url);
    EXPECT_EQ(read.useCustomToken, c.custom);
  }
  // Texts filling their whole field are cut at 4095 bytes.
  std::string full = HandWrittenOptions("", "", 0);
  std::memset(full.data() + 4, 'u', 4096);
  testsupport::WriteBinaryFile(Path(), full);
  SETTINGS_COBS_OPTIONS cut;
  ASSERT_TRUE(LoadCOBSOptions(&cut));
  EXPECT_EQ(std::strlen(cut.url), 4095u);
}

class RecordingOptionsView : public COBSOptionsView {
 public:
  void SetChecks(bool d, bool c) override { defaultOn = d, customOn = c; }
  std::string GetURLText() const override { return url; }
  void SetURLText(const std::string& t) override { url = t; }
  std::string GetTokenText() const override { return token; }
  void SetTokenText(const std::string& t) override { token = t; }
  void EnableToken(bool e) override { tokenEnabled = e; }
  void CloseOptions() override { ++closes; }
  bool defaultOn = false, customOn = false, tokenEnabled = true;
  std::string url, token;
  int closes = 0;
};

TEST_F(COBSOptionsTest, OkChecksTheChoicesBeforeItSaves) {
  testsupport::RecordingMessageBox alerts;
  RecordingOptionsView view;
  CCOBSOptionsDlg dlg(&view);
  dlg.OnInitDialog();
  EXPECT_TRUE(view.defaultOn);
  EXPECT_FALSE(view.customOn);
  EXPECT_FALSE(view.tokenEnabled);
  EXPECT_EQ(view.url, "https://cobs.test:8443/api/single_obs.api");

  // Custom without a token: refused, nothing saved, the window stays.
  dlg.OnCustom();
  EXPECT_TRUE(view.customOn);
  EXPECT_TRUE(view.tokenEnabled);
  dlg.OnOK();
  EXPECT_EQ(alerts.LastAlert(), "Error: Please specify an authentication token.");
  EXPECT_EQ(view.closes, 0);
  EXPECT_FALSE(std::filesystem::exists(Path()));

  // An endpoint that is not https, and an empty one, are refused.
  view.token = "abc";
  for (const char* url : {"http://cobs.test/api/single_obs.api", "ftp://x", ""}) {
    view.url = url;
    dlg.OnOK();
    EXPECT_EQ(view.closes, 0) << url;
    EXPECT_FALSE(std::filesystem::exists(Path())) << url;
    if (*url) EXPECT_EQ(alerts.LastAlert(), "Error: The URL must begin with \"https://\".") << url;
  }
  EXPECT_EQ(alerts.LastAlert(), "Error: Please specify a URL.");

  // Default keeps the typed token in the file.
  view.url = "https://cobs.test:8443/api/single_obs.api";
  view.token = "my-own-token";
  dlg.OnDefault();
  EXPECT_FALSE(view.tokenEnabled);
  EXPECT_EQ(view.token, "my-own-token");
  dlg.OnOK();
  EXPECT_EQ(view.closes, 1);
  SETTINGS_COBS_OPTIONS saved;
  ASSERT_TRUE(LoadCOBSOptions(&saved));
  EXPECT_STREQ(saved.token, "my-own-token");
  EXPECT_EQ(saved.useCustomToken, 0);

  // Restoring the defaults and cancelling leaves the file as it was.
  const std::string before = testsupport::ReadBinaryFile(Path());
  CCOBSOptionsDlg again(&view);
  again.OnInitDialog();
  EXPECT_EQ(view.token, "my-own-token");
  again.OnRestoreDefaults();
  EXPECT_EQ(view.token, "");
  again.OnCancel();
  EXPECT_EQ(testsupport::ReadBinaryFile(Path()), before);
}

}  // namespace
