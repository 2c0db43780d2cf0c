// Qt message boxes for MessageBox.
#include "core/windows/qt_message_box_presenter.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <vector>

namespace {

QMessageBox::Icon IconOf(AlertKind kind) {
  switch (kind) {
    case AlertKind::kInformational:
      return QMessageBox::Information;
    case AlertKind::kCritical:
      return QMessageBox::Critical;
    case AlertKind::kWarning:
      return QMessageBox::Warning;
    case AlertKind::kDefault:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int QtMessageBoxPresenter::RunAlert(const MessageBoxRequest& request) {
  QMessageBox box;
  box.setWindowTitle(QStringLiteral("Norvex"));
  box.setIcon(IconOf(request.kind));
  // The caption is the bold message text, the text the informative text below it; both plain.
  box.setTextFormat(Qt::PlainText);
  box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { font-weight: bold; }"));
  box.setText(QString::fromUtf8(request.caption.c_str()));
  box.setInformativeText(QString::fromUtf8(request.text.c_str()));

  std::vector<QAbstractButton*> buttons;
  if (request.buttons.empty()) {
    buttons.push_back(box.addButton(QMessageBox::Ok));
  } else {
    for (size_t i = 0; i < request.buttons.size(); ++i) {
      const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
      buttons.push_back(box.addButton(QString::fromUtf8(request.buttons[i].c_str()), role));
    }
  }
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
  box.setEscapeButton(buttons.back());
  box.exec();

  QAbstractButton* clicked = box.clickedButton();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == clicked) return static_cast<int>(i);
  }
  return -1;
}
