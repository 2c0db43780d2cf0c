// The G value dialog.
#include "lightcurve/windows/wnd_modify_g_value.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "core/windows/dialog_button_row.h"

// Builds the small G value dialog around a CModifyGValueDlg. windowDidLoad creates the field and
// buttons, then the logic with this window as its view, and calls Init once everything is
// connected. The value crosses the view as plain text in both directions, so this class neither
// parses nor checks it.
WndModifyGValue::WndModifyGValue(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndModifyGValue::~WndModifyGValue() = default;

void WndModifyGValue::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  _txtGValue = new QLineEdit(w);
  form->addRow("G", _txtGValue);
  layout->addLayout(form);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "Save", RowDefault::kNone);
  _btnCancel = buttons.secondary;
  _btnSave = buttons.primary;
  w->resize(240, 100);
  w->setFrameAutosaveName("autosave_wnd_modify_g_value");
  m_pDlg = std::make_unique<CModifyGValueDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  connect(_btnSave, &QPushButton::clicked, this, [this] { m_pDlg->OnSave(); });
  // Cancel goes straight to CloseWnd and never calls OnSave.
  connect(_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->CloseWnd(); });
  m_pDlg->Init();
}

void WndModifyGValue::doClose() {
  // The logic is dropped before the base class closes the window that it uses as its view.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndModifyGValue::SetGText(const std::string& text) {
  if (_txtGValue) _txtGValue->setText(QString::fromStdString(text));
}

// Gives an empty string both for an empty field and for a missing one, so the caller cannot tell
// the two apart.
std::string WndModifyGValue::GText() const { return _txtGValue ? _txtGValue->text().toStdString() : std::string(); }
