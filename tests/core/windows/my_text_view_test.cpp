#include "core/windows/my_text_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <thread>

#include "support/offscreen_qt_test.h"

namespace {

class MyTextViewTest : public testsupport::OffscreenQtTest {};

TEST_F(MyTextViewTest, TextViewAppendsOnTheMainThreadInCallOrder) {
  MyTextView view;
  EXPECT_EQ(view.getFontName(), "Menlo");
  EXPECT_EQ(view.getFontSize(), 12.0);
  std::thread worker([&view] {
    view.addLine("first", false, true);
    view.addText("second");
    view.newLine();
    view.addText("third", true, QColor(255, 0, 0), QColor(0, 0, 255));
  });
  worker.join();
  EXPECT_EQ(view.text(), "") << "nothing is appended before the main thread takes the work";
  QCoreApplication::processEvents();
  // The carriage return and line feed of newLine end one line.
  EXPECT_EQ(view.text(), "first\nsecond\nthird");

  // The custom colours stay with their text; plain text carries none and follows the palette.
  QTextCursor cursor(view.document()->lastBlock());
  cursor.movePosition(QTextCursor::EndOfBlock);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(cursor.charFormat().background().color(), QColor(0, 0, 255));
  QTextCursor first(view.document()->firstBlock());
  first.movePosition(QTextCursor::EndOfBlock);
  EXPECT_EQ(first.charFormat().foreground().style(), Qt::NoBrush);

  view.setString("replaced");
  view.addLine("stamped", true, false);
  QCoreApplication::processEvents();
  const QString text = QString::fromStdString(view.text());
  EXPECT_TRUE(text.startsWith("replaced[")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("]: stamped\n")) << text.toStdString();
}

TEST_F(MyTextViewTest, TextViewWorkForAClosedViewIsDropped) {
  // The closed view's document outlives it, so the dropped work would show there.
  QTextDocument document;
  document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
  auto view = std::make_unique<MyTextView>();
  view->setDocument(&document);
  MyTextView open;
  view->addLine("late", false, true);
  open.addLine("kept", false, true);
  view.reset();
  QCoreApplication::processEvents();  // must not touch the deleted view
  EXPECT_EQ(open.text(), "kept\n") << "the work queued with it was not run";
  EXPECT_TRUE(document.isEmpty()) << document.toPlainText().toStdString();
}

}  // namespace
