// WndObjectName, the modal prompt for the name under which observations are saved into a
// repository: OK ends with code 1 once the name is a usable file name, Cancel with 0.
#pragma once

#include <QPointer>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/object_name_prompt.h"

class QLineEdit;
class QPushButton;

class WndObjectName : public MyWindowController, public ObjectNamePrompt {
  Q_OBJECT

 public:
  explicit WndObjectName(std::string windowNibName);
  ~WndObjectName() override;

  void setObjName(const std::string& name) override;
  std::string getObjName() const override { return m_szObjName; }

  void onOK();
  void onCancel();

  QLineEdit* txtObjectName() const { return m_txtObjectName; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::string m_szObjName;
  QPointer<QLineEdit> m_txtObjectName;
  QPointer<QPushButton> m_btnOK;
  QPointer<QPushButton> m_btnCancel;
};
