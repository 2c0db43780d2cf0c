// The stack window.
#include "processing/windows/wnd_stack.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Takes the motion for a stack as initial and final values, given either as speed and position
// angle or as X and Y rates. Each Create button sends the eight texts to the logic and, if that
// succeeds, refreshes only the other pair of quantities from the logic's result. Typing an initial
// value copies it to the final box beside it, so a constant motion needs entering once. Loading
// builds the controls, then the logic, then shows its values.
WndStack::WndStack(std::string windowNibName, std::unique_ptr<StackDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndStack::~WndStack() = default;

void WndStack::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_stack");
  m_pDlg = std::make_unique<CStackDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
  // Runs after OnInitDialog so that the boxes get the initialised values.
  ShowValues();
}

void WndStack::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  auto field = [w] { return new QLineEdit(w); };
  m_txtInitialSpeed = field();
  m_txtInitialPA = field();
  m_txtInitialX = field();
  m_txtInitialY = field();
  m_txtFinalSpeed = field();
  m_txtFinalPA = field();
  m_txtFinalX = field();
  m_txtFinalY = field();
  m_btnCreateSPA = new QPushButton("Create from speed and PA", w);
  m_btnCreateSec = new QPushButton("Create from rates", w);

  grid->addWidget(new QLabel("Initial", w), 0, 1);
  grid->addWidget(new QLabel("Final", w), 0, 2);
  // One entry per grid row, tying a label to its two boxes. The name final is allowed here because
  // C++ treats it as a keyword only in certain positions.
  const struct {
    const char* label;
    QLineEdit* initial;
    QLineEdit* final;
  } rows[] = {{"Speed (\"/min)", m_txtInitialSpeed, m_txtFinalSpeed},
              {"PA (deg)", m_txtInitialPA, m_txtFinalPA},
              {"X (sec/pixel)", m_txtInitialX, m_txtFinalX},
              {"Y (sec/pixel)", m_txtInitialY, m_txtFinalY}};
  int row = 1;
  for (const auto& r : rows) {
    grid->addWidget(new QLabel(r.label, w), row, 0);
    grid->addWidget(r.initial, row, 1);
    // The counter moves on with the last widget of the row, so the four entries fill rows 1 to 4
    // and the buttons below land on row 5.
    grid->addWidget(r.final, row++, 2);
    // Copied to a local so that the lambda holds the pointer itself and not a reference into the
    // table, which ends with this function.
    QLineEdit* initial = r.initial;
    // textEdited is emitted for typing but not for setText, so ShowValues and the Create actions
    // can fill an initial box without overwriting the final one.
    connect(initial, &QLineEdit::textEdited, this, [this, initial] { controlTextDidChange(initial); });
  }
  grid->addWidget(m_btnCreateSPA, row, 1);
  grid->addWidget(m_btnCreateSec, row, 2);
  w->resize(420, 180);
  connect(m_btnCreateSPA, &QPushButton::clicked, this, [this] { onCreateSPA(); });
  connect(m_btnCreateSec, &QPushButton::clicked, this, [this] { onCreateSec(); });
}

// Uses the logic without a null test; windowDidLoad calls it once the logic exists.
void WndStack::ShowValues() {
  const StackMotionTexts t = m_pDlg->ShownTexts();
  m_txtInitialSpeed->setText(QString::fromStdString(t.initialSpeed));
  m_txtInitialPA->setText(QString::fromStdString(t.initialPA));
  m_txtInitialX->setText(QString::fromStdString(t.initialX));
  m_txtInitialY->setText(QString::fromStdString(t.initialY));
  m_txtFinalSpeed->setText(QString::fromStdString(t.finalSpeed));
  m_txtFinalPA->setText(QString::fromStdString(t.finalPA));
  m_txtFinalX->setText(QString::fromStdString(t.finalX));
  m_txtFinalY->setText(QString::fromStdString(t.finalY));
}

StackMotionTexts WndStack::FieldTexts() const {
  auto text = [](const QLineEdit* f) { return f->text().toStdString(); };
  // Matched by position: the four initial values, then the four final ones, in the order speed,
  // PA, X, Y.
  return {text(m_txtInitialSpeed), text(m_txtInitialPA), text(m_txtInitialX), text(m_txtInitialY),
          text(m_txtFinalSpeed),   text(m_txtFinalPA),   text(m_txtFinalX),   text(m_txtFinalY)};
}

// Copies one way only. Typing 1.5 as initial speed makes the final speed 1.5 and replaces whatever
// was there; changing the final speed to 2 afterwards leaves the initial at 1.5. For a changing
// motion, enter the initial value first.
void WndStack::controlTextDidChange(QLineEdit* field) {
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {{m_txtInitialSpeed, m_txtFinalSpeed},
                                                     {m_txtInitialPA, m_txtFinalPA},
                                                     {m_txtInitialX, m_txtFinalX},
                                                     {m_txtInitialY, m_txtFinalY}};
  for (const auto& [initial, final] : pairs) {
    if (field == initial) final->setText(initial->text());
  }
}

void WndStack::onCreateSPA() {
  // When the logic is absent or reports failure, the boxes keep what was typed.
  if (!m_pDlg || !m_pDlg->OnCreateFromMotion(FieldTexts())) return;
  const StackMotionTexts t = m_pDlg->ShownTexts();
  // Only the rates are rewritten; speed and PA, the input of this action, stay exactly as typed.
  m_txtInitialX->setText(QString::fromStdString(t.initialX));
  m_txtInitialY->setText(QString::fromStdString(t.initialY));
  m_txtFinalX->setText(QString::fromStdString(t.finalX));
  m_txtFinalY->setText(QString::fromStdString(t.finalY));
}

void WndStack::onCreateSec() {
  // Mirror of onCreateSPA: here X and Y are the input and stay untouched.
  if (!m_pDlg || !m_pDlg->OnCreateFromRates(FieldTexts())) return;
  const StackMotionTexts t = m_pDlg->ShownTexts();
  // Both the initial and final boxes are set explicitly, as setText does not trigger the copy from
  // initial to final.
  m_txtInitialSpeed->setText(QString::fromStdString(t.initialSpeed));
  m_txtInitialPA->setText(QString::fromStdString(t.initialPA));
  m_txtFinalSpeed->setText(QString::fromStdString(t.finalSpeed));
  m_txtFinalPA->setText(QString::fromStdString(t.finalPA));
}
