/*
 * Drives three progress windows and checks what the user sees against the state that working code
 * polls. The generic window is controlled by MSG_PROGRESS_GENERIC messages, the main one through
 * core() and its buttons' handlers, and the load window through free functions such as
 * ShowLoadProgress. In each, an abort is a request that stays set until something clears it.
 */
#include <QLabel>
#include <QPushButton>

#include "controller/app_core.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "core/progress_generic_dlg.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/wnd_load_progress.h"
#include "core/windows/wnd_progress_generic.h"
#include "controller/windows/wnd_progress_main.h"
#include "orbits/load_progress_sink.h"

namespace {

using windowtest::NorvexTest;

class ProgressWindowsTest : public NorvexTest {
 protected:
  // Callers check the effect right after this returns, without pumping events, so the message must
  // be handled during the call.
  void Generic(int kind, int64_t value) { core().PostMessage(MSG_PROGRESS_GENERIC, kind, value); }
  WndProgressGeneric* GenericWindow() {
    return dynamic_cast<WndProgressGeneric*>(norvex().getWindow("WndProgressGeneric"));
  }
};

TEST_F(ProgressWindowsTest, GenericWindowFollowsItsMessageKinds) {
  // Kinds other than show do nothing while the window is closed; the title text is freed anyway.
  core().PostMessage(MSG_PROGRESS_GENERIC, 3, MessagePayload::Text("Loading").Release());
  Generic(4, 7);
  EXPECT_EQ(core().GetDlgProgressGeneric(), nullptr);

  Generic(0, 0);
  ASSERT_NE(GenericWindow(), nullptr);
  // Kind 2 sets the total and kind 4 the position, giving "10/50"; the 5 sent with kind 6 does not
  // appear in the text.
  Generic(2, 50);
  Generic(4, 10);
  Generic(6, 5);
  EXPECT_EQ(GenericWindow()->txtProgress()->text().toStdString(), "10/50");
  core().PostMessage(MSG_PROGRESS_GENERIC, 3, MessagePayload::Text("Comparison stars").Release());
  EXPECT_EQ(GenericWindow()->window()->windowTitle().toStdString(), "Comparison stars");
  GenericWindow()->onAbort();
  EXPECT_TRUE(core().GetDlgProgressGeneric()->IsAbortRequested());

  // Kind 5 closes the window. The kind 0 that follows makes a new one, so neither the abort nor
  // position 10 carries over.
  Generic(5, 0);
  Flush();
  EXPECT_EQ(core().GetDlgProgressGeneric(), nullptr);
  Generic(0, 0);
  ASSERT_NE(core().GetDlgProgressGeneric(), nullptr);
  EXPECT_FALSE(core().GetDlgProgressGeneric()->IsAbortRequested()) << "a new window starts without abort";
  EXPECT_EQ(core().GetDlgProgressGeneric()->GetPos(), 0);
}

TEST_F(ProgressWindowsTest, PauseTogglesItsTitleAndTheControllerAndCancelRequestsAbort) {
  core().ShowProgressMain(true);
  auto* progress = dynamic_cast<WndProgressMain*>(norvex().getWindow("WndProgressMain"));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->txtGPUAcceleration()->text().toStdString(), "[none]");
  // The title names what the next press will do: after the first press the program is paused and
  // the button reads "Resume".
  const char* titles[] = {"Resume", "Pause", "Resume"};
  for (int press = 0; press < 3; ++press) {
    progress->onPause();
    EXPECT_EQ(progress->btnPause()->text().toStdString(), titles[press]);
    EXPECT_EQ(core().IsPaused(), press % 2 == 0);
  }
  EXPECT_FALSE(core().IsAbortRequested());
  progress->onCancel();
  EXPECT_TRUE(core().IsAbortRequested());
  // Three presses left the program paused, so there is a pause to clear as well as the abort.
  core().ClearPauseAndAbort();
  EXPECT_FALSE(core().IsPaused());
}

TEST_F(ProgressWindowsTest, LoadProgressShowsTheStoreTextAndItsAbortLastsUntilShownAgain) {
  ShowLoadProgress(true);
  auto* wnd = dynamic_cast<WndLoadProgress*>(norvex().getWindow("WndLoadProgress"));
  ASSERT_NE(wnd, nullptr);
  SetLoadProgressText("Loading Known Objects...");
  SetLoadProgressPercent(42.4);
  EXPECT_EQ(wnd->lblProgress()->text().toStdString(), "Loading Known Objects...");
  EXPECT_FALSE(IsLoadAbortRequested());
  wnd->onAbort();
  EXPECT_TRUE(IsLoadAbortRequested());
  EnsureLoadProgress();
  EXPECT_TRUE(IsLoadAbortRequested()) << "an open window keeps its abort";
  // The window is still open here; showing it again clears the abort, which EnsureLoadProgress
  // does not.
  ShowLoadProgress(true);
  EXPECT_FALSE(IsLoadAbortRequested());
  ShowLoadProgress(false);
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLoadProgress"), nullptr);
}

}  // namespace
