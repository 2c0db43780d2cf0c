// The log text view.
#include "core/windows/my_text_view.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <ctime>
#include <utility>

#include "core/status_log.h"
#include "platform/main_thread.h"

// Keeps a log in a read-only text widget whose document is changed on the main thread. The public
// writing calls capture their arguments by value and pass a closure to queue; closures that add
// text end in append. Reading and scrolling act directly, so text() can lack work that is still
// queued.
MyTextView::MyTextView(QWidget* parent) : QPlainTextEdit(parent), m_fontName("Menlo"), m_fontSize(12.0) {
  QFont font(m_fontName);
  font.setPointSizeF(m_fontSize);
  font.setStyleHint(QFont::Monospace);
  setFont(font);
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

void MyTextView::queue(std::function<void(MyTextView&)> work) {
  // The view may be closed before the main thread comes to the work.
  QPointer<MyTextView> view(this);
  platform::RunOnMain([view, work = std::move(work)] {
    if (view) work(*view);
  });
}

void MyTextView::append(const QString& text, bool custom, const QColor& foreground, const QColor& background) {
  QTextCharFormat format;
  format.setFont(font());
  // Without colours of its own the text takes the palette's text colour, so it follows the
  // appearance also after it was written.
  if (custom) {
    format.setForeground(foreground);
    format.setBackground(background);
  }
  // A cursor of its own writes at the end wherever the user's cursor stands, and read-only mode
  // does not stop it.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text, format);
}

void MyTextView::addText(const std::string& text, bool custom, const QColor& foreground, const QColor& background) {
  queue([line = QString::fromStdString(text), custom, foreground, background](MyTextView& view) {
    view.append(line, custom, foreground, background);
  });
}

void MyTextView::addText(const std::string& text) { addText(text, false, QColor(), QColor()); }

// Insertion turns the pair into one paragraph break, which text() returns as a single "\n".
void MyTextView::newLine() { addText("\r\n"); }

void MyTextView::addLine(const std::string& text, bool stamp, bool scroll) {
  queue([text, stamp, scroll](MyTextView& view) {
    view.append(QString::fromStdString(FormatStatusLineNow(text, stamp)), false, QColor(), QColor());
    if (scroll) view.scrollToBottom();
  });
}

void MyTextView::setString(const std::string& text) {
  queue([line = QString::fromStdString(text)](MyTextView& view) {
    // Clearing and appending share one queued step, so no other queued text can land between them.
    view.clear();
    view.append(line, false, QColor(), QColor());
  });
}

void MyTextView::removeFirstLine() {
  queue([](MyTextView& view) {
    QTextCursor cursor(view.document());
    cursor.movePosition(QTextCursor::Start);
    // With "a\nb" this selects "a" and its break, leaving "b". The last paragraph has no next
    // block, so its text is selected up to the end instead; an empty document stays empty.
    if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
  });
}

void MyTextView::scrollToBottom() {
  // Moves the view's own cursor, which drops any selection the user had made.
  moveCursor(QTextCursor::End);
  ensureCursorVisible();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

std::string MyTextView::text() const { return toPlainText().toStdString(); }
