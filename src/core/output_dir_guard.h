// Making and preparing the program's output folders. Every output folder the program creates
// holds a marker file; a step empties its folder before it writes the first image of a run, and
// because the folder can come from a setting, a plug-in or the command line, only a folder this
// program made is ever emptied, and never through a symbolic link.
#pragma once

#include <string>

// The file that marks a folder as made by this program for its outputs.
constexpr const char* kOutputDirMarker = ".norvex_output_folder";

// The dataset a run of this process works on: every marker written from now on names it, so that
// the clean-up of a run on another dataset beside it leaves the folder alone. Empty (the start):
// markers name no dataset.
void SetOutputFolderOwner(const std::string& datasetName);
// The dataset named by the marker in `dir`; empty when the marker names none (written outside an
// unattended run, or by a version that did not name it) or there is no marker.
std::string OutputFolderOwner(const std::string& dir);
// Writes the marker into the existing folder `dir`, naming this process's dataset; false with
// *error naming the folder and the reason.
bool MarkOutputFolder(const std::string& dir, std::string* error);

// Whether `dir` holds the marker as a plain file (not a link). A folder holding the temporary file
// of a marker write whose process has ended (a run killed while marking it) is the program's:
// that file becomes the marker.
bool HasOutputDirMarker(const std::string& dir);
// Creates the output folder `dir` (its parent must exist) with the marker in it: the folder is
// made and marked beside it as "<name>_.tmp-<pid>-<n>" and renamed into place, so it never stands
// unmarked; such folders that ended runs left go first. A folder that is there already is
// used as it stands: it keeps its permissions and gets no marker. False with *error, naming the
// folder and the system's reason, when it cannot be created or marked.
bool CreateOutputFolder(const std::string& dir, std::string* error);
// Removes `dir` when it holds nothing but the marker (or nothing at all, or temporary files of a
// marker write whose process has ended); whether it went.
bool RemoveIfOnlyMarker(const std::string& dir);

// Whether two paths name one folder, links resolved (a folder reached through a symbolic link is
// the folder it points to). False when either is empty or does not exist.
bool IsSameFolder(const std::string& a, const std::string& b);

// False, with *error naming both folders, when a step's output folder is its input folder: a step
// never writes its images over the originals it reads.
bool CheckOutputIsNotInput(const std::string& outputDir, const std::string& inputDir, std::string* error);

// Whether `dir` may be emptied before a step whose input images lie in `inputDir` writes into
// it: a missing or empty folder, or a folder with the marker. Refused (with *reason naming the
// folder) for a symbolic link, something that is not a folder, a folder that is or contains the
// input folder, the root or the home folder, a folder whose marker names another dataset than
// this process's, and any other folder that holds files, whatever its name (the reason then tells
// the way out: another output folder, or emptying it by hand).
bool MayEmptyOutputDir(const std::string& dir, const std::string& inputDir, std::string* reason);

// Makes `dir` ready for the step's images: with emptyFirst it is emptied when MayEmptyOutputDir
// allows (refusal is an error), the marker written before anything is removed and kept; a
// missing folder is created (its parent must exist) as CreateOutputFolder does. A folder made or
// emptied here has the marker. False with *error when the folder cannot be used, and for
// the input folder itself.
bool PrepareOutputDir(const std::string& dir, const std::string& inputDir, bool emptyFirst, std::string* error);
