// The frame-exclusion window.
#include "image/windows/wnd_exclude.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Runs a modal choice between two ways of thinning an image list, with the rule itself held by a
// CExcludeDlg. Loading creates that object, builds the controls and fills them from its settings.
// A click on either choice writes the mode to the object and redraws both buttons and fields from
// it, so the record, not the widgets, decides what is shown. The typed numbers are read when OK is
// pressed, and the window ends with 1 if they are accepted.
WndExclude::WndExclude(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndExclude::~WndExclude() = default;

void WndExclude::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_exclude");
  setModal(true);
  // The code starts at the cancel value; onOK ends the window with 1.
  setReturnCode(0);
  m_pDlgExclude = std::make_unique<CExcludeDlg>();
  m_pDlgExclude->SetWnd(this);
  // The controls and the logic object must both exist before updateModeControls, which uses them
  // without a null test.
  buildControls();
  m_pDlgExclude->LoadSettings();
  const SETTINGS_EXCLUDE& s = m_pDlgExclude->Settings();
  char text[64];
  std::snprintf(text, sizeof text, "%i", s.stride);
  m_txtStride->setText(text);
  // onOK reads this text back, so the field's three decimals are what gets accepted: 1.23456 is
  // shown and returned as 1.235.
  std::snprintf(text, sizeof text, "%.3f", s.interval);
  m_txtInterval->setText(text);
  updateModeControls();
}

void WndExclude::doClose() {
  // From here on the click handlers find a null pointer and return.
  m_pDlgExclude.reset();
  MyWindowController::doClose();
}

void WndExclude::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  m_chkStride = new QRadioButton("Keep every n-th image", w);
  m_chkInterval = new QRadioButton("Keep one image per interval (seconds)", w);
  // The two act as a radio pair through the mode, not through Qt's auto-exclusion.
  m_chkStride->setAutoExclusive(false);
  m_chkInterval->setAutoExclusive(false);
  m_txtStride = new QLineEdit(w);
  m_txtInterval = new QLineEdit(w);
  grid->addWidget(m_chkStride, 0, 0);
  grid->addWidget(m_txtStride, 0, 1);
  grid->addWidget(m_chkInterval, 1, 0);
  grid->addWidget(m_txtInterval, 1, 1);
  layout->addLayout(grid);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;
  // A click on the button already checked unchecks it first; the handler then sets it again from
  // the mode. setChecked does not emit clicked, so this does not loop.
  connect(m_chkStride, &QRadioButton::clicked, this, [this] { onChkStride(); });
  connect(m_chkInterval, &QRadioButton::clicked, this, [this] { onChkInterval(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

void WndExclude::updateModeControls() {
  const bool byStride = m_pDlgExclude->Settings().mode == kExcludeModeStride;
  const bool byInterval = m_pDlgExclude->Settings().mode == kExcludeModeInterval;
  m_chkStride->setChecked(byStride);
  m_chkInterval->setChecked(byInterval);
  m_txtStride->setEnabled(byStride);
  m_txtInterval->setEnabled(byInterval);
}

void WndExclude::onChkStride() {
  if (!m_pDlgExclude) return;
  m_pDlgExclude->SetMode(kExcludeModeStride);
  updateModeControls();
}

void WndExclude::onChkInterval() {
  if (!m_pDlgExclude) return;
  m_pDlgExclude->SetMode(kExcludeModeInterval);
  updateModeControls();
}

void WndExclude::onOK() {
  if (!m_pDlgExclude) return;
  // A field's value as its leading number, 0 when there is none.
  const std::string stride = m_txtStride->text().toStdString();
  const std::string interval = m_txtInterval->text().toStdString();
  // "12abc" gives 12, and a number too large for long stops at the limit of long.
  const long strideValue = std::strtol(stride.c_str(), nullptr, 10);
  // Where long has 64 bits a bare cast could wrap: 4294967297 would become 1. Clamped, it becomes
  // 2147483647.
  const int32_t clamped = strideValue > 2147483647L ? 2147483647 : strideValue < -2147483647L ? -2147483647
                                                                                              : static_cast<int32_t>(strideValue);
  // A refusal leaves the window open with the typed text in place.
  if (!m_pDlgExclude->Accept(clamped, std::strtod(interval.c_str(), nullptr))) return;
  endModal(1);
}

void WndExclude::onCancel() { endModal(0); }
