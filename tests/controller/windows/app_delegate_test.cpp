/*
 * Drives the application delegate and the main object behind it through a live Qt event loop:
 * start-up, files handed in from outside, mode arguments on the command line, and function keys.
 * The fixture owns the delegate and reaches the main object and the controller through it; a test
 * that needs windows calls applicationDidFinishLaunching first. Files go from openFiles into a
 * pending list, and from there, by timer or by a direct addPendingFiles call, to the image list
 * window. A test that swaps that window registers its own class before the launch, because the
 * launch creates the window.
 */
#include "controller/windows/app_delegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/progress_main_dlg.h"
#include "image/image_manager_dlg.h"
#include "controller/windows/norvex.h"
#include "controller/windows/offscreen_app_test.h"
#include "controller/windows/wnd_progress_main.h"
#include "core/windows/image_file_receiver.h"
#include "core/windows/my_text_view.h"
#include "core/windows/placeholder_window_controller.h"
#include "core/windows/wnd_status.h"
#include "support/test_paths.h"

namespace {

// An image list window that takes files and records what it was given.
class ProbeImageManager : public MyWindowController, public ImageFileReceiver {
 public:
  using MyWindowController::MyWindowController;
  // Answering true makes the delegate drop the pending files instead of handing them over, so a
  // test flips loadedInMemory to move between the two cases.
  bool isResetEnabled() const override { return loadedInMemory; }
  void setImagesAddedByUser(bool byUser) override { addedByUser = byUser; }
  void addFiles(std::vector<std::string> files) override { handedOver.push_back(std::move(files)); }

  bool loadedInMemory = false;
  bool addedByUser = false;
  // Holds one inner list per addFiles call, so the outer size counts the hand-overs and shows
  // whether several requests were merged into one.
  std::vector<std::vector<std::string>> handedOver;
};

// Messages written to the program log while it is installed.
class LogCapture {
 public:
  // Qt keeps a single message handler per process. The one found here is put back by the
  // destructor, so captures must end in the reverse order of their start. Messages are not passed
  // on to it in between.
  LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::Handle); }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  static std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  // Static, with static storage behind it, because Qt takes a plain function pointer and passes no
  // object. The lock is needed because Qt calls the handler on whichever thread writes the
  // message.
  static void Handle(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(message.toStdString());
  }
  QtMessageHandler previous_ = nullptr;
  static inline std::mutex mutex_;
  static inline std::vector<std::string> lines_;
};

// The delegate lives from MakeMain to ReleaseMain; norvex() and core() dereference it without a
// check and may be used only in between.
class AppDelegateTest : public windowtest::OffscreenAppTest {
 protected:
  void MakeMain() override { delegate_ = std::make_unique<AppDelegate>(); }
  void ReleaseMain() override { delegate_.reset(); }
  Norvex& norvex() { return *delegate_->norvex(); }
  CAppCore& core() { return *norvex().GetAppCore(); }
  // Runs the application loop until the program quits; a test that does not get there fails
  // with the status 99 after a generous time.
  int RunUntilQuit() {
    // The status 99 differs from the 0 and 1 that the tests expect, so a program that never quits
    // shows up as a failed comparison and not as a hang.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    return QApplication::exec();
  }
  // Delivers events until pred holds; false if it still does not after a generous time.
  static bool RunUntil(const std::function<bool()>& pred) {
    QElapsedTimer waited;
    waited.start();
    while (!pred() && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition that became true with the last batch of
    // events still counts.
    return pred();
  }
  std::string StatusText() {
    // Events are delivered first, so that text still queued for the status window can arrive. A
    // missing window, or one of another class, gives an empty string, on which the callers'
    // searches fail without a crash.
    QCoreApplication::processEvents();
    auto* status = dynamic_cast<WndStatus*>(norvex().getWndStatus());
    return status ? status->txtOutput()->text() : std::string();
  }
  std::string MakeFile(const std::string& name) {
    const std::string path = appData_.File(name);
    // One header card is enough where the receiver only records or refuses paths. The temporary
    // stream closes at the end of this statement, so the file is complete before its path is
    // returned.
    std::ofstream(path) << "SIMPLE  =                    T";
    return path;
  }

  std::unique_ptr<AppDelegate> delegate_;
};

TEST_F(AppDelegateTest, StartUpReachesReadyThenOffersTheCommandLineAndQuits) {
  std::string statusWhenOffered;
  // This callback is the point where the program offers its command line. It notes the status text
  // at that moment and then quits with 0, which ends RunUntilQuit; if it were never called, the
  // loop would end with 99.
  core().SetCmdLineParser(CmdLineParser::kAutoRun, [&] {
    CProgressMainDlg* progress = core().GetProgressMainDlg();
    statusWhenOffered = progress ? progress->GetStatusText() : "no progress window";
    norvex().QuitApplication(0);
    return true;
  });
  delegate_->applicationDidFinishLaunching();
  ASSERT_NE(norvex().getWndImageManager(), nullptr);
  ASSERT_NE(norvex().getWndNavBar(), nullptr);
  EXPECT_EQ(core().GetProgressMainDlg(), nullptr) << "the progress window waits for the first timer";

  EXPECT_EQ(RunUntilQuit(), 0);
  EXPECT_EQ(statusWhenOffered, "Ready");
  auto* progress = dynamic_cast<WndProgressMain*>(norvex().getWindow("WndProgressMain"));
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->window()->isVisible());
  EXPECT_FALSE(progress->btnCancel()->isEnabled());
  EXPECT_FALSE(progress->btnPause()->isEnabled());
  EXPECT_EQ(progress->txtObservatory()->text(), "[none]");
  const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(progress->window()->frame().right(), visible.right()) << "the window sits in the bottom right corner";
  EXPECT_EQ(progress->window()->frame().bottom(), visible.bottom());
}

class WorkerNodeStartTest : public AppDelegateTest {
 protected:
  // A worker node without its device index.
  std::vector<std::string> Arguments() const override { return {"norvex", "2", "0", "4500"}; }
};

TEST_F(WorkerNodeStartTest, AModeWithAMissingArgumentEndsTheProgramWithAFailureStatus) {
  ASSERT_TRUE(core().IsInteractive()) << "only the whole node command line runs without windows";
  delegate_->applicationDidFinishLaunching();
  // A 1 here, and not 99, shows that the program ended by itself.
  EXPECT_EQ(RunUntilQuit(), 1);
  EXPECT_EQ(norvex().exitStatus(), 1);
  EXPECT_NE(norvex().getWndImageManager(), nullptr);
  EXPECT_NE(norvex().getWndNavBar(), nullptr);
  ASSERT_NE(core().GetProgressMainDlg(), nullptr) << "the run got through the start-up first";
  EXPECT_EQ(core().GetProgressMainDlg()->GetStatusText(), "Ready");
}

TEST_F(AppDelegateTest, FilesFromOutsideAreHandedOverTogetherOnceAllWereAccepted) {
  // Must come before the launch, which creates the image list window from the class registered
  // under this name.
  norvex().windowClasses().Register("WndImageManager", [](const std::string& name) {
    return std::make_unique<ProbeImageManager>(name);
  });
  delegate_->applicationDidFinishLaunching();
  auto* images = dynamic_cast<ProbeImageManager*>(norvex().getWndImageManager());
  ASSERT_NE(images, nullptr);
  const std::string a = MakeFile("a.fits");
  const std::string b = MakeFile("b.fits");
  const std::string c = MakeFile("c.fits");

  // A folder in the middle ends that request: the file before it stays pending, no timer runs.
  EXPECT_TRUE(delegate_->openFiles({a, appData_.dir().path().string(), b}));
  // The request as a whole is still answered with true, but b, which comes after the folder, is
  // not taken.
  EXPECT_EQ(delegate_->pendingFiles(), (std::vector<std::string>{a}));
  EXPECT_FALSE(delegate_->isAddPendingTimerActive());
  // A missing file is treated the same way: the answer is true, nothing is added and no timer
  // starts. The earlier a stays pending and goes out with the next hand-over.
  EXPECT_TRUE(delegate_->openFiles({appData_.File("missing.fits")}));
  EXPECT_FALSE(delegate_->isAddPendingTimerActive());

  // Two accepted requests before the timer fires are handed over together.
  EXPECT_TRUE(delegate_->openFiles({b}));
  EXPECT_TRUE(delegate_->openFiles({c}));
  EXPECT_TRUE(delegate_->isAddPendingTimerActive());
  ASSERT_TRUE(RunUntil([&] { return !images->handedOver.empty(); }));
  ASSERT_EQ(images->handedOver.size(), 1u);
  // The a left over from the first request comes first, followed by b and c in the order in which
  // they were accepted.
  EXPECT_EQ(images->handedOver[0], (std::vector<std::string>{a, b, c}));
  EXPECT_TRUE(images->addedByUser);
  EXPECT_TRUE(delegate_->pendingFiles().empty());
  EXPECT_FALSE(delegate_->isAddPendingTimerActive());

  // While images are loaded in memory the list must not change: the files are dropped.
  images->loadedInMemory = true;
  EXPECT_TRUE(delegate_->openFiles({a}));
  // Called directly instead of waiting for the timer that openFiles has just started; the call
  // must also stop that timer, or it would fire later with nothing to hand over.
  delegate_->addPendingFiles();
  EXPECT_EQ(images->handedOver.size(), 1u);
  EXPECT_TRUE(delegate_->pendingFiles().empty());
  EXPECT_FALSE(delegate_->isAddPendingTimerActive());
  // The search text starts at the closing bracket, so whatever stands before it in the status line
  // does not matter, while the newline pins the end of the message.
  EXPECT_NE(StatusText().find("]: Cannot modify image list while images are loaded into memory\n"), std::string::npos);

  // After a reset the next request is handed over normally.
  images->loadedInMemory = false;
  EXPECT_TRUE(delegate_->openFiles({b}));
  delegate_->addPendingFiles();
  ASSERT_EQ(images->handedOver.size(), 2u);
  EXPECT_EQ(images->handedOver[1], (std::vector<std::string>{b}));
  // The call before emptied the list, so this one takes the path for nothing pending, which leaves
  // a status line.
  delegate_->addPendingFiles();
  EXPECT_NE(StatusText().find("]: addPendingFiles: No pending files.\n"), std::string::npos);
}

TEST_F(AppDelegateTest, HandedOverFilesReachTheProgramsImageList) {
  delegate_->applicationDidFinishLaunching();
  // This test keeps the program's own image list, so it uses a real sample frame instead of the
  // one-card file from MakeFile.
  const std::string frame =
      (std::filesystem::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield" / "frame003.fit").string();
  EXPECT_TRUE(delegate_->openFiles({frame}));
  // Nothing calls addPendingFiles here; the entry can appear only if the timer started by
  // openFiles fires and hands the file over.
  ASSERT_TRUE(RunUntil([&] { return core().GetImageManagerDlg()->GetCount() == 1; }));
  EXPECT_EQ(core().GetImageManagerDlg()->GetEntry(0)->path, frame);
  EXPECT_TRUE(core().GetImageManagerDlg()->IsImagesAddedByUser());
  EXPECT_TRUE(delegate_->pendingFiles().empty());
}

TEST_F(AppDelegateTest, WithoutAnImageListThatTakesFilesTheyStayPending) {
  // The placeholder is no receiver of files. Unlike the case of images in memory, where the files
  // are dropped, the pending list must survive the failed hand-over.
  norvex().windowClasses().Register(
      "WndImageManager", [](const std::string& name) { return std::make_unique<PlaceholderWindowController>(name); });
  delegate_->applicationDidFinishLaunching();
  const std::string a = MakeFile("a.fits");
  EXPECT_TRUE(delegate_->openFiles({a}));
  delegate_->addPendingFiles();
  EXPECT_EQ(delegate_->pendingFiles(), (std::vector<std::string>{a}));
  EXPECT_FALSE(delegate_->isAddPendingTimerActive()) << "asking again would only repeat the line";
  EXPECT_NE(StatusText().find("addPendingFiles: the image list window cannot take files"), std::string::npos);
}

class NumericModeTest : public AppDelegateTest {
 protected:
  std::vector<std::string> Arguments() const override { return {"norvex", "2"}; }
};

// The windows are never launched here: openFiles has to decide from the process arguments alone.
TEST_F(NumericModeTest, FilesAreRefusedWhileAModeArgumentIsInForce) {
  const std::string a = MakeFile("a.fits");
  EXPECT_FALSE(delegate_->openFiles({a}));
  EXPECT_TRUE(delegate_->pendingFiles().empty());
  // The delegate is not rebuilt, so the changed answer shows that openFiles looks at the arguments
  // on each call. "2" counts as a mode, "2a.fits" does not.
  SetProcessArguments({"norvex", "2a.fits"});
  EXPECT_TRUE(delegate_->openFiles({a})) << "a file name that starts with digits is no mode";
}

// A widget that records the keys released on it.
class KeyProbe : public QWidget {
 public:
  std::vector<int> released;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override { released.push_back(event->key()); }
};

TEST_F(AppDelegateTest, FunctionKeysAreLoggedAndStillReachTheirWindow) {
  delegate_->applicationDidFinishLaunching();
  KeyProbe probe;
  probe.setFocusPolicy(Qt::StrongFocus);
  probe.show();
  probe.activateWindow();
  probe.setFocus();
  // Lets the activation and focus changes settle, since the window passes keys on to its focused
  // widget.
  QCoreApplication::processEvents();
  // Installed only after the window is shown, so that messages from the launch and from showing it
  // stay out of the exact comparison below.
  LogCapture log;
  for (int key : {Qt::Key_F5, Qt::Key_F10, Qt::Key_F11, Qt::Key_A}) {
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // The key is sent to the native window object, not to the widget, so it takes the route of a
    // real key press. sendEvent delivers at once and takes no ownership, which allows an event on
    // the stack.
    QCoreApplication::sendEvent(probe.windowHandle(), &release);
  }
  EXPECT_EQ(probe.released, (std::vector<int>{Qt::Key_F5, Qt::Key_F10, Qt::Key_F11, Qt::Key_A}));
  // Qt delivers such a key first to the window and then to the focused widget, so the exact list
  // also shows that a key is logged once and not at both stops. F11 and A leave no line.
  EXPECT_EQ(LogCapture::Lines(), (std::vector<std::string>{"handleF5 is called", "handleF10 is called"}));
}

}  // namespace
