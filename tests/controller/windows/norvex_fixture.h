// Shared set-up of the window tests: the offscreen application with the main object, and probe
// window classes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/status_log.h"
#include "core/windows/my_window_controller.h"
#include "controller/windows/norvex.h"
#include "core/wnd.h"
#include "controller/windows/offscreen_app_test.h"

namespace windowtest {

// A window logic object that takes no messages.
class ProbeDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
};

// A window controller that owns a logic object of type Dlg from its window's loading to its close.
template <class Dlg>
class LogicProbeController : public MyWindowController {
 public:
  using MyWindowController::MyWindowController;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override {
    m_pDlg.reset();
    MyWindowController::doClose();
  }

 protected:
  void windowDidLoad() override {
    MyWindowController::windowDidLoad();
    m_pDlg = std::make_unique<Dlg>();
    m_pDlg->SetWnd(this);
  }

 private:
  std::unique_ptr<Dlg> m_pDlg;
};
using ProbeController = LogicProbeController<ProbeDlg>;

// A status window that records its lines.
class ProbeStatusController : public MyWindowController, public StatusSink {
 public:
  using MyWindowController::MyWindowController;
  void AddStatusLine(const std::string& text, bool) override { lines.push_back(text); }
  void ClearStatus() override { lines.clear(); }
  std::vector<std::string> lines;
};

// A navigation bar that counts its refreshes.
class ProbeNavBar : public MyWindowController, public NavBarView {
 public:
  using MyWindowController::MyWindowController;
  void refreshNavBar() override { ++refreshes; }
  int refreshes = 0;
};

template <class T>
WindowControllerFactory Factory() {
  return [](const std::string& name) { return std::make_unique<T>(name); };
}

class NorvexTest : public OffscreenAppTest {
 protected:
  void MakeMain() override { norvex_ = std::make_unique<Norvex>(); }
  void ReleaseMain() override { norvex_.reset(); }
  // Lets released controllers go and delivers queued window events.
  static void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Grabs the window into a PNG file at `path` and reads the file back; a null image when either
  // step failed.
  static QImage GrabWindowToPng(MyWindowController& wnd, const std::string& path) {
    if (!wnd.window()->grab().save(QString::fromStdString(path), "PNG")) return QImage();
    return QImage(QString::fromStdString(path));
  }
  // Delivers events until done() holds or `seconds` passed; whether it holds.
  static bool PumpUntil(const std::function<bool()>& done, double seconds) {
    const int rounds = static_cast<int>(seconds * 100);
    for (int i = 0; i < rounds && !done(); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    return done();
  }
  Norvex& norvex() { return *norvex_; }
  CAppCore& core() { return *norvex_->GetAppCore(); }

  std::unique_ptr<Norvex> norvex_;
};

}  // namespace windowtest
