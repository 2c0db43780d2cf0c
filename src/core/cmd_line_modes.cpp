// The table of command-line modes.
#include "core/cmd_line_modes.h"

#include <cstdio>

namespace {

constexpr CmdLineModeRow kModes[] = {
    {1, 3, 4, "CAutoRunDlg::HandleCmdLine", true},
    {101, 3, 4, "CAutoRunDlg::HandleCmdLine", true},
    {201, 3, 4, "CAutoRunDlg::HandleCmdLine", true},
    {2, 5, 0, "WorkerNodeServer", true},
    {3, 3, 0, "HandleCmdLine_ImgPreview", false},
    {4, 3, 0, "CmdLineReviewState::HandleCmdLine", true},
    {5, 3, 0, "CmdLineReviewState::HandleCmdLine", true},
    {6, 3, 0, "CmdLineReviewState::HandleCmdLine", true},
    {7, 9, 0, "HandleCmdLine_Calibrate", false},
    {8, 14, 0, "HandleCmdLine_Calibrate2", false},
    {9, 9, 10, "HandleCmdLine_Align", false},
    {10, 6, 0, "HandleCmdLine_Merge", false},
    {12, 8, 0, "HandleCmdLineDebayer", false},
    {14, 7, 0, "HandleCmdLine_ObsLinker", false},
    {15, 6, 0, "HandleCmdLine_SourceExtraction", false},
    {16, 10, 0, "HandleCmdLine_Drizzle", false},
    {17, 5, 0, "HandleCmdLine_Lua_Script", false},
    {18, 4, 0, "HandleCmdLine_ImgKnownObj", false},
};

}  // namespace

std::span<const CmdLineModeRow> CmdLineModes() { return kModes; }

const CmdLineModeRow* FindCmdLineMode(int mode) {
  for (const CmdLineModeRow& row : kModes) {
    if (row.mode == mode) return &row;
  }
  return nullptr;
}

bool CmdLineCountFits(const CmdLineModeRow& row, int count) {
  return count == row.count || (row.countOr != 0 && count == row.countOr);
}

std::string CmdLineCountErrorText(const CmdLineModeRow& row, int supplied) {
  char text[160];
  if (row.countOr != 0) {
    std::snprintf(text, sizeof text, "Error: Expected either [%i] or [%i] arguments; [%i] were supplied.", row.count,
                  row.countOr, supplied);
  } else {
    std::snprintf(text, sizeof text, "Error: Expected [%i] arguments; [%i] were supplied.", row.count, supplied);
  }
  return text;
}

std::string CmdLineUnavailableText(int mode) {
  char text[96];
  std::snprintf(text, sizeof text, "Error: Mode [%i] is not available in this build.", mode);
  return text;
}
