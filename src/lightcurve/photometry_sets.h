// The photometry sets of the photometry window with their settings and the file they were last
// loaded from or saved to: loading and saving photometry files and the automatic save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lightcurve/pho_file.h"

// Name of the automatic save file in the application-data folder.
constexpr const char* kPhotometryAutoSaveFile = "photometry_auto_save.pho";

class PhotometrySets {
 public:
  // autoSavePath: where AutoSave writes; empty for the file in the application-data folder.
  explicit PhotometrySets(std::string autoSavePath = {});

  // Reads a photometry file into the sets (after them with append, else in their place). Every
  // refusal shows its message and changes nothing. Unless noRecord, the file becomes the current
  // file and a file older than version 0x20002 is rewritten at once in that version.
  bool LoadPhotometryFile(const std::string& path, int32_t number, bool noRecord, bool append);
  // Writes every set as a version 0x20002 file through a temporary file; a failure shows its
  // message, keeps the previous file and returns false. With record the file becomes current.
  bool SavePhotometryFile(const std::string& path, const char* name, int32_t number, bool record);
  void SetCurrentFile(const std::string& path, const char* name, int32_t number);
  // Writes the automatic save file; nothing while there are no sets.
  bool AutoSave();
  // Replaces the sets by the automatic save (after asking when sets exist); the current file stays.
  bool LoadAutoSave();
  // Rewrites the current file, when one is recorded, then writes the automatic save.
  void SaveCurrentFile();

  // Frees every set; there is no current set afterwards.
  void ClearSets();
  // Numbers the sets 1, 2, ... in list order.
  void Renumber();

  PHOTOMETRY_SETTINGS& GetSettings() { return settings_; }
  const PHOTOMETRY_CURRENT_FILE& CurrentFile() const { return currentFile_; }
  int32_t GetSetCount() const { return static_cast<int32_t>(sets_.size()); }
  PhotometrySetList& Sets() { return sets_; }
  const PhotometrySetList& Sets() const { return sets_; }
  // The current set; null when there is none.
  PHOTOMETRY_SET* CurrentSet() const { return current_; }
  void SetCurrentSet(PHOTOMETRY_SET* set) { current_ = set; }
  const std::string& AutoSavePath() const { return autoSavePath_; }

  // The codes that bare observation records of the old layout take; the star-catalogue settings.
  void SetDefaultCodes(const OBS_DEFAULT_CODES& codes) { defaultCodes_ = codes; }
  // Called after a load changed the sets (to rebuild the sets table and show the current set).
  void SetOnSetsChanged(std::function<void()> onChanged) { onSetsChanged_ = std::move(onChanged); }

 private:
  PhotometrySetList sets_;
  PHOTOMETRY_SET* current_ = nullptr;
  PHOTOMETRY_SETTINGS settings_{};
  PHOTOMETRY_CURRENT_FILE currentFile_{};
  std::string autoSavePath_;
  OBS_DEFAULT_CODES defaultCodes_;
  std::function<void()> onSetsChanged_;
};
