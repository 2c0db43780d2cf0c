// Removing the outputs of earlier runs beside a dataset folder before an unattended run: what the
// program's steps wrote into the folders they make for this dataset, never the dataset, another
// sibling, or anything a user put there.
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
// True when the folder holds a "done.txt" whose first line is the auto-run's "Autorun complete.".
bool HoldsAutoRunDoneFile(const std::filesystem::path& folder);
// Whether the sibling `entry` (in `parent`) of the dataset `name` is removed before a run: it
// begins with name (any case) and is not name itself, passes IsOutputFolderSuffix, and is a step
// output name or a folder holding the auto-run's done file. "M31_2" or "M31_old" never go.
bool IsEarlierRunOutput(std::string_view name, const std::filesystem::path& parent, std::string_view entry);

// Whether a file name in an output folder is one the auto-run writes there: its done files, track
// lists, CSV lists, report files (with their "-cm" forms), zero-motion stack, dataset ephemeris
// and observation-file copy.
bool IsAutoRunOutputName(std::string_view name);
// Removes from `folder` what runs of the program wrote there: the auto-run's outputs (in "tracks"
// and "tracks-cm" the "t%05i" folders with their observations and snapshots) and, with
// `stepImages`, the FITS images a processing step wrote. Everything else stays, one log line
// "<caller>: Kept '<path>' (not written by Norvex)" each; folders left empty go. Returns whether
// `folder` itself is empty now.
bool RemoveRunOutputs(const std::filesystem::path& folder, bool stepImages, const std::string& caller,
                      const std::function<void(const std::string&)>& log);

// Removes the earlier-run outputs beside the dataset folder `datasetPath` (RemoveRunOutputs over
// each such folder, which then goes when nothing else is left in it). False, with the line
// "CleanEnvironment: Failed to get contents of parent directory." in the log, when the parent
// cannot be listed; an entry that cannot be deleted is logged and the others still go.
bool CleanEnvironment(const std::string& datasetPath, const std::function<void(const std::string&)>& log);
