// The link field.
#include "core/windows/my_hyperlink.h"

#include <QUrl>

// Builds a link as rich text, which the label shows and opens in the system's handler when
// clicked.
QString HyperlinkFromString(const QString& text, const QString& url) {
  const QString absolute = QUrl(url).toString(QUrl::FullyEncoded);
  // Both values go into one arg call, so a percent sequence in the encoded URL is not taken for a
  // placeholder.
  return QStringLiteral("<p align=\"center\"><a href=\"%1\" style=\"color: blue; text-decoration: underline;\">%2</a></p>")
      .arg(absolute.toHtmlEscaped(), text.toHtmlEscaped());
}

MyHyperlink::MyHyperlink(QWidget* parent) : QLabel(parent) {}

void MyHyperlink::createHyperlink(const QString& link, const QString& caption) {
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::TextBrowserInteraction);
  setOpenExternalLinks(true);
  setAlignment(Qt::AlignCenter);
  setText(HyperlinkFromString(caption, link));
}
