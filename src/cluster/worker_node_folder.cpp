// Worker-node folder operations.
#include "cluster/worker_node_folder.h"

#include <algorithm>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "image/fits_file_info.h"

namespace fs = std::filesystem;

namespace {

// The immediate entries of a folder in listing (name) order; empty when it cannot be listed.
std::vector<fs::directory_entry> WorkerNodeEntries(const fs::path& folder) {
  std::vector<std::string> names = GetDirectoryContents(folder.string(), false);
  // Sorting makes the order independent of the file system; FindWorkerNodeDataset relies on it to
  // choose the same folder each time. The comparison is by character code, so "Z" comes before
  // "a".
  std::sort(names.begin(), names.end());
  std::vector<fs::directory_entry> entries;
  for (const std::string& name : names) {
    std::error_code ec;
    // The error_code form keeps an item that vanished after the listing from throwing.
    entries.emplace_back(folder / name, ec);
  }
  return entries;
}

bool IsRealFolder(const fs::directory_entry& entry) {
  std::error_code ec;
  // symlink_status looks at the item itself, so a link to a folder doesn't count as a folder and
  // is never descended into.
  return entry.symlink_status(ec).type() == fs::file_type::directory;
}

bool IsRealFile(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.symlink_status(ec).type() == fs::file_type::regular;
}

// Folders, links and files whose size can't be read count as 0, so one bad item doesn't spoil a
// total.
uint64_t WorkerNodeFileSize(const fs::directory_entry& entry) {
  if (!IsRealFile(entry)) return 0;
  std::error_code ec;
  const uintmax_t size = entry.file_size(ec);
  return ec ? 0 : size;
}

NODE_FILE_ENTRY MakeNodeFileEntry(const fs::directory_entry& entry, double size, bool isFolder) {
  // Zero-initialised because OnView copies the entries byte for byte into its reply.
  NODE_FILE_ENTRY out{};
  SetNodeText(out.name, entry.path().filename().string());
  out.size = size;
  out.isFolder = isFolder ? 1 : 0;
  return out;
}

// The times of the files directly in folder whose time can be read, with their paths.
std::vector<std::pair<double, std::string>> FolderObsTimes(const fs::path& folder) {
  std::vector<std::pair<double, std::string>> times;
  for (const fs::directory_entry& entry : WorkerNodeEntries(folder)) {
    if (!IsRealFile(entry)) continue;
    double t = 0;
    if (ReadFITSObsTime(entry.path().string(), &t)) times.emplace_back(t, entry.path().string());
  }
  return times;
}

bool HoldsTime(const std::vector<std::pair<double, std::string>>& held, double t) {
  // Exact comparison, with no tolerance: the requested times travel as raw doubles, so an equal
  // time arrives with the same bits.
  return std::any_of(held.begin(), held.end(), [t](const auto& h) { return h.first == t; });
}

}  // namespace

fs::path WorkerNodeDir() {
  const fs::path dir = fs::path(GetAppDataDir()) / "worker_node";
  std::error_code ec;
  // A failure isn't reported here; it shows up later as an empty listing or a refused name.
  fs::create_directories(dir, ec);
  return dir;
}

// Walks the name component by component. With maxComponents 2, "ds_a/x.fit" passes and "a/b/c" is
// refused at "c". The result need not exist, so callers check what is there.
std::optional<fs::path> ResolveWorkerNodeName(const std::string& name, int maxComponents) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  std::error_code ec;
  // Links above worker_node are resolved once here, so the link test below concerns the components
  // of the name alone.
  const fs::path root = fs::canonical(WorkerNodeDir(), ec);
  if (ec) return std::nullopt;
  fs::path path = root;
  int components = 0;
  size_t start = 0;
  while (start <= name.size()) {
    // Without a further slash the part runs to the end of the name. The loop condition includes
    // start == name.size(), so "ds_a/" yields an empty last part and is refused.
    const size_t slash = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == ".." || ++components > maxComponents) return std::nullopt;
    path /= part;
    // Tested after each component, so a link in the middle is caught before a later part could
    // lead through it.
    if (fs::is_symlink(fs::symlink_status(path, ec))) return std::nullopt;
    start = slash + 1;
  }
  return path;
}

uint64_t GetFolderFilesSize(const fs::path& folder) {
  uint64_t total = 0;
  for (const fs::directory_entry& entry : WorkerNodeEntries(folder)) total += WorkerNodeFileSize(entry);
  return total;
}

// Counts two levels: a 100-byte file beside a folder with two 200-byte files gives 500. Anything
// deeper is left out.
double GetWorkerNodeDiskUsage() {
  double total = 0;
  for (const fs::directory_entry& entry : WorkerNodeEntries(WorkerNodeDir())) {
    total += static_cast<double>(IsRealFolder(entry) ? GetFolderFilesSize(entry.path()) : WorkerNodeFileSize(entry));
  }
  return total;
}

std::vector<NODE_FILE_ENTRY> ListWorkerNodeFolder(const std::optional<std::string>& name) {
  std::vector<NODE_FILE_ENTRY> out;
  if (!name) {
    for (const fs::directory_entry& entry : WorkerNodeEntries(WorkerNodeDir())) {
      // A link at the root is listed as a non-folder of size 0.
      const bool folder = IsRealFolder(entry);
      const uint64_t size = folder ? GetFolderFilesSize(entry.path()) : WorkerNodeFileSize(entry);
      out.push_back(MakeNodeFileEntry(entry, static_cast<double>(size), folder));
    }
    return out;
  }
  // One component is the limit, since listings go no deeper than a folder directly in worker_node.
  const std::optional<fs::path> folder = ResolveWorkerNodeName(*name, 1);
  if (!folder) return out;
  for (const fs::directory_entry& entry : WorkerNodeEntries(*folder)) {
    // Deeper folders are left out because they couldn't be opened by a one-component name anyway.
    if (IsRealFolder(entry)) continue;
    out.push_back(MakeNodeFileEntry(entry, static_cast<double>(WorkerNodeFileSize(entry)), false));
  }
  return out;
}

bool DeleteWorkerNodeFile(const std::string& name) {
  const std::optional<fs::path> path = ResolveWorkerNodeName(name, 2);
  if (!path) return false;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(*path, ec);
  // A file that is already gone counts as deleted, so repeating the request succeeds;
  // DeleteWorkerNodeSubfolder answers false in the same situation.
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) return false;
  return fs::remove(*path, ec) && !ec;
}

bool DeleteWorkerNodeSubfolder(const std::string& name) {
  const std::optional<fs::path> path = ResolveWorkerNodeName(name, 2);
  if (!path) return false;
  std::error_code ec;
  if (fs::symlink_status(*path, ec).type() != fs::file_type::directory) return false;
  // remove_all removes links inside the folder, never what they point to.
  fs::remove_all(*path, ec);
  // ec still holds the result of remove_all when it is tested; the symlink_status call after it
  // overwrites it.
  return !ec && !fs::exists(fs::symlink_status(*path, ec));
}

void DeleteWorkerNodeDatasets() {
  for (const fs::directory_entry& entry : WorkerNodeEntries(WorkerNodeDir())) {
    // rfind with position 0 tests the start of the name alone: "ds_m31" matches, "my_ds_1"
    // doesn't.
    if (!IsRealFolder(entry) || entry.path().filename().string().rfind("ds_", 0) != 0) continue;
    std::error_code ec;
    fs::remove_all(entry.path(), ec);
  }
}

bool DatasetHasObsTimes(const std::vector<double>& times, const fs::path& folder) {
  // The file times are read once, before the comparison, so a long list of times doesn't open the
  // files again.
  const auto held = FolderObsTimes(folder);
  return std::all_of(times.begin(), times.end(), [&held](double t) { return HoldsTime(held, t); });
}

// Appends to out without clearing it. The order follows the folder listing, not times, and two
// files with the same requested time are both added.
void GetDatasetFiles(const std::vector<double>& times, const fs::path& folder, std::vector<std::string>& out) {
  for (const auto& [t, path] : FolderObsTimes(folder)) {
    if (std::find(times.begin(), times.end(), t) != times.end()) out.push_back(path);
  }
}

bool FindWorkerNodeDataset(const std::vector<double>& times, std::vector<std::string>* files) {
  for (const fs::directory_entry& entry : WorkerNodeEntries(WorkerNodeDir())) {
    if (!IsRealFolder(entry) || !DatasetHasObsTimes(times, entry.path())) continue;
    // A null files pointer asks merely whether a dataset exists and spares the second pass over
    // its files.
    if (files) GetDatasetFiles(times, entry.path(), *files);
    return true;
  }
  return false;
}
