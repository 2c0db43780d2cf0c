// The table of command-line modes.
#include "core/cmd_line_modes.h"

#include <cstdio>

namespace {

// Each row reads mode, count, second count, message caption, own parser, built, usage and
// foldersLast, which is false where a row leaves it out. Counts include the program name and the
// mode number, so the twelve arguments of mode 8 give 14. DecideInteractive repeats the counts of
// modes 1, 101, 201, 2, 4, 5, 6, 14 and 17, so a count changed here must change there too. In mode
// 9 the optional REFERENCE shifts the folders from indices 7 and 8 to 8 and 9, so they can only be
// found from the end.
constexpr CmdLineModeRow kModes[] = {
    {1, 3, 4, "CAutoRunDlg::HandleCmdLine", true, true,
     "FOLDER [OVERRIDE_FILE]   unattended run over the images of a dataset folder"},
    {101, 3, 4, "CAutoRunDlg::HandleCmdLine", true, true,
     "FOLDER [OVERRIDE_FILE]   unattended run over an image subset folder"},
    {201, 3, 4, "CAutoRunDlg::HandleCmdLine", true, true,
     "FOLDER [OVERRIDE_FILE]   unattended run over a subset of an interactive run"},
    {2, 5, 0, "WorkerNodeServer", true, true,
     "NODE_INDEX PORT DEVICE_INDEX   serve as worker node on PORT (DEVICE_INDEX below 0: processor)"},
    {3, 3, 0, "HandleCmdLine_ImgPreview", false, true, "IMAGE_FILE   open IMAGE_FILE in the image viewer"},
    {4, 3, 0, "CmdLineReviewState::HandleCmdLine", true, true,
     "TRACK_FILE   grade the tracks of TRACK_FILE (with its images), match known objects and append\n"
     "                                their counts to track-results.txt in the application-data folder"},
    {5, 3, 0, "CmdLineReviewState::HandleCmdLine", true, true,
     "TRACK_FILE   grade and match the tracks of TRACK_FILE and write their observations to tracks-cm"},
    {6, 3, 0, "CmdLineReviewState::HandleCmdLine", true, true,
     "TRACK_FILE   as mode 5, with the snapshots of each track"},
    {7, 9, 0, "HandleCmdLine_Calibrate", false, true,
     "PROCESSOR_ONLY DARK FLAT NORMALISE FIX_HOT_PIXELS INPUT_FOLDER OUTPUT_FOLDER\n"
     "                                calibrate the images of INPUT_FOLDER into OUTPUT_FOLDER (DARK and FLAT:\n"
     "                                0 none, a file or a folder; FLAT 1: the pseudo-flat)", true},
    {8, 14, 0, "HandleCmdLine_Resize", false, true,
     "PROCESSOR_ONLY WIDTH HEIGHT CROP_TOP CROP_RIGHT CROP_BOTTOM CROP_LEFT BIN H_DIVISIONS V_DIVISIONS\n"
     "                                INPUT_FOLDER OUTPUT_FOLDER   resize, crop and bin the images of\n"
     "                                INPUT_FOLDER into OUTPUT_FOLDER", true},
    {9, 9, 10, "HandleCmdLine_Align", false, true,
     "PROCESSOR_ONLY SPARE INTERPOLATION MATCH_MODE DISTORTION [REFERENCE] INPUT_FOLDER OUTPUT_FOLDER\n"
     "                                align the images of INPUT_FOLDER into OUTPUT_FOLDER", true},
    {10, 6, 0, "HandleCmdLine_MergeImages", false, true,
     "OPTION MAX_DELTA_SECONDS INPUT_FOLDER OUTPUT_FOLDER\n"
     "                                merge the images of INPUT_FOLDER taken within MAX_DELTA_SECONDS of\n"
     "                                each other into OUTPUT_FOLDER", true},
    {12, 8, 0, "HandleCmdLineDebayer", false, true,
     "PROCESSOR_ONLY PATTERN OUTPUT MODE INPUT_FOLDER OUTPUT_FOLDER\n"
     "                                debayer the images of INPUT_FOLDER into OUTPUT_FOLDER", true},
    {14, 7, 0, "HandleCmdLine_ObsLinker", false, true,
     "LINK_TIMEOUT WORKERS LIST_A LIST_B OUTPUT_FILE   link the observation files of the folders listed\n"
     "                                in LIST_A and LIST_B (one per line) with the local orbit program and\n"
     "                                write the best links to OUTPUT_FILE"},
    {15, 6, 0, "HandleCmdLine_SourceExtraction", false, true,
     "DOWNSAMPLE EXTRACTOR INPUT_FOLDER OUTPUT_FOLDER\n"
     "                                write the sources of each image of INPUT_FOLDER into OUTPUT_FOLDER\n"
     "                                (sources_img0001.txt, ...; DOWNSAMPLE 1..10, EXTRACTOR 1 stars or 2 image2xy)",
     true},
    {16, 10, 0, "HandleCmdLine_Drizzle", false, true,
     "PROCESSOR_ONLY SCALE OUTPUT METHOD REFERENCE DROP_FACTOR INPUT_FOLDER OUTPUT_FOLDER\n"
     "                                drizzle the plate-solved images of INPUT_FOLDER into OUTPUT_FOLDER", true},
    {17, 5, 0, "HandleCmdLine_Lua_Script", false, true,
     "BACKGROUND SCRIPT_FILE IMAGE_FOLDER   run the Lua script SCRIPT_FILE over the images of IMAGE_FOLDER\n"
     "                                (BACKGROUND 1: without windows)"},
    {18, 4, 0, "HandleCmdLine_ImgKnownObj", false, true,
     "IMAGE_FOLDER OUTPUT_CSV   list the known objects in the first image of IMAGE_FOLDER into OUTPUT_CSV"},
};

}  // namespace

// The span views the table itself, which has static storage, so it stays valid for the whole run
// and nobody has to free it.
std::span<const CmdLineModeRow> CmdLineModes() { return kModes; }

// A linear search in which the first match wins, so a mode number must not appear in two rows.
const CmdLineModeRow* FindCmdLineMode(int mode) {
  for (const CmdLineModeRow& row : kModes) {
    // The loop variable has to be a reference: the address returned is that of the table's row,
    // while a copy would be gone after the return.
    if (row.mode == mode) return &row;
  }
  // Mode 11, for instance, has no row and ends here, so callers test for null before they use the
  // row.
  return nullptr;
}

// The counts are exact alternatives, not a range from one to the other.
bool CmdLineCountFits(const CmdLineModeRow& row, int count) {
  // The test against 0 keeps a row without a second count from accepting a count of 0. Mode 1
  // takes 3 or 4, mode 2 only 5.
  return count == row.count || (row.countOr != 0 && count == row.countOr);
}

// The supplied number must be counted as in the table, with the program name and the mode. Mode 9
// given alone reads "Expected either [9] or [10] arguments; [2] were supplied."
std::string CmdLineCountErrorText(const CmdLineModeRow& row, int supplied) {
  // The fixed text has 60 characters and three ints add at most 33, so the message fits with its
  // terminator; a longer wording would be cut by snprintf.
  char text[160];
  if (row.countOr != 0) {
    std::snprintf(text, sizeof text, "Error: Expected either [%i] or [%i] arguments; [%i] were supplied.", row.count,
                  row.countOr, supplied);
  } else {
    std::snprintf(text, sizeof text, "Error: Expected [%i] arguments; [%i] were supplied.", row.count, supplied);
  }
  // The return builds a std::string from the array, so nothing points into the local buffer
  // afterwards.
  return text;
}

// CheckCmdLine also uses this text for a row that is not marked as built, with the row's handler
// in front.
std::string CmdLineUnavailableText(int mode) {
  char text[96];
  std::snprintf(text, sizeof text, "Error: Mode [%i] could not be started.", mode);
  return text;
}
