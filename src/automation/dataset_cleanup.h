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
// True when entry is name (any case) followed by one or more step suffixes "_c", "_d", "_a", "_m",
// "_z", "_t", "_s" or "_o": a folder that the processing steps or the auto-run wrote.
bool IsStepOutputName(std::string_view name, std::string_view entry);
// Whether the sibling `entry` of the dataset `name` is named as an output of an earlier run: it
// begins with name (any case), is not name itself, passes IsOutputFolderSuffix and is a step output
// name. "M31_2" or "M31_old" never are. Only such a folder that holds the output-folder marker is
// cleaned.
bool IsEarlierRunOutputName(std::string_view name, std::string_view entry);

// Whether a file name in an output folder is one the auto-run writes there: its done files, track
// lists, CSV lists, report files (with their "-cm" forms), zero-motion stack, dataset ephemeris
// and observation-file copy.
bool IsAutoRunOutputName(std::string_view name);
// The file an unattended run writes and removes again to see that its output folder takes files.
constexpr const char* kOutputWriteCheckName = ".norvex-write-check";
// Removes from `folder` what runs of the program wrote there: the auto-run's outputs (in "tracks"
// and "tracks-cm" the "t%05i" folders with their observations and snapshots) and, with
// `stepImages`, the FITS images a processing step wrote, and the temporary files that runs killed
// while writing any of these left behind, each deletion logged as "<caller>: Deleted '<path>'". Everything else stays, one log line "<caller>: Kept '<path>' (not written by Norvex)"
// each; the marker stays too; folders left empty go. Returns whether `folder` holds nothing but its
// marker now.
bool RemoveRunOutputs(const std::filesystem::path& folder, bool stepImages, const std::string& caller,
                      const std::function<void(const std::string&)>& log);

// Removes the earlier-run outputs beside the dataset folder `datasetPath`: RemoveRunOutputs over
// each sibling of an output name that holds the marker, which then goes when nothing else is left
// in it (the dataset's own "<name>_o" stays, keeping its permissions). A sibling without the marker
// is left whole, with a log line saying so. False, with the line "CleanEnvironment: Failed to get
// contents of parent directory." in the log, when the parent cannot be listed; an entry that cannot
// be deleted is logged and the others still go.
bool CleanEnvironment(const std::string& datasetPath, const std::function<void(const std::string&)>& log);
