// MyHyperlink, a text field that shows a clickable link, and the styled link text it shows.
#pragma once

#include <QLabel>
#include <QString>

// The text as a link to the URL's absolute form: centred, blue, underlined. The text and the URL
// are escaped, so neither can add markup of its own.
QString HyperlinkFromString(const QString& text, const QString& url);

class MyHyperlink : public QLabel {
  Q_OBJECT

 public:
  explicit MyHyperlink(QWidget* parent = nullptr);
  // Shows the caption as a link to link; clicking opens it.
  void createHyperlink(const QString& link, const QString& caption);
};
