// Base of widget tests: an offscreen QApplication with the Qt main-thread back end, made before
// each test and released after it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qt/qt_main_backend.h"

namespace testsupport {

class OffscreenQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    backend_ = std::make_unique<platform::QtMainBackend>();
  }
  void TearDown() override {
    backend_.reset();
    app_.reset();
  }

 private:
  int argc_ = 1;
  char name_[8] = "norvex";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<platform::QtMainBackend> backend_;
};

}  // namespace testsupport
