// WndCalcForm, the window frame every calculator window shares: labelled text fields, check boxes,
// a pop-up menu, text views and buttons in a grid, each control registered under the number its
// logic class gives it, and the calculator's logic object owned from load to close.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calculators/calc_dlg.h"
#include "calculators/calc_view.h"
#include "core/windows/my_window_controller.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class WndCalcForm : public MyWindowController, public CalcView {
  Q_OBJECT

 public:
  // autosaveName is the frame's saved name.
  WndCalcForm(std::string windowNibName, std::string autosaveName);
  ~WndCalcForm() override;

  void doClose() override;

  // CalcView.
  std::string GetText(int field) const override;
  void SetText(int field, const std::string& text) override;
  void SetChecked(int box, bool checked) override;
  void SetMenuItems(int menu, const std::vector<std::string>& items, int selected) override;
  int GetSelectedIndex(int menu) const override;

  // The controls by their logic numbers and buttons by caption; null when there is none.
  QLineEdit* field(int id) const;
  QCheckBox* checkBox(int id) const;
  QComboBox* menu(int id) const;
  QPlainTextEdit* textView(int id) const;
  QPushButton* button(const QString& caption) const;

 protected:
  void windowDidLoad() override;
  // Adds the controls (through the Add... calls) and creates the logic object; the frame then
  // hands it the controller.
  virtual std::unique_ptr<CCalcDlg> BuildForm() = 0;
  // Runs after the logic object has its controller: the logic's InitDialog.
  virtual void InitForm() = 0;

  // A label and a field at (row, column pair); a read-only field shows a result.
  QLineEdit* AddField(int id, const QString& label, int row, int column = 0, bool readOnly = false);
  QCheckBox* AddCheckBox(int id, const QString& caption, int row, int column, std::function<void()> onClick);
  QComboBox* AddMenu(int id, const QString& label, int row, int column = 0);
  // A text view over `columnSpan` label-and-field columns, in the fixed-pitch font of MyTextView.
  QPlainTextEdit* AddTextView(int id, int row, int column, int columnSpan, bool readOnly);
  QPushButton* AddButton(const QString& caption, int row, int column, std::function<void()> onClick);
  void AddHeading(const QString& text, int row, int column);

  template <class Dlg>
  Dlg* LogicAs() const {
    return static_cast<Dlg*>(m_pLogic.get());
  }

 private:
  std::string m_autosaveName;
  QGridLayout* m_grid = nullptr;
  std::unique_ptr<CCalcDlg> m_pLogic;
  std::map<int, QLineEdit*> m_fields;
  std::map<int, QCheckBox*> m_boxes;
  std::map<int, QComboBox*> m_menus;
  std::map<int, QPlainTextEdit*> m_textViews;
  std::vector<QPushButton*> m_buttons;
};
