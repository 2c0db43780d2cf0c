/*
 * Shows real message boxes through MessageBox and the Qt presenter and answers them from a timer.
 * MessageBox returns only once the box is answered, so ClickWhenShown has to be scheduled before
 * the call; it runs while the box is open, copies what the box shows into a SeenBox and clicks a
 * button, which lets the call return.
 */
#include "core/windows/qt_message_box_presenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/main_thread.h"

namespace {

struct SeenBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  QString informativeText;
  std::vector<std::string> buttons;
  QString defaultButton;
};

// Once the modal box is up, records it and clicks the button with the given text.
void ClickWhenShown(const QString& buttonText, SeenBox* seen) {
  QTimer::singleShot(10, [buttonText, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      // The box is not up yet, so look again in another 10 ms.
      ClickWhenShown(buttonText, seen);
      return;
    }
    seen->icon = box->icon();
    seen->text = box->text();
    seen->informativeText = box->informativeText();
    // Qt marks a keyboard shortcut with '&', so "&Yes" is compared as "Yes". The text is a copy;
    // the button keeps its marker.
    for (QAbstractButton* b : box->buttons()) seen->buttons.push_back(b->text().remove('&').toStdString());
    if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text().remove('&');
    for (QAbstractButton* b : box->buttons()) {
      if (b->text().remove('&') == buttonText) {
        b->click();
        return;
      }
    }
    // Without a matching button the box is still closed, so the test fails on its expectations and
    // does not hang.
    box->reject();
  });
}

TEST(QtMessageBoxPresenter, ShowsTheAlertAndReportsTheAnswer) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  platform::MarkMainThread();
  QtMessageBoxPresenter presenter;
  SetMessageBoxPresenter(&presenter);

  struct Case {
    MessageBoxStyle style;
    QString click;
    QMessageBox::Icon icon;
    int result;
  };
  // Only Yes gives MB_RESULT_YES. No gives MB_RESULT_OK, the same value as an OK button, so a
  // caller has to compare with MB_RESULT_YES to learn the answer.
  const Case cases[] = {
      {MessageBoxStyle::kYesNo, "Yes", QMessageBox::Information, MB_RESULT_YES},
      {MessageBoxStyle::kYesNo, "No", QMessageBox::Information, MB_RESULT_OK},
      {MessageBoxStyle::kCritical, "OK", QMessageBox::Critical, MB_RESULT_OK},
      {MessageBoxStyle::kWarning, "OK", QMessageBox::Warning, MB_RESULT_OK},
      {MessageBoxStyle::kInfo, "OK", QMessageBox::Information, MB_RESULT_OK},
  };
  for (const Case& c : cases) {
    SeenBox seen;
    ClickWhenShown(c.click, &seen);
    EXPECT_EQ(MessageBox("Error", "File <a> not found", c.style), c.result) << static_cast<int>(c.style);
    EXPECT_EQ(seen.icon, c.icon) << static_cast<int>(c.style);
    EXPECT_EQ(seen.text, "Error");
    EXPECT_EQ(seen.informativeText, "File <a> not found");
    if (c.style == MessageBoxStyle::kYesNo) {
      EXPECT_EQ(seen.buttons.size(), 2u);
      EXPECT_EQ(seen.defaultButton, "Yes");
    } else {
      EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    }
  }
  // The presenter is a local object, so it is unregistered before it goes out of scope.
  SetMessageBoxPresenter(nullptr);
}

}  // namespace
