// FileChooser, the program's open and save panels (run modally on the main thread; a cancel gives
// no value, never an empty list). A panel that names no folder starts in the folder of the last
// choice made in any panel of the session. Every panel is described by a FileChooserPanel and run
// by the panel runner, a QFileDialog unless a test installs its own. Folders are listed by
// GetDirectoryContents (core/file_utils.h), which logic code can reach.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FileChooserPanel {
  enum class Kind { kOpen, kSave };
  Kind kind = Kind::kOpen;
  std::string title;
  bool chooseFiles = true;
  bool chooseDirectories = false;
  bool multiple = false;
  bool canCreateDirectories = false;
  bool allowsOtherFileTypes = false;
  // A save panel's proposed file name; empty proposes none.
  std::string proposedName;
  // The folder the panel starts in; empty: the folder of the session's last choice, or the
  // panel's own choice before any.
  std::string directory;
  // The title of the button that confirms the choice; empty keeps the standard one.
  std::string prompt;
  // Extensions the panel offers (without the dot); empty offers every file.
  std::vector<std::string> allowedExtensions;
  // When set, only the entries it accepts can be chosen (path, entry is a folder).
  std::function<bool(const std::string& path, bool isDirectory)> shouldEnable;
};

class FileChooser {
 public:
  // Runs a panel: the chosen paths, or no value when cancelled.
  using PanelRunner = std::function<std::optional<std::vector<std::string>>(const FileChooserPanel&)>;
  // Installs the runner of every panel; an empty one restores the QFileDialog runner.
  static void setPanelRunner(PanelRunner runner);

  // The 47 image extensions the image list reads.
  static const std::vector<std::string>& imageExtensions();

  // Runs a panel that chooses one path.
  static std::optional<std::string> runSinglePanel(const FileChooserPanel& panel);
  static std::optional<std::vector<std::string>> handleAddImages();
  static std::optional<std::string> browseForAnyFile();
  static std::optional<std::string> browseForFitsFile();
  static std::optional<std::string> browseForDirectory();
  static std::optional<std::vector<std::string>> browseForMultipleDirectories();
  static std::optional<std::string> openFileType(const std::string& extension, const std::string& title);
  static std::optional<std::string> saveFileType(const std::string& extension, const std::string& title,
                                                 const std::string& proposedName = "");

  // An open panel for files whose extension is exactly (case matters) one of these.
  std::optional<std::string> browseForFileType(const std::vector<std::string>& extensions);
  // The panel's filter: every folder, and each file whose extension is one of the allowed ones.
  bool panelShouldEnable(const std::string& path, bool isDirectory) const;
  const std::vector<std::string>& allowedExtensions() const { return m_arrAllowedExtensions; }

 private:
  std::vector<std::string> m_arrAllowedExtensions;
};
