// The program with its main menu built, for tests that reach windows as a user does: through the
// main menu's items (`FindMenuItem` of menu_bar_items.h over `menuBar_`).
#pragma once

#include <QMenuBar>
#include <memory>

#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"

namespace windowtest {

class MainMenuTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
  }
  void TearDown() override {
    menuBar_.reset();
    NorvexTest::TearDown();
  }

  std::unique_ptr<QMenuBar> menuBar_;
};

}  // namespace windowtest
