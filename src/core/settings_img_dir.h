// The output-folder policy shared by every step that writes a new image set: where the step's
// folder lies (next to the input folder, in an "out" folder inside it, or below a custom folder),
// kept in "settings_img_dir.dat" of the application-data folder and read anew at every use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t IMG_DIR_ADJACENT = 0;
constexpr int32_t IMG_DIR_INSIDE = 1;
constexpr int32_t IMG_DIR_CUSTOM = 2;

constexpr const char* kImgDirSettingsFile = "settings_img_dir.dat";
constexpr uint32_t kImgDirSettingsVersion = 0x20001;
// The older layout: 64 bytes of which policy, append and auto are taken over.
constexpr uint32_t kImgDirSettingsOldVersion = 0x1FFFF;
constexpr size_t kImgDirSettingsOldSize = 64;

// Folder-name suffixes of the steps: calibrate, convert or resize; debayer; align; merge;
// drizzle; inject test targets; shuffle time stamps.
constexpr const char* kStepSuffixes[] = {"_c", "_d", "_a", "_m", "_z", "_t", "_s"};

// Stored raw. All zero is the default: adjacent, no process id, no automatic express run.
struct SETTINGS_IMG_DIR {
  int32_t policy;       // IMG_DIR_ADJACENT, IMG_DIR_INSIDE or IMG_DIR_CUSTOM
  bool append;          // inside an out folder: the process id follows "out"
  bool autoExpress;     // start express processing when a set of images is ready
  char customDir[4154]; // UTF-8, NUL-terminated

  static constexpr size_t kFlagOffsets[] = {4, 5};  // append, autoExpress

  void TerminateTexts() { customDir[sizeof customDir - 1] = '\0'; }
};
static_assert(sizeof(SETTINGS_IMG_DIR) == 4160);
static_assert(offsetof(SETTINGS_IMG_DIR, append) == 4);
static_assert(offsetof(SETTINGS_IMG_DIR, autoExpress) == 5);
static_assert(offsetof(SETTINGS_IMG_DIR, customDir) == 6);

// Zeroes the record, then reads the file; true for either known version, false (record zero)
// for a missing, short or foreign file.
bool ReadImgDirSettings(SETTINGS_IMG_DIR* settings);
// Writes the current version; false when the file cannot be written.
bool WriteImgDirSettings(const SETTINGS_IMG_DIR& settings);

// Whether a folder name begins with "out" in any case.
bool IsOutFolderName(const std::string& name);
// The output folder of a step under the record's policy for the input folder and the step's
// suffix; processId names the folder of the inside policy with append.
std::string MakeOutputPathFor(const SETTINGS_IMG_DIR& settings, const std::string& inputDir,
                              const std::string& suffix, int processId);
// The same with the stored record and the running process's id.
std::string MakeOutputPath(const std::string& inputDir, const std::string& suffix);
