// MyTextView, the log text view: appends plain or coloured text and optionally time-stamped lines
// from any thread, in call order, and keeps all of it unless told to remove its first line.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <functional>
#include <string>

class MyTextView : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Read-only, with the font "Menlo" at 12 points (a fixed-pitch face where Menlo is missing).
  explicit MyTextView(QWidget* parent = nullptr);

  // The appending operations and setString may be called from any thread: each queues its work
  // on the main thread and returns at once; the work runs in the order of the calls.
  // Appends text in the view's font; with custom in the given colours, else in the text colour of
  // the current appearance on no background. Does not scroll.
  void addText(const std::string& text, bool custom, const QColor& foreground, const QColor& background);
  void addText(const std::string& text);
  // Appends a carriage return and a line feed.
  void newLine();
  // Appends "text\n", with stamp preceded by "[YYYY-MM-DD hh:mm:ss]: " in local time taken when
  // the queued work runs; with scroll, then shows the end of the text.
  void addLine(const std::string& text, bool stamp, bool scroll);
  // Empties the view, then appends the text.
  void setString(const std::string& text);
  // Removes the first line (the first paragraph, with its line break).
  void removeFirstLine();

  // Main thread: shows the end of the text at once.
  void scrollToBottom();
  const QString& getFontName() const { return m_fontName; }
  double getFontSize() const { return m_fontSize; }
  // The whole text as UTF-8.
  std::string text() const;

 private:
  // Runs work on the main thread after the work queued before it; dropped if the view is gone.
  void queue(std::function<void(MyTextView&)> work);
  void append(const QString& text, bool custom, const QColor& foreground, const QColor& background);

  QString m_fontName;
  double m_fontSize;
};
