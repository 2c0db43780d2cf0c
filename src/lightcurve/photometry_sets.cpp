// Loading and saving the photometry sets.
#include "lightcurve/photometry_sets.h"

#include <span>
#include <utility>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"

namespace {

void PhoSetsShowError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

// The message with its "%s" replaced by the path.
std::string PhoSetsWithPath(const std::string& message, const std::string& path) {
  std::string text = message;
  // Only the first "%s" is replaced, and a message without one is returned as it is.
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

PhotometrySets::PhotometrySets(std::string autoSavePath) : autoSavePath_(std::move(autoSavePath)) {
  if (autoSavePath_.empty()) autoSavePath_ = GetAppDataDir() + "/" + kPhotometryAutoSaveFile;
  // The rest of the settings record starts as zeros; the slope needs its default.
  settings_.gSlope = kDefaultGSlope;
}

void PhotometrySets::ClearSets() {
  // The list owns the sets, so current_ would dangle if it were not reset along with it.
  sets_.clear();
  current_ = nullptr;
}

void PhotometrySets::Renumber() {
  int32_t number = 0;
  // The numbers are not kept up to date by themselves, so call this after any change to the list's
  // order or length.
  for (PhotometrySetPtr& set : sets_) set->number = ++number;
}

// Reading and parsing go into locals, and every refusal returns before the first member is
// changed.
bool PhotometrySets::LoadPhotometryFile(const std::string& path, int32_t number, bool noRecord, bool append) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) {
    PhoSetsShowError("Could not open '" + path + "' for reading");
    return false;
  }
  PHO_FILE_CONTENT content;
  const std::string error = ParsePhoFile(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), defaultCodes_, content);
  if (!error.empty()) {
    PhoSetsShowError(PhoSetsWithPath(error, path));
    return false;
  }
  if (content.hasSettings) {
    // The file's settings replace the present ones even when its sets are appended.
    settings_ = content.settings;
  } else {
    // Without settings in the file only the slope is reset; the reserved bytes stay.
    settings_.gSlope = kDefaultGSlope;
  }
  if (!append) ClearSets();
  // Moving the owning pointers leaves the sets at their addresses, so pointers to sets already in
  // the list stay valid.
  for (PhotometrySetPtr& set : content.sets) sets_.push_back(std::move(set));
  // After an append this is the first set of the whole list, not the first one added.
  current_ = sets_.empty() ? nullptr : sets_.front().get();
  Renumber();
  // The listener sees the final list, numbers and current set, but CurrentFile() still describes
  // the previous file at this point.
  if (onSetsChanged_) onSetsChanged_();
  if (!noRecord) {
    SetCurrentFile(path, content.name, number);
    // The file was recorded just above, so record is false. The result is ignored: a failed
    // rewrite shows its message, but the load still succeeds.
    if (content.version < kPhoVersionCurrent) SavePhotometryFile(path, content.name, number, false);
  }
  return true;
}

bool PhotometrySets::SavePhotometryFile(const std::string& path, const char* name, int32_t number, bool record) {
  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) {
    PhoSetsShowError("Could not open '" + path + "' for writing");
    return false;
  }
  const std::vector<uint8_t> bytes = BuildPhoFile(name, settings_, sets_);
  // Commit runs only after a complete write, which is what keeps the previous file when writing
  // fails.
  if (!writer.Write(bytes.data(), bytes.size()) || !writer.Commit()) {
    PhoSetsShowError("Could not write '" + path + "': " + writer.Error());
    return false;
  }
  if (record) SetCurrentFile(path, name, number);
  return true;
}

void PhotometrySets::SetCurrentFile(const std::string& path, const char* name, int32_t number) {
  CopyTextBounded(currentFile_.path, path.c_str(), static_cast<int>(sizeof currentFile_.path));
  // A null name is stored as an empty one.
  CopyTextBounded(currentFile_.name, name ? name : "", static_cast<int>(sizeof currentFile_.name));
  currentFile_.number = number;
  currentFile_.isSet = 1;
}

bool PhotometrySets::AutoSave() {
  // Having no sets counts as success and leaves an earlier automatic save in place instead of
  // overwriting it with an empty one.
  if (sets_.empty()) return true;
  const char* name = currentFile_.isSet == 1 ? currentFile_.name : "auto_save";
  // Not recorded, so the user's file stays the current one and SaveCurrentFile keeps writing
  // there.
  return SavePhotometryFile(autoSavePath_, name, currentFile_.number, false);
}

bool PhotometrySets::LoadAutoSave() {
  // The question is asked only when there are sets to lose. Declining returns false, just as a
  // failed load does.
  if (!sets_.empty() &&
      MessageBox("Photometry Sets", "This will replace the current session; continue?", MessageBoxStyle::kYesNo) !=
          MB_RESULT_YES) {
    return false;
  }
  // With noRecord the number 0 is not used, and an automatic save of an older version is not
  // rewritten.
  return LoadPhotometryFile(autoSavePath_, 0, true, false);
}

void PhotometrySets::SaveCurrentFile() {
  if (currentFile_.isSet == 1) {
    const PHOTOMETRY_CURRENT_FILE file = currentFile_;
    SavePhotometryFile(file.path, file.name, file.number, false);
  }
  // Runs even when no file is recorded or the rewrite above failed, so the sets still get a second
  // chance to reach disk.
  AutoSave();
}
