// Base of the window tests: an offscreen QApplication with the process arguments of the run, the
// Qt main-thread back end and a temporary application-data folder. A derived fixture makes its
// main object in MakeMain and lets it go in ReleaseMain, both inside the application's lifetime.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/command_line_args.h"
#include "platform/qt/qt_main_backend.h"
#include "support/scoped_app_data.h"

namespace windowtest {

class OffscreenAppTest : public ::testing::Test {
 protected:
  // The process arguments of the run; a worker node runs without windows.
  virtual std::vector<std::string> Arguments() const { return {"norvex"}; }
  virtual void MakeMain() = 0;
  virtual void ReleaseMain() = 0;
  // The Qt platform of the application; a test under a real X server takes "xcb".
  virtual const char* Platform() const { return "offscreen"; }

  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", Platform());
    SetProcessArguments(Arguments());
    app_ = std::make_unique<QApplication>(argc_, argv_);
    backend_ = std::make_unique<platform::QtMainBackend>();
    MakeMain();
  }
  void TearDown() override {
    ReleaseMain();
    backend_.reset();
    app_.reset();
    SetProcessArguments(std::vector<std::string>{});
  }

  testsupport::ScopedAppData appData_;
  int argc_ = 1;
  char name_[8] = "norvex";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<platform::QtMainBackend> backend_;
};

}  // namespace windowtest
