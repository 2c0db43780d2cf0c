// The zero-aperture run's window.
#include "photometry/windows/wnd_zero_aperture.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/text_values.h"
#include "core/window_catalog.h"

// Shows two radius fields and hands their values to the logic, which checks, saves and runs the
// range. Loading creates the logic and reads its settings before the fields are built, so they can
// be filled at the end. Closing frees the logic, while Cancel only requests the close.
WndZeroAperture::WndZeroAperture(std::string windowNibName, std::unique_ptr<ZeroApertureHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// The default order is enough here: the logic is declared after the host and so is destroyed
// before it.
WndZeroAperture::~WndZeroAperture() = default;

void WndZeroAperture::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_zero_aperture");
  m_pDlg = std::make_unique<CZeroApertureDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->LoadSettings();

  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  m_txtMin = new QLineEdit(w);
  m_txtMax = new QLineEdit(w);
  form->addRow("Min radius (pixels)", m_txtMin);
  form->addRow("Max radius (pixels)", m_txtMax);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  m_btnCreate = new QPushButton("Create", w);
  m_btnCancel = new QPushButton("Cancel", w);
  buttons->addWidget(m_btnCreate);
  buttons->addWidget(m_btnCancel);
  layout->addLayout(buttons);
  connect(m_btnCreate, &QPushButton::clicked, this, [this] { onCreate(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  m_txtMin->setText(QString::number(m_pDlg->GetSettings().minRadius));
  m_txtMax->setText(QString::number(m_pDlg->GetSettings().maxRadius));
}

void WndZeroAperture::onCreate() {
  if (!m_pDlg) return;
  const auto value = [](QLineEdit* field) { return TextIntValue(field->text().toStdString()); };
  // The range is not checked here. The logic reports a refused one itself, so the returned bool
  // isn't needed and the user can correct the fields.
  m_pDlg->OnCreate(value(m_txtMin), value(m_txtMax));
}

void WndZeroAperture::onCancel() { requestClose(); }

void WndZeroAperture::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}
