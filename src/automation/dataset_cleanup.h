// Removing the outputs of earlier runs beside a dataset folder before an unattended run: the
// folders that the program's steps wrote for this dataset, never the dataset or another sibling.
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

// Deletes every earlier-run output beside the dataset folder `datasetPath`. False, with the line
// "CleanEnvironment: Failed to get contents of parent directory." in the log, when the parent
// cannot be listed; an entry that cannot be deleted is logged and the others still go.
bool CleanEnvironment(const std::string& datasetPath, const std::function<void(const std::string&)>& log);
