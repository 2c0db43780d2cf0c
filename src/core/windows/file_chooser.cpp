// The open and save panels.
#include "core/windows/file_chooser.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <filesystem>
#include <system_error>

namespace {

// Hides the entries the panel's filter does not accept.
class ChooserFilterModel : public QSortFilterProxyModel {
 public:
  explicit ChooserFilterModel(std::function<bool(const std::string&, bool)> accept) : m_accept(std::move(accept)) {}

 protected:
  // The proxy asks this for each row of the file system model that the dialog gives it as source.
  // A refused folder hides everything below it, so m_accept has to let folders through for the
  // user to reach files inside them. With another kind of source model nothing is filtered.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!model) return true;
    const QModelIndex index = model->index(row, 0, parent);
    return m_accept(model->filePath(index).toStdString(), model->isDir(index));
  }

 private:
  std::function<bool(const std::string&, bool)> m_accept;
};

// Extensions come without a dot: "fits" and "fit" give "Files (*.fits *.fit)".
QString ChooserNameFilter(const std::vector<std::string>& extensions) {
  QStringList patterns;
  for (const std::string& ext : extensions) patterns << QString::fromStdString("*." + ext);
  return QStringLiteral("Files (%1)").arg(patterns.join(' '));
}

std::optional<std::vector<std::string>> RunQtFileDialog(const FileChooserPanel& panel) {
  QFileDialog dialog;
  dialog.setWindowTitle(QString::fromStdString(panel.title));
  // Set before the other properties, since it decides whether Qt builds its own widgets. The row
  // filter and the change of selection mode further down both need those widgets; a native panel
  // offers neither a proxy model nor item views.
  dialog.setOption(QFileDialog::DontUseNativeDialog, panel.shouldEnable != nullptr || panel.multiple);
  dialog.setOption(QFileDialog::ReadOnly, !panel.canCreateDirectories);
  if (panel.kind == FileChooserPanel::Kind::kSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else if (panel.chooseDirectories) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    dialog.setFileMode(panel.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  }
  if (!panel.allowedExtensions.empty()) {
    QStringList filters{ChooserNameFilter(panel.allowedExtensions)};
    if (panel.allowsOtherFileTypes) filters << QStringLiteral("All files (*)");
    dialog.setNameFilters(filters);
    if (panel.kind == FileChooserPanel::Kind::kSave) {
      // Added to a typed name that has no suffix: with "fits" first in the list, "m31" comes back
      // as "m31.fits".
      dialog.setDefaultSuffix(QString::fromStdString(panel.allowedExtensions.front()));
    }
  }
  if (!panel.directory.empty()) dialog.setDirectory(QString::fromStdString(panel.directory));
  if (!panel.prompt.empty()) dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(panel.prompt));
  if (!panel.proposedName.empty()) dialog.selectFile(QString::fromStdString(panel.proposedName));
  // The dialog becomes the proxy's parent and deletes it. The model holds its own copy of the
  // callback.
  if (panel.shouldEnable) dialog.setProxyModel(new ChooserFilterModel(panel.shouldEnable));
  // Directory mode by itself lets the user pick one folder, so the selection mode is widened on
  // the dialog's views directly.
  if (panel.chooseDirectories && panel.multiple) {
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
      view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<std::string> chosen;
  for (const QString& path : dialog.selectedFiles()) chosen.push_back(path.toStdString());
  return chosen;
}

// One runner for the whole process, made on first use. It is returned by reference so that
// setPanelRunner can replace it for every FileChooser at once.
FileChooser::PanelRunner& ChooserPanelRunner() {
  static FileChooser::PanelRunner runner = RunQtFileDialog;
  return runner;
}

// The folder the last panel's choice was made in; panels without a folder of their own start there.
std::string& LastChosenFolder() {
  static std::string folder;
  return folder;
}

// Runs a panel through the runner, starting in the last folder used unless the panel names one.
std::optional<std::vector<std::string>> RunPanel(FileChooserPanel panel) {
  // Works on the by-value copy, so the caller's panel keeps its empty directory. Before the first
  // choice the remembered folder is empty too, and the Qt dialog then starts in its own default
  // place.
  if (panel.directory.empty()) panel.directory = LastChosenFolder();
  std::optional<std::vector<std::string>> chosen = ChooserPanelRunner()(panel);
  if (chosen && !chosen->empty()) {
    const std::filesystem::path path(chosen->front());
    // A chosen folder is itself the place to come back to; a file is in its folder.
    std::error_code error;
    // The error_code overload does not throw; a failed lookup counts as "not a folder" and the
    // parent is remembered. Choosing "/data/m31.fits" remembers "/data", while a folder panel
    // returning "/data/night1" remembers that folder itself. Of several paths the first one
    // counts, and a cancelled panel leaves the memory as it was.
    const bool isFolder = panel.chooseDirectories && std::filesystem::is_directory(path, error);
    LastChosenFolder() = isFolder ? path.string() : path.parent_path().string();
  }
  return chosen;
}

// The single path of a one-path panel; no value when cancelled or nothing was chosen.
std::optional<std::string> RunSinglePanel(const FileChooserPanel& panel) {
  const std::optional<std::vector<std::string>> chosen = RunPanel(panel);
  if (!chosen || chosen->empty()) return std::nullopt;
  return chosen->front();
}

// Base for the file panels, the save panel included. An empty list means that no name filter is
// set, so files of every type are shown.
FileChooserPanel OpenFilesPanel(std::vector<std::string> extensions) {
  FileChooserPanel panel;
  panel.allowedExtensions = std::move(extensions);
  panel.allowsOtherFileTypes = true;
  return panel;
}

FileChooserPanel FolderPanel(bool multiple) {
  FileChooserPanel panel;
  panel.chooseFiles = false;
  // This flag puts the Qt dialog into directory mode and also makes RunPanel remember the chosen
  // folder rather than its parent.
  panel.chooseDirectories = true;
  panel.multiple = multiple;
  panel.canCreateDirectories = true;
  if (multiple) panel.title = "Choose Directories";
  return panel;
}

}  // namespace

void FileChooser::setPanelRunner(PanelRunner runner) {
  // An empty runner restores the Qt dialog, so the stored function can always be called; calling
  // an empty std::function would throw.
  ChooserPanelRunner() = runner ? std::move(runner) : PanelRunner(RunQtFileDialog);
}

const std::vector<std::string>& FileChooser::imageExtensions() {
  static const std::vector<std::string> extensions = {
      "fits", "fit", "fts", "fz",  "3fr", "ari", "arw", "bay", "braw", "cap", "cri", "crw",
      "cr2",  "cr3", "dcs", "dcr", "dng", "drf", "eip", "erf", "fff",  "gpr", "iiq", "jxs",
      "k25",  "kdc", "mdc", "mef", "mos", "mrw", "nef", "nrw", "orf",  "pef", "ptx", "pxn",
      "r3d",  "raf", "raw", "rwl", "rw2", "rwz", "srf", "sr2", "srw",  "tco", "x3f"};
  return extensions;
}

std::optional<std::string> FileChooser::runSinglePanel(const FileChooserPanel& panel) { return RunSinglePanel(panel); }

std::optional<std::vector<std::string>> FileChooser::handleAddImages() {
  FileChooserPanel panel = OpenFilesPanel(imageExtensions());
  panel.multiple = true;
  return RunPanel(panel);
}

std::optional<std::string> FileChooser::browseForAnyFile() { return RunSinglePanel(OpenFilesPanel({})); }

std::optional<std::string> FileChooser::browseForFitsFile() {
  return RunSinglePanel(OpenFilesPanel({"fits", "fit", "fts"}));
}

std::optional<std::string> FileChooser::browseForDirectory() { return RunSinglePanel(FolderPanel(false)); }

std::optional<std::vector<std::string>> FileChooser::browseForMultipleDirectories() {
  return RunPanel(FolderPanel(true));
}

std::optional<std::string> FileChooser::openFileType(const std::string& extension, const std::string& title) {
  FileChooserPanel panel = OpenFilesPanel({extension});
  panel.title = title;
  panel.canCreateDirectories = true;
  return RunSinglePanel(panel);
}

std::optional<std::string> FileChooser::saveFileType(const std::string& extension, const std::string& title,
                                                     const std::string& proposedName) {
  // Starts from the open panel and turns it into a save panel. The single extension serves both as
  // the name filter and as the default suffix.
  FileChooserPanel panel = OpenFilesPanel({extension});
  panel.kind = FileChooserPanel::Kind::kSave;
  panel.proposedName = proposedName;
  panel.chooseFiles = false;
  panel.title = title;
  panel.canCreateDirectories = true;
  return RunSinglePanel(panel);
}

std::optional<std::string> FileChooser::browseForFileType(const std::vector<std::string>& extensions) {
  // Stored before the panel runs, because panelShouldEnable reads the list while the dialog is
  // filtering its rows.
  m_arrAllowedExtensions = extensions;
  FileChooserPanel panel;
  panel.allowsOtherFileTypes = true;
  // The callback captures this, so a runner must be done with it before the chooser goes away; the
  // Qt runner is, since it blocks until the dialog closes. allowedExtensions stays empty here,
  // which leaves the filtering to this callback alone.
  panel.shouldEnable = [this](const std::string& path, bool isDirectory) { return panelShouldEnable(path, isDirectory); };
  return RunSinglePanel(panel);
}

// Folders pass so that the user can walk through them. A file is judged by the text after its last
// dot, compared exactly, case included: "m31.fits.fz" counts as "fz", and a name without a dot is
// refused.
bool FileChooser::panelShouldEnable(const std::string& path, bool isDirectory) const {
  if (isDirectory) return true;
  const std::string name = std::filesystem::path(path).filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = name.substr(dot + 1);
  for (const std::string& allowed : m_arrAllowedExtensions) {
    if (allowed == extension) return true;
  }
  return false;
}
