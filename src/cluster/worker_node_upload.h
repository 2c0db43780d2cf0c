// One file of an upload series as a node receives it: the names and the declared size are checked
// first, then the bytes stream into a temporary file in the dataset folder, renamed into place
// once the file is whole. Nothing but one buffer of the file is held in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class AtomicFileWriter;

// Bytes free for an unprivileged writer on the file system of a path; nothing when unknown.
using FreeSpaceProbe = std::function<std::optional<uint64_t>(const std::filesystem::path&)>;
std::optional<uint64_t> FreeSpaceOf(const std::filesystem::path& path);

// Whether a dataset and file name of an upload would reach the node's own files: its log folders
// ("node_…") and log files ("log.txt", "log_archived.txt").
bool IsWorkerNodeOwnName(const std::string& dataset, const std::string& file);

// Whether an upload may store dataset/file: both names confined to worker_node (one component
// each) and not the node's own files; false with the reason in *why otherwise.
bool CheckWorkerNodeUploadNames(const std::string& dataset, const std::string& file, std::string* why);

class WorkerNodeUpload {
 public:
  // Checks the names (CheckWorkerNodeUploadNames) and that size bytes fit in the free space, then
  // creates the dataset folder and opens the temporary file; Refused() tells the outcome.
  WorkerNodeUpload(const std::string& dataset, const std::string& file, uint64_t size,
                   const FreeSpaceProbe& freeSpace = FreeSpaceOf);
  ~WorkerNodeUpload();
  WorkerNodeUpload(const WorkerNodeUpload&) = delete;
  WorkerNodeUpload& operator=(const WorkerNodeUpload&) = delete;

  // The names or the size were refused, or the temporary file could not be made.
  bool Refused() const { return m_refused; }
  // Appends bytes; after a failure the rest of the file is dropped.
  void Write(std::span<const uint8_t> bytes);
  // Renames the file into place when all its declared bytes were written; false (no file left,
  // the reason in Error()) otherwise.
  bool Finish();
  const std::string& Error() const { return m_error; }
  // "dataset/file"
  const std::string& Name() const { return m_name; }

 private:
  bool Fail(const std::string& error);

  std::vector<char> m_buffer;  // the temporary file's stream buffer: outlives the writer
  std::unique_ptr<AtomicFileWriter> m_writer;
  std::string m_name;
  uint64_t m_size = 0;
  uint64_t m_written = 0;
  bool m_refused = false;
  bool m_failed = false;
  std::string m_error;
};
