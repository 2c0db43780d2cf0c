// The object-name prompt.
#include "orbits/windows/wnd_object_name.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <utility>

#include "core/message_box.h"
#include "core/window_catalog.h"

// Prompts for an object name and ends the modal run only with an acceptable one. The name lives in
// m_szObjName: setObjName seeds it before or after the window loads, windowDidLoad copies it into
// the edit field, and only onOK writes the typed text back. After Cancel, getObjName therefore
// still returns the name last set, so the caller must look at the modal code.
WndObjectName::WndObjectName(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndObjectName::~WndObjectName() = default;

void WndObjectName::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* grid = new QGridLayout(w);
  m_txtObjectName = new QLineEdit(QString::fromStdString(m_szObjName), w);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  grid->addWidget(new QLabel("Object name", w), 0, 0, 1, 2);
  grid->addWidget(m_txtObjectName, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, 2, 0, 1, 2);
  w->resize(360, 100);
  m_btnOK->setDefault(true);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

// Callable before the window loads: the field pointer is then null, and windowDidLoad picks the
// stored name up. Names are cut to 4095 bytes.
void WndObjectName::setObjName(const std::string& name) {
  m_szObjName = name.substr(0, 4095);
  if (m_txtObjectName) m_txtObjectName->setText(QString::fromStdString(m_szObjName));
}

void WndObjectName::onOK() {
  const QString text = m_txtObjectName->text();
  const char* refusal = nullptr;
  // The empty test comes first because an empty path also gives an invalid URL and would get the
  // less helpful message.
  if (text.isEmpty()) {
    refusal = "Please specify an object name";
  } else if (!QUrl::fromLocalFile(text).isValid()) {
    refusal = "That is not a valid filename";
  } else if (text.contains('/')) {
    refusal = "Object filename must not contain slashes";
  }
  if (refusal != nullptr) {
    MessageBox("Error", refusal, MessageBoxStyle::kCritical);
    return;
  }
  m_szObjName = text.toStdString().substr(0, 4095);
  endModal(1);
}

void WndObjectName::onCancel() { endModal(0); }
