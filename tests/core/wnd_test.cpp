/*
 * Sends messages to windows from a worker and from the main thread, and checks when the handler
 * runs, on which thread, and who frees the payload. The test thread plays the main thread: a
 * worker's messages wait in the shared loop until the test pumps it, while the test thread's own
 * are handled at once. Where a worker posts, it is joined before pumping; where it sends to a
 * window, the loop is pumped first, because the worker is blocked until then. Other tests cover
 * the list of live windows and the link to a controller.
 */
#include "core/wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "core/live_window_list.h"
#include "core/message_codes.h"
#include "core/window_controller_link.h"
#include "platform/main_thread.h"

namespace {

struct Received {
  int code;
  int64_t wParam;
  int64_t lParam;
  bool onMainThread;
};

// Records its messages; texts sent in lParam with MSG_LOG_TEXT are taken over and kept.
class RecordingWnd : public CWnd {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
    received.push_back({code, wParam, lParam, platform::IsMainThread()});
    // The string copies the characters before the temporary owner goes away at the end of this
    // statement, so the window keeps its own text.
    if (code == MSG_LOG_TEXT) texts.emplace_back(TakeMessageText(lParam).get());
  }
  std::vector<Received> received;
  std::vector<std::string> texts;
};

// Counts its own destruction, to see that a dropped message's record is freed exactly once.
struct CountedRecord {
  explicit CountedRecord(std::atomic<int>* destroyed) : destroyed(destroyed) {}
  ~CountedRecord() { ++*destroyed; }
  // Belongs to the test and must outlive the record; atomic because a record may be destroyed on
  // either thread.
  std::atomic<int>* destroyed;
};

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // Runs work left in the shared loop by an earlier test, so that the counts from ProcessPending
    // start at zero.
    loop().ProcessPending();
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }
};

TEST_F(MessagesTest, PostsFromOneWorkerArriveInOrderOnTheMainThread) {
  RecordingWnd wnd;
  constexpr int kCount = 200;
  std::thread worker([&] {
    for (int i = 0; i < kCount; ++i) wnd.PostMessage(MSG_STEP_DONE, i, -i);
  });
  // After the join all 200 posts have been made, so an empty list shows that they were queued and
  // not handled on the worker.
  worker.join();
  EXPECT_TRUE(wnd.received.empty()) << "a worker's post must wait for the main loop";
  loop().ProcessPending();
  ASSERT_EQ(wnd.received.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(wnd.received[i].code, MSG_STEP_DONE);
    EXPECT_EQ(wnd.received[i].wParam, i);
    EXPECT_EQ(wnd.received[i].lParam, -i);
    EXPECT_TRUE(wnd.received[i].onMainThread);
  }
}

TEST_F(MessagesTest, PostToWindowClosedBeforeDeliveryIsDroppedAndItsPayloadFreed) {
  std::atomic<int> destroyed{0};
  auto wnd = std::make_unique<RecordingWnd>();
  // Taken while the window is alive; the worker uses this handle and never touches the window
  // itself.
  const WndHandle receiver(wnd.get());
  std::thread worker([&] {
    receiver.Deliver(MessageEnvelope::WithLParam(MSG_LOG_TEXT, 0, MessagePayload::Text("lost line")),
                     MessageDelivery::kPost);
    receiver.Deliver(MessageEnvelope::WithWParam(MSG_OBS_ADD_ENTRY,
                                                 MessagePayload::Object(std::make_unique<CountedRecord>(&destroyed)), 0),
                     MessageDelivery::kPost);
  });
  worker.join();
  wnd.reset();
  // The window is gone but its messages are still queued, and the queue owns their payloads until
  // the loop reaches them.
  EXPECT_EQ(destroyed.load(), 0);
  // A dropped message still counts as processed work, hence 2 although no handler ran.
  EXPECT_EQ(loop().ProcessPending(), 2);
  EXPECT_EQ(destroyed.load(), 1);
  // The text's buffer is checked by the leak checker of the sanitizer build.
}

TEST_F(MessagesTest, DeliveredPayloadBelongsToTheReceiver) {
  RecordingWnd wnd;
  std::atomic<int> destroyed{0};
  // The bare pointer is kept only to compare it with wParam later; ownership goes into the payload
  // on the worker.
  auto* record = new CountedRecord(&destroyed);
  std::thread worker([&] {
    wnd.PostMessage(MSG_LOG_TEXT, 0, MessagePayload::Text("a status text"));
    wnd.PostMessage(MSG_OBS_ADD_ENTRY, MessagePayload::Object(std::unique_ptr<CountedRecord>(record)), 7);
  });
  worker.join();
  loop().ProcessPending();
  ASSERT_EQ(wnd.received.size(), 2u);
  EXPECT_EQ(wnd.texts, std::vector<std::string>{"a status text"});
  EXPECT_EQ(wnd.received[1].wParam, reinterpret_cast<int64_t>(record));
  EXPECT_EQ(destroyed.load(), 0) << "a delivered record is the receiver's to free";
  // RecordingWnd takes over texts but not records, so the test must claim this one, or it would
  // leak.
  TakeMessageObject<CountedRecord>(wnd.received[1].wParam).reset();
  EXPECT_EQ(destroyed.load(), 1);
}

TEST_F(MessagesTest, PostOnTheMainThreadRunsTheHandlerBeforeReturning) {
  RecordingWnd wnd;
  wnd.PostMessage(MSG_TRACKS_UPDATED, 1, 2);
  ASSERT_EQ(wnd.received.size(), 1u);
  EXPECT_EQ(wnd.received[0].lParam, 2);
  wnd.SendMessage(MSG_TRACKS_UPDATED, 3, 4);
  EXPECT_EQ(wnd.received.size(), 2u);
  // Both calls ran the handler directly and left nothing in the loop.
  EXPECT_EQ(loop().ProcessPending(), 0);
}

TEST_F(MessagesTest, SendFromWorkerReturnsOnlyAfterTheHandlerRan) {
  RecordingWnd wnd;
  std::atomic<bool> returned{false};
  std::atomic<size_t> seenAtReturn{0};
  std::thread worker([&] {
    wnd.SendMessage(MSG_JOB_FINISHED, 1, 0);
    // Read on the worker as soon as the send returns: 1 means the handler had already run by then.
    seenAtReturn = wnd.received.size();
    returned = true;
  });
  // The loop must run before the join: the worker waits for a handler that only this thread can
  // run, so joining first would hang.
  ASSERT_TRUE(loop().RunUntil([&] { return returned.load(); }, 10));
  worker.join();
  EXPECT_EQ(seenAtReturn.load(), 1u);
  EXPECT_TRUE(wnd.received[0].onMainThread);
}

TEST_F(MessagesTest, SendToWindowClosedBeforeDeliveryReleasesTheWorker) {
  std::atomic<int> destroyed{0};
  auto wnd = std::make_unique<RecordingWnd>();
  const WndHandle receiver(wnd.get());
  std::atomic<bool> returned{false};
  // Queue work ahead of the send that closes the window before the send is delivered.
  platform::RunOnMain([&] { wnd.reset(); });
  // Started after the close is queued, so the send always lands behind it and finds the window
  // gone.
  std::thread worker([&] {
    receiver.Deliver(MessageEnvelope::WithWParam(MSG_OBS_ADD_ENTRY,
                                                 MessagePayload::Object(std::make_unique<CountedRecord>(&destroyed)), 0),
                     MessageDelivery::kSend);
    returned = true;
  });
  // Fails if a dropped send leaves its worker waiting for an answer that no handler will give.
  ASSERT_TRUE(loop().RunUntil([&] { return returned.load(); }, 10));
  worker.join();
  EXPECT_EQ(destroyed.load(), 1);
}

TEST_F(MessagesTest, NullReceiverDropsTheMessageOnAnyThread) {
  std::atomic<int> destroyed{0};
  PostMessage(nullptr, MSG_RESET, 1, 0);
  CWnd::Deliver(nullptr,
                MessageEnvelope::WithWParam(MSG_OBS_ADD_ENTRY,
                                            MessagePayload::Object(std::make_unique<CountedRecord>(&destroyed)), 0),
                MessageDelivery::kSend);
  std::thread worker([&] {
    CWnd::Deliver(nullptr, MessageEnvelope::WithWParam(MSG_LOG_TEXT, MessagePayload::Text("x"), 0),
                  MessageDelivery::kPost);
    SendMessage(nullptr, MSG_RESET, 0, 0);
  });
  // Nothing pumps the loop before this join, so a send to null that waited for the main thread
  // would hang here.
  worker.join();
  EXPECT_EQ(destroyed.load(), 1);
  // The worker's messages to null were dropped on the spot, without queueing work for the main
  // thread.
  EXPECT_EQ(loop().ProcessPending(), 0);
}

TEST_F(MessagesTest, ObjectBuiltAtADestroyedReceiversAddressDoesNotGetItsMessages) {
  // Fixed storage makes the second window take exactly the first one's address; placement new also
  // means that the destructors must be called by hand.
  alignas(RecordingWnd) unsigned char storage[sizeof(RecordingWnd)];
  auto* first = new (storage) RecordingWnd;
  std::thread worker([&] { first->PostMessage(MSG_REFRESH_LIST, 1, 0); });
  worker.join();
  first->~RecordingWnd();
  auto* second = new (storage) RecordingWnd;
  loop().ProcessPending();
  // The message was posted to the first window, so a matching address alone must not be enough to
  // deliver it.
  EXPECT_TRUE(second->received.empty());
  second->PostMessage(MSG_REFRESH_LIST, 2, 0);
  EXPECT_EQ(second->received.size(), 1u);
  second->~RecordingWnd();
}

TEST_F(MessagesTest, LiveListTracksLifetimeAndDoubleEnrolment) {
  CLiveWindowList& live = LiveWindows();
  // Other windows may be enrolled already, so the counts are compared with this starting value.
  const size_t before = live.Count();
  EXPECT_FALSE(live.IsWndAlive(nullptr));
  {
    RecordingWnd wnd;
    EXPECT_TRUE(live.IsWndAlive(&wnd));
    // The window was enrolled on construction; this second entry makes the count before + 2, and
    // destruction must remove both.
    live.RegisterWnd(&wnd);
    EXPECT_EQ(live.Count(), before + 2);
  }
  EXPECT_EQ(live.Count(), before);
}

class FakeController : public WindowControllerLink {
 public:
  void OrderFront() override { calls.push_back("front"); }
  void OrderOut() override { calls.push_back("out"); }
  void RequestClose() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

TEST_F(MessagesTest, ShowAndCloseGoThroughTheControllerOnceItIsHandedOver) {
  RecordingWnd wnd;
  wnd.ShowWindow(false);
  wnd.ShowWindow(true);
  wnd.CloseWnd();
  // The three calls above came before the link was set, so they must not show up in the
  // controller's list.
  FakeController controller;
  wnd.SetWnd(&controller);
  wnd.ShowWindow(true);
  wnd.ShowWindow(false);
  wnd.CloseWnd();
  EXPECT_EQ(controller.calls, (std::vector<std::string>{"front", "out", "close"}));
}

}  // namespace

TEST_F(MessagesTest, HandleOfADestroyedWindowDropsEvenForALaterObjectAtTheSameAddress) {
  alignas(RecordingWnd) unsigned char storage[sizeof(RecordingWnd)];
  auto* first = new (storage) RecordingWnd;
  const WndHandle handle(first);
  first->~RecordingWnd();
  auto* second = new (storage) RecordingWnd;
  // The old handle still holds an address that now belongs to the second window, so only something
  // other than the address can tell the two apart.
  ASSERT_EQ(static_cast<CWnd*>(second), handle.Get());
  std::thread worker([&] { handle.Deliver(MessageEnvelope::Plain(MSG_STEP_DONE, 1, 2), MessageDelivery::kPost); });
  worker.join();
  loop().ProcessPending();
  EXPECT_TRUE(second->received.empty());
  const WndHandle current(second);
  // A send on the main thread is handled before it returns, so no pumping is needed before the
  // checks.
  current.Deliver(MessageEnvelope::Plain(MSG_STEP_DONE, 3, 4), MessageDelivery::kSend);
  ASSERT_EQ(second->received.size(), 1u);
  EXPECT_EQ(second->received[0].wParam, 3);
  second->~RecordingWnd();
}
