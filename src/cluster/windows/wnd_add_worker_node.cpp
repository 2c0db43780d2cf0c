// The add-node window.
#include "cluster/windows/wnd_add_worker_node.h"

#include <QFormLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/format_text.h"
#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Builds the add-node form and carries its four texts between the fields and the logic object. On
// loading, the logic is created and initialised first, and its values then fill the fields. OK
// passes the texts back unparsed; the logic answers with a refusal to show or with nothing, and
// only the latter ends the modal run with 1.
WndAddWorkerNode::WndAddWorkerNode(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndAddWorkerNode::~WndAddWorkerNode() = default;

void WndAddWorkerNode::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // Starts the result at 0, the value Cancel also ends with.
  setReturnCode(0);
  m_pDlgAddWorkerNode = std::make_unique<CAddWorkerNodeDlg>();
  m_pDlgAddWorkerNode->SetWnd(this);
  // Must come before the fields are filled below, since they take their first values from the
  // logic.
  m_pDlgAddWorkerNode->OnInitDialog();

  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout();
  layout->addLayout(form);
  // Pairs each member with its object name and label, so one loop builds all the rows in this
  // order. The members are reached by address because the loop assigns the new field to them.
  const struct {
    QPointer<QLineEdit>* field;
    const char* objectName;
    const char* label;
  } fields[] = {{&m_txtNodeName, "txtNodeName", "Name:"},
                {&m_txtNodeHostname, "txtNodeHostname", "Hostname:"},
                {&m_txtNodePort, "txtNodePort", "Port:"},
                {&m_txtNodeCoefficient, "txtNodeCoefficient", "Coefficient:"}};
  for (const auto& f : fields) {
    *f.field = new QLineEdit(w);
    (*f.field)->setObjectName(f.objectName);
    form->addRow(f.label, *f.field);
  }
  const DialogButtonRow row = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = row.secondary;
  m_btnOK = row.primary;
  w->resize(380, 180);

  m_txtNodeName->setText(QString::fromStdString(m_pDlgAddWorkerNode->Name()));
  m_txtNodeHostname->setText(QString::fromStdString(m_pDlgAddWorkerNode->Hostname()));
  m_txtNodePort->setText(QString::fromStdString(FormatText("%i", m_pDlgAddWorkerNode->Port())));
  // Shown with three decimals, and OK reads this text back: 1.23456 becomes 1.235 even if the user
  // leaves the field alone.
  m_txtNodeCoefficient->setText(QString::fromStdString(FormatText("%.3f", m_pDlgAddWorkerNode->Coefficient())));

  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

void WndAddWorkerNode::onOK() {
  const std::optional<std::string> refusal = m_pDlgAddWorkerNode->OnOK(
      m_txtNodeName->text().toStdString(), m_txtNodeHostname->text().toStdString(),
      m_txtNodePort->text().toStdString(), m_txtNodeCoefficient->text().toStdString());
  // A refusal leaves the window open with the texts as typed, so the user can correct them and
  // press OK again.
  if (refusal) {
    MessageBox("Error", refusal->c_str(), MessageBoxStyle::kCritical);
    return;
  }
  endModal(1);
}

void WndAddWorkerNode::onCancel() { endModal(0); }
