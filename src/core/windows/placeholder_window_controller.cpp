// A plain stand-in window for a window that is not built yet.
#include "core/windows/placeholder_window_controller.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

PlaceholderWindowController::PlaceholderWindowController(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

void PlaceholderWindowController::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* label = new QLabel(kNotAvailableText, w);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  w->resize(420, 160);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  const WindowCatalogEntry* entry = FindCatalogWindow(windowNibName());
  if (entry && entry->kind == WindowKind::kModal) {
    setModal(true);
    setReturnCode(0);
  }
}
