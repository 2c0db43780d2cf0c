// WndAddRepo, the modal window for adding a repository: a name and a folder, the folder proposed
// from the name as it is typed; OK ends with code 1 once both fit, Cancel with 0.
#pragma once

#include <QPointer>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/add_repo_prompt.h"

class QLineEdit;
class QPushButton;

class WndAddRepo : public MyWindowController, public AddRepoPrompt {
  Q_OBJECT

 public:
  explicit WndAddRepo(std::string windowNibName);
  ~WndAddRepo() override;

  std::string getName() const override { return m_name; }
  std::string getPath() const override { return m_path; }

  void onOK();
  void onCancel();
  void onBrowse();

  QLineEdit* txtName() const { return m_txtName; }
  QLineEdit* txtDirectory() const { return m_txtDirectory; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnBrowse() const { return m_btnBrowse; }

 protected:
  void windowDidLoad() override;

 private:
  std::string m_name;
  std::string m_path;
  QPointer<QLineEdit> m_txtName;
  QPointer<QLineEdit> m_txtDirectory;
  QPointer<QPushButton> m_btnOK;
  QPointer<QPushButton> m_btnCancel;
  QPointer<QPushButton> m_btnBrowse;
};
