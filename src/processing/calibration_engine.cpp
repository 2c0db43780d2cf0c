// The command-line calibration and resize handlers.
#include "processing/calibration_engine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/command_line_args.h"
#include "core/files_added_follow_up.h"
#include "core/message_box.h"
#include "processing/calibration_host.h"
#include "processing/settings_calibrate.h"

namespace {

// Argument index without its surrounding quotes; empty when missing.
std::string CalibrationArg(int index) {
  // The vector is rebuilt from the process-wide argument globals on each call, so the handlers can
  // read arguments in whatever order they like.
  const std::vector<std::string> args(g_cmdArgv, g_cmdArgv + g_cmdArgc);
  std::vector<char> buffer(kCmdLineArgSize, 0);
  return ReadCmdLineArg(args, index, buffer.data()) ? std::string(buffer.data()) : std::string();
}

// atoi's reading: leading blanks, a sign and the digits that follow; 0 without digits.
int32_t CalibrationArgInt(int index) { return std::atoi(CalibrationArg(index).c_str()); }

// Only the first character counts: "1", "yes" and "-1" are true, while "0", "01" and a missing
// argument are false.
bool CalibrationArgFlag(int index) {
  const std::string arg = CalibrationArg(index);
  return !arg.empty() && arg[0] != '0';
}

// The count must match exactly and includes the program and the mode, so 9 means indices 0 to 8.
// Both handlers call this before they write a member, which leaves the earlier overrides untouched
// on a mismatch.
bool ArgumentCountFits(int expected) {
  if (g_cmdArgc == expected) return true;
  char text[96];
  std::snprintf(text, sizeof text, "Error: Expected [%i] arguments; [%i] were supplied.", expected, g_cmdArgc);
  MessageBox("Error", text, MessageBoxStyle::kCritical);
  return false;
}

// 2 for an existing folder, else 1.
int32_t FileOrFolderMode(const std::string& path) {
  // The error_code overload does not throw, so a path that does not exist simply gives false and
  // is treated as a file.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec) ? kCalibrateFromFolder : kCalibrateApplyFile;
}

}  // namespace

bool CalibrationEngine::HandleCmdLine_Calibrate() {
  if (!ArgumentCountFits(kCalibrateArgCount)) return false;
  m_bForceCpu = CalibrationArgInt(2) != 0;
  const std::string dark = CalibrationArg(3);
  if (dark.empty() || dark[0] == '0') {
    m_nDarkMode = kCalibrateSkip;
  } else {
    m_nDarkMode = FileOrFolderMode(dark);
    m_szDarkPath = dark;
  }
  const std::string flat = CalibrationArg(4);
  // Both values are reset first because each branch below sets only one of them. "1" leaves the
  // mode at skip with the pseudo-flat on, a path sets the mode with it off, and "0" or nothing
  // leaves both off.
  m_nFlatMode = kCalibrateSkip;
  m_bPseudoFlat = false;
  if (!flat.empty() && flat[0] == '1') {
    m_bPseudoFlat = true;
  } else if (!flat.empty() && flat[0] != '0') {
    m_nFlatMode = FileOrFolderMode(flat);
    m_szFlatPath = flat;
  }
  m_bNormalise = CalibrationArgFlag(5);
  m_bFixHotPixels = CalibrationArgFlag(6);
  m_szOutputDir = CalibrationArg(8);
  // Set before the host is called, so that the overrides are complete by the time the folder is
  // added. It stays set even when the call returns false.
  m_bCalibrationOverride = true;
  return m_host.AddFolderForCalibration(CalibrationArg(7), static_cast<int>(FilesAddedFollowUp::kCalibrate));
}

bool CalibrationEngine::HandleCmdLine_Resize() {
  if (!ArgumentCountFits(kResizeArgCount)) return false;
  m_bForceCpu = CalibrationArgInt(2) != 0;
  m_nResizeWidth = CalibrationArgInt(3);
  m_nResizeHeight = CalibrationArgInt(4);
  m_nCropTop = CalibrationArgInt(5);
  m_nCropRight = CalibrationArgInt(6);
  m_nCropBottom = CalibrationArgInt(7);
  m_nCropLeft = CalibrationArgInt(8);
  m_nBinFactor = CalibrationArgInt(9);
  m_nHorzDivisions = CalibrationArgInt(10);
  m_nVertDivisions = CalibrationArgInt(11);
  m_szOutputDir = CalibrationArg(13);
  m_bUnitPercent = false;
  m_bResizeOverride = true;
  return m_host.AddFolderForCalibration(CalibrationArg(12), static_cast<int>(FilesAddedFollowUp::kResize));
}
