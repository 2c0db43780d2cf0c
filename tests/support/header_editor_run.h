// The FITS header editor's logic over a list of files, driven as the window drives it, and edit
// cases checked against astropy and fitsverify on a copy of a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "image/fits_header_dlg.h"
#include "image/image_manager_dlg.h"
#include "support/fits_unit_images.h"

namespace testsupport {

class HeaderEditorRun {
 public:
  // Lists the files in this order and initialises the editor (no window).
  explicit HeaderEditorRun(const std::vector<std::string>& paths);
  HeaderEditorRun(const HeaderEditorRun&) = delete;
  HeaderEditorRun& operator=(const HeaderEditorRun&) = delete;

  CFITSHeaderDlg& dlg() { return dlg_; }
  CImageManagerDlg& list() { return list_; }
  // Chooses action and kind, types keyword, value and comment and applies to every listed unit;
  // false when the job did not end within a minute.
  bool ApplyToAll(FITSHeaderAction action, FITSHeaderValueKind kind, const std::string& keyword,
                  const std::string& value, const std::string& comment = {});
  // Runs the main loop until no job runs; false after a minute.
  bool WaitIdle();

 private:
  CImageManagerDlg list_;
  CFITSHeaderDlg dlg_{list_};
};

struct HeaderEditStep {
  FITSHeaderAction action;
  FITSHeaderValueKind kind;
  std::string keyword;
  std::string value;
};

// Steps applied to every unit of a copy of a file, and what astropy must then see: the cards the
// steps may touch and, for some, their expected 80-column text (blank padding may be left off).
struct HeaderEditCase {
  std::string name;
  std::vector<HeaderEditStep> steps;
  std::vector<FitsCardChange> changes;
  std::vector<std::pair<FitsCardChange, std::string>> images;
};

// Runs the case on a writable copy of `original` in a temporary folder and checks it: astropy reads
// the expected cards, every other card and every unit's data are as before, fitsverify reports no
// new error.
void ExpectHeaderEditCase(const std::filesystem::path& original, const HeaderEditCase& edit);

// A writable copy of the file in the folder.
std::filesystem::path WritableCopy(const std::filesystem::path& original, const std::filesystem::path& dir,
                                   const std::string& name);

}  // namespace testsupport
