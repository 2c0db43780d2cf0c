#include "core/message_box.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/user_notices.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
  }
  void TearDown() override {
    SetUnattendedCheck(nullptr);
    SetAutoRunLogWriter(nullptr);
  }
};

TEST_F(MessageBoxTest, StylesGiveTheirAlertAndResult) {
  struct Case {
    int style;
    int button;  // the button that closes the alert
    AlertKind kind;
    std::vector<std::string> buttons;
    int result;
  };
  const Case cases[] = {
      {100, 0, AlertKind::kInformational, {}, 101},
      {101, 0, AlertKind::kCritical, {"OK"}, 101},
      {102, 0, AlertKind::kWarning, {"OK"}, 101},
      {103, 0, AlertKind::kInformational, {"Yes", "No"}, 100},
      {103, 1, AlertKind::kInformational, {"Yes", "No"}, 101},
      {103, -1, AlertKind::kInformational, {"Yes", "No"}, 101},
      {99, 0, AlertKind::kDefault, {}, 101},
      {104, 0, AlertKind::kDefault, {}, 101},
  };
  for (const Case& c : cases) {
    testsupport::RecordingMessageBox box;
    box.QueueAnswers({c.button});
    const auto style = static_cast<MessageBoxStyle>(c.style);
    EXPECT_EQ(MessageBox("Caption", "Body text", style), c.result) << "style " << c.style << " button " << c.button;
    ASSERT_EQ(box.Count(), 1u);
    const MessageBoxRequest shown = box.Alerts()[0].request;
    EXPECT_EQ(shown.caption, "Caption");
    EXPECT_EQ(shown.text, "Body text");
    EXPECT_EQ(shown.style, style);
    EXPECT_EQ(shown.kind, c.kind) << "style " << c.style;
    EXPECT_EQ(shown.buttons, c.buttons) << "style " << c.style;
  }
}

TEST_F(MessageBoxTest, WithoutPresenterAYesNoQuestionIsNotAnsweredYes) {
  ASSERT_EQ(GetMessageBoxPresenter(), nullptr);
  EXPECT_EQ(MessageBox("Question", "Delete everything?", MessageBoxStyle::kYesNo), MB_RESULT_OK);
}

TEST_F(MessageBoxTest, WorkerWaitsOnTheMainThreadUntilTheAlertIsClosed) {
  testsupport::RecordingMessageBox box;
  std::atomic<bool> returned{false};
  std::atomic<bool> returnedWhileOpen{false};
  box.SetOnAlert([&](const MessageBoxRequest&) { returnedWhileOpen = returned.load(); });
  box.QueueAnswers({0});
  std::atomic<int> result{0};
  std::thread worker([&] {
    result = MessageBox("Question", "Continue?", MessageBoxStyle::kYesNo);
    returned = true;
  });
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return returned.load(); }, 10));
  worker.join();
  EXPECT_EQ(result.load(), MB_RESULT_YES);
  EXPECT_FALSE(returnedWhileOpen.load());
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_TRUE(box.Alerts()[0].onMainThread);
}

TEST_F(MessageBoxTest, InfoMessageIsAnAlertWhenAttendedAndALogLineWhenUnattended) {
  testsupport::RecordingMessageBox box;
  std::vector<std::string> logged;
  // Debug lines that earlier tests of the process left pending reach any new writer first.
  SetAutoRunLogWriter([&](const std::string& text) {
    if (text.rfind("[debug] ", 0) != 0) logged.push_back(text);
  });

  ShowInfoMessage("Catalog loaded OK");
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(box.Alerts()[0].request.text, "Catalog loaded OK");
  EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kInfo);
  EXPECT_TRUE(logged.empty());

  SetUnattendedCheck([] { return true; });
  ShowInfoMessage("Catalog loaded OK");
  EXPECT_EQ(box.Count(), 1u) << "no alert may be shown while unattended";
  EXPECT_EQ(logged, std::vector<std::string>{"Catalog loaded OK"});
}

}  // namespace
