// Receiving an uploaded file into the worker_node folder.
#include "cluster/worker_node_upload.h"

#include <sys/statvfs.h>

#include <cstdio>

#include "cluster/worker_node_folder.h"
#include "core/atomic_file_writer.h"

namespace fs = std::filesystem;

namespace {

// Streams one upload to disk in a fixed order: the constructor vets the names and the room and
// opens the writer, Write adds pieces, Finish commits. Failures all pass through Fail, which drops
// m_writer and keeps the reason, so later Write calls do nothing and Finish returns false.
constexpr size_t kUploadBufferBytes = 1 << 20;

}  // namespace

std::optional<uint64_t> FreeSpaceOf(const fs::path& path) {
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0) return std::nullopt;
  // Widened before multiplying, so the product is 64-bit: 1000 blocks of 4096 give 4096000 bytes.
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

bool IsWorkerNodeOwnName(const std::string& dataset, const std::string& file) {
  // "node_" counts only as a prefix: "node_3" matches, "my_node_3" does not.
  return dataset.rfind("node_", 0) == 0 || file == "log.txt" || file == "log_archived.txt";
}

bool CheckWorkerNodeUploadNames(const std::string& dataset, const std::string& file, std::string* why) {
  const char* refusal = nullptr;
  if (!ResolveWorkerNodeName(dataset, 1) || file.find('/') != std::string::npos ||
      !ResolveWorkerNodeName(dataset + "/" + file, 2)) {
    refusal = "a name outside the node's folder";
  } else if (IsWorkerNodeOwnName(dataset, file)) {
    refusal = "one of the node's own files";
  }
  if (refusal && why) *why = refusal;
  return !refusal;
}

WorkerNodeUpload::WorkerNodeUpload(const std::string& dataset, const std::string& file, uint64_t size,
                                   const FreeSpaceProbe& freeSpace)
    : m_name(dataset + "/" + file), m_size(size) {
  // Set first so that each early return leaves the upload refused; only the last line clears it.
  m_refused = true;
  std::string why;
  if (!CheckWorkerNodeUploadNames(dataset, file, &why)) {
    Fail("refused name: " + why);
    return;
  }
  const std::optional<fs::path> folder = ResolveWorkerNodeName(dataset, 1);
  const std::optional<fs::path> target = ResolveWorkerNodeName(dataset + "/" + file, 2);
  if (!folder || !target) {
    Fail("refused name: " + std::string("a name outside the node's folder"));
    return;
  }
  std::error_code ec;
  fs::create_directory(*folder, ec);
  // Judges the result, not create_directory's ec: an existing folder is fine, while a symlink, not
  // followed here, is refused.
  if (fs::symlink_status(*folder, ec).type() != fs::file_type::directory) {
    Fail("cannot create the dataset folder");
    return;
  }
  // Probed after creation because statvfs needs an existing path. An unknown amount skips the
  // check.
  const std::optional<uint64_t> room = freeSpace ? freeSpace(*folder) : std::nullopt;
  if (room && size > *room) {
    Fail(std::to_string(size) + " bytes do not fit in the " + std::to_string(*room) + " bytes free");
    return;
  }
  m_writer = std::make_unique<AtomicFileWriter>(target->string());
  if (!m_writer->IsOpen()) {
    Fail(m_writer->Error());
    return;
  }
  m_buffer.resize(kUploadBufferBytes);
  // setvbuf must precede any other operation on the stream, and m_buffer must not be resized while
  // it is open.
  setvbuf(m_writer->File(), m_buffer.data(), _IOFBF, m_buffer.size());
  m_refused = false;
}

// Defined here, where AtomicFileWriter is complete, as unique_ptr needs to delete it.
WorkerNodeUpload::~WorkerNodeUpload() = default;

bool WorkerNodeUpload::Fail(const std::string& error) {
  // Copied before the reset below, since the text may belong to the writer.
  if (m_error.empty()) m_error = error;
  m_failed = true;
  m_writer.reset();
  return false;
}

void WorkerNodeUpload::Write(std::span<const uint8_t> bytes) {
  if (m_failed || !m_writer) return;
  // m_written never exceeds m_size, so the subtraction cannot wrap; adding the sizes could. With
  // 90 of 100 written, 10 bytes pass and 11 fail.
  if (bytes.size() > m_size - m_written) {
    Fail("more bytes than declared");
    return;
  }
  if (!m_writer->Write(bytes.data(), bytes.size())) {
    Fail(m_writer->Error());
    return;
  }
  m_written += bytes.size();
}

bool WorkerNodeUpload::Finish() {
  if (m_failed || !m_writer) return false;
  if (m_written != m_size) return Fail("the file ended after " + std::to_string(m_written) + " bytes");
  if (!m_writer->Commit()) return Fail(m_writer->Error());
  m_writer.reset();
  return true;
}
