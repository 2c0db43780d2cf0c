// Removing the outputs of earlier runs beside a dataset folder before an unattended run: what the
// program's steps wrote into the folders they made for this dataset (those holding the output-folder
// marker), never the dataset, another sibling, or anything a user put there.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The character rule for what follows the dataset name: entry has at least 3 characters and more
// than name, and every character of entry from name's length onward is '_' or directly follows a
// '_' (so the first of them is '_').
bool IsOutputFolderSuffix(std::string_view name, std::string_view entry);
// The number of step suffixes "_c", "_d", "_a", "_m", "_z", "_t", "_s" or "_o" that follow name
// in entry, letter for letter and case for case (a folder that the processing steps or the
// auto-run wrote for the dataset name); 0 when entry is not name followed by such suffixes.
int StepSuffixCount(std::string_view name, std::string_view entry);
// Whether the sibling `entry` of the dataset `name` is named as an output of an earlier run: it
// is name itself (same case) followed by step suffixes and passes IsOutputFolderSuffix. "M31_2",
// "M31_old" or "m31_o" never are. Only such a folder whose marker names the dataset is cleaned.
bool IsEarlierRunOutputName(std::string_view name, std::string_view entry);

// The lock file an unattended run holds beside its dataset folder while it works on it.
std::string DatasetLockFile(const std::string& datasetPath);

// Whether a file name in an output folder is one the auto-run writes there: its done files, track
// lists, CSV lists, report files (with their "-cm" forms), zero-motion stack, dataset ephemeris
// and observation-file copy.
bool IsAutoRunOutputName(std::string_view name);
// The file an unattended run writes and removes again to see that its output folder takes files.
constexpr const char* kOutputWriteCheckName = ".norvex-write-check";
// The first file in `folder` (as a path below it) that an unattended run writes there and would
// therefore replace: its outputs, the write check, and in "tracks" and "tracks-cm" the files of
// the "t%05i" folders. Empty when none is there.
std::string FirstRunOutputIn(const std::filesystem::path& folder);
// Removes from `folder` what runs of the program wrote there: the auto-run's outputs (in "tracks"
// and "tracks-cm" the "t%05i" folders with their observations and snapshots) and, with
// `stepImages`, the FITS images a processing step wrote, and the temporary files that runs killed
// while writing any of these left behind, each deletion logged as "<caller>: Deleted '<path>'". Everything else stays, one log line "<caller>: Kept '<path>' (not written by Norvex)"
// each; the marker stays too; folders left empty go. Returns whether `folder` holds nothing but its
// marker now.
bool RemoveRunOutputs(const std::filesystem::path& folder, bool stepImages, const std::string& caller,
                      const std::function<void(const std::string&)>& log);

// Removes the earlier-run outputs beside the dataset folder `datasetPath`: RemoveRunOutputs over
// each sibling of an output name whose marker names this dataset, which then goes when nothing
// else is left in it (the dataset's own "<name>_o" stays, keeping its permissions). A marker that
// names no dataset (an older one) is taken as this dataset's only where no other dataset's run
// could have made a folder of that name ("<name>_c", "<name>_o"). A sibling without the marker,
// with another dataset's, or that another run holds as its dataset is left whole, with a log line
// saying so. False, with the line "CleanEnvironment: Failed to get
// contents of parent directory." in the log, when the parent cannot be listed; an entry that cannot
// be deleted is logged and the others still go.
bool CleanEnvironment(const std::string& datasetPath, const std::function<void(const std::string&)>& log);
