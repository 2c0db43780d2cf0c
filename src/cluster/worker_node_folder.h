// The worker_node folder in the application-data folder: the datasets uploaded to a node and its
// connection log. Names that come from a peer are confined to it: ResolveWorkerNodeName refuses
// every name that could leave it, and no operation here follows a symbolic link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cluster/node_protocol.h"

// <app data>/worker_node, created when missing.
std::filesystem::path WorkerNodeDir();

// The path of a peer's name under worker_node, or nothing when the name is empty, absolute, has an
// empty, "." or ".." component, more than maxComponents components, or passes through a symbolic
// link (the last component included).
std::optional<std::filesystem::path> ResolveWorkerNodeName(const std::string& name, int maxComponents);

// Bytes of the files directly in worker_node plus those directly in each of its folders.
double GetWorkerNodeDiskUsage();
// Bytes of the regular files directly inside folder (its sub-folders and links not counted).
uint64_t GetFolderFilesSize(const std::filesystem::path& folder);

// No name: every item of worker_node (folders with GetFolderFilesSize); a name: the files directly
// in worker_node/name. Empty when the folder cannot be listed or the name is refused.
std::vector<NODE_FILE_ENTRY> ListWorkerNodeFolder(const std::optional<std::string>& name);

// Removes the file worker_node/name (a name with at most two components); true when no such file
// is left. A refused name, a folder or a link answer false.
bool DeleteWorkerNodeFile(const std::string& name);
// Removes the folder worker_node/name with its contents; true only when it existed and all of it
// was removed.
bool DeleteWorkerNodeSubfolder(const std::string& name);
// Removes every folder of worker_node whose name begins with "ds_"; other items stay.
void DeleteWorkerNodeDatasets();

// Whether every requested time equals, as a double, the observation time of a file directly in
// the folder (files without a readable time are skipped).
bool DatasetHasObsTimes(const std::vector<double>& times, const std::filesystem::path& folder);
// The full paths, in listing order, of the files directly in folder whose time was requested.
void GetDatasetFiles(const std::vector<double>& times, const std::filesystem::path& folder,
                     std::vector<std::string>& out);
// The first folder of worker_node, in listing order, holding every requested time; fills files
// (when given) from it. False when none qualifies.
bool FindWorkerNodeDataset(const std::vector<double>& times, std::vector<std::string>* files);
