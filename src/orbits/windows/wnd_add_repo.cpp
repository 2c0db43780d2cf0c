// The window for adding a repository.
#include "orbits/windows/wnd_add_repo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/message_box.h"
#include "core/windows/file_chooser.h"
#include "orbits/object_repositories.h"

// Asks for a repository's name and folder in a modal window. Typing a name proposes a folder,
// Browse can replace it, and OK checks both texts before it stores them in members and ends the
// modal session with 1; Cancel ends it with 0 and stores nothing.
WndAddRepo::WndAddRepo(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndAddRepo::~WndAddRepo() = default;

void WndAddRepo::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle("Add Repository");
  auto* grid = new QGridLayout(w);
  m_txtName = new QLineEdit(w);
  m_txtDirectory = new QLineEdit(w);
  m_btnBrowse = new QPushButton("Browse...", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  grid->addWidget(new QLabel("Name", w), 0, 0);
  grid->addWidget(m_txtName, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Directory", w), 1, 0);
  grid->addWidget(m_txtDirectory, 1, 1);
  grid->addWidget(m_btnBrowse, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, 2, 0, 1, 3);
  w->resize(520, 110);
  m_btnOK->setDefault(true);
  // Every change of the name rewrites the directory, even one typed or browsed to before, so a
  // folder of the user's own choice has to be entered after the name.
  connect(m_txtName, &QLineEdit::textChanged, this, [this](const QString& name) {
    m_txtDirectory->setText(QString::fromStdString(RepositoryFolder(name.toStdString())));
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_btnBrowse, &QPushButton::clicked, this, [this] { onBrowse(); });
}

void WndAddRepo::onBrowse() {
  // No value comes back when no folder was chosen, and the directory text then stays as it was.
  if (const auto folder = FileChooser::browseForDirectory()) m_txtDirectory->setText(QString::fromStdString(*folder));
}

void WndAddRepo::onOK() {
  const std::string name = m_txtName->text().toStdString();
  const std::string path = m_txtDirectory->text().toStdString();
  const char* refusal = nullptr;
  // Serves only for the sizes of its arrays. Lengths are compared with >= to leave room for the
  // terminator, and count UTF-8 bytes rather than characters: 128 letters "é" take 256 bytes and
  // are refused.
  REPOSITORY_RECORD record;
  if (name.empty()) {
    refusal = "Name must not be blank";
  } else if (path.empty()) {
    refusal = "Directory path must not be blank";
  } else if (name.size() >= sizeof record.name) {
    refusal = "Name must not be longer than 255 bytes";
  } else if (path.size() >= sizeof record.path) {
    refusal = "Directory path must not be longer than 4095 bytes";
  }
  // The first rule broken gives the message, and the window stays open with both texts intact for
  // correction.
  if (refusal != nullptr) {
    MessageBox("Error", refusal, MessageBoxStyle::kCritical);
    return;
  }
  // The members are set before the modal session ends, so they are ready when the caller sees the
  // result 1.
  m_name = name;
  m_path = path;
  endModal(1);
}

void WndAddRepo::onCancel() { endModal(0); }
