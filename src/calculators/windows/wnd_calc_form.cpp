// The window frame of the calculator windows.
#include "calculators/windows/wnd_calc_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"

WndCalcForm::WndCalcForm(std::string windowNibName, std::string autosaveName)
    : MyWindowController(std::move(windowNibName)), m_autosaveName(std::move(autosaveName)) {}

WndCalcForm::~WndCalcForm() = default;

void WndCalcForm::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  m_grid = new QGridLayout(w);
  m_pLogic = BuildForm();
  w->setFrameAutosaveName(m_autosaveName);
  m_pLogic->SetWnd(this);
  InitForm();
}

void WndCalcForm::doClose() {
  m_pLogic.reset();
  MyWindowController::doClose();
}

QLineEdit* WndCalcForm::AddField(int id, const QString& label, int row, int column, bool readOnly) {
  auto* edit = new QLineEdit(window());
  edit->setReadOnly(readOnly);
  m_grid->addWidget(new QLabel(label, window()), row, column * 2);
  m_grid->addWidget(edit, row, column * 2 + 1);
  m_fields[id] = edit;
  return edit;
}

QCheckBox* WndCalcForm::AddCheckBox(int id, const QString& caption, int row, int column,
                                    std::function<void()> onClick) {
  auto* box = new QCheckBox(caption, window());
  m_grid->addWidget(box, row, column * 2, 1, 2);
  connect(box, &QCheckBox::clicked, this, [onClick = std::move(onClick)] { onClick(); });
  m_boxes[id] = box;
  return box;
}

QComboBox* WndCalcForm::AddMenu(int id, const QString& label, int row, int column) {
  auto* combo = new QComboBox(window());
  m_grid->addWidget(new QLabel(label, window()), row, column * 2);
  m_grid->addWidget(combo, row, column * 2 + 1);
  m_menus[id] = combo;
  return combo;
}

QPlainTextEdit* WndCalcForm::AddTextView(int id, int row, int column, int columnSpan, bool readOnly) {
  auto* view = new MyTextView(window());
  view->setReadOnly(readOnly);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_grid->addWidget(view, row, column * 2, 1, columnSpan * 2);
  m_textViews[id] = view;
  return view;
}

QPushButton* WndCalcForm::AddButton(const QString& caption, int row, int column, std::function<void()> onClick) {
  auto* button = new QPushButton(caption, window());
  m_grid->addWidget(button, row, column * 2, 1, 2);
  connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
  m_buttons.push_back(button);
  return button;
}

void WndCalcForm::AddHeading(const QString& text, int row, int column) {
  auto* label = new QLabel("<b>" + text + "</b>", window());
  m_grid->addWidget(label, row, column * 2, 1, 2);
}

std::string WndCalcForm::GetText(int field) const {
  if (const auto it = m_fields.find(field); it != m_fields.end()) return it->second->text().toStdString();
  if (const auto it = m_textViews.find(field); it != m_textViews.end()) {
    return it->second->toPlainText().toStdString();
  }
  return std::string();
}

void WndCalcForm::SetText(int field, const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (const auto it = m_fields.find(field); it != m_fields.end()) it->second->setText(value);
  if (const auto it = m_textViews.find(field); it != m_textViews.end()) it->second->setPlainText(value);
}

void WndCalcForm::SetChecked(int box, bool checked) {
  if (const auto it = m_boxes.find(box); it != m_boxes.end()) it->second->setChecked(checked);
}

void WndCalcForm::SetMenuItems(int id, const std::vector<std::string>& items, int selected) {
  const auto it = m_menus.find(id);
  if (it == m_menus.end()) return;
  it->second->clear();
  for (const std::string& item : items) it->second->addItem(QString::fromStdString(item));
  it->second->setCurrentIndex(selected);
}

int WndCalcForm::GetSelectedIndex(int id) const {
  const auto it = m_menus.find(id);
  return it == m_menus.end() ? -1 : it->second->currentIndex();
}

QLineEdit* WndCalcForm::field(int id) const {
  const auto it = m_fields.find(id);
  return it == m_fields.end() ? nullptr : it->second;
}

QCheckBox* WndCalcForm::checkBox(int id) const {
  const auto it = m_boxes.find(id);
  return it == m_boxes.end() ? nullptr : it->second;
}

QComboBox* WndCalcForm::menu(int id) const {
  const auto it = m_menus.find(id);
  return it == m_menus.end() ? nullptr : it->second;
}

QPlainTextEdit* WndCalcForm::textView(int id) const {
  const auto it = m_textViews.find(id);
  return it == m_textViews.end() ? nullptr : it->second;
}

QPushButton* WndCalcForm::button(const QString& caption) const {
  for (QPushButton* b : m_buttons) {
    if (b->text() == caption) return b;
  }
  return nullptr;
}
