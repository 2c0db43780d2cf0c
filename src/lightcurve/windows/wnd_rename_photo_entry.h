// WndRenamePhotoEntry, the modal window that asks for an entry's new name: OK ends it with 1 (an
// empty name is refused and the window stays), Cancel or closing with 0.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <string>

#include "core/windows/my_window_controller.h"

class WndRenamePhotoEntry : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndRenamePhotoEntry(std::string windowNibName);

  void setName(const std::string& name);
  const std::string& name() const { return m_name; }
  void onOK();
  void onCancel();

  QLineEdit* txtName() { window(); return m_txtName; }
  QPushButton* btnOK() { window(); return m_btnOK; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::string m_name;
  QPointer<QLineEdit> m_txtName;
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
