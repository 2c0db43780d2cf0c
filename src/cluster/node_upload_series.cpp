// Payloads of an upload series.
#include "cluster/node_upload_series.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include "cluster/node_protocol.h"

// Steps through a list of files and turns the one at the current index into a header followed by
// its bytes. PreparePayload leaves the index alone, so it serves for the first file; after that
// Acknowledge advances and prepares each next one. The caller's payload is replaced only on
// success.
NODE_UPLOAD_FILE MakeNodeUploadFile(const std::string& path, const std::string& name, double obsTime) {
  NODE_UPLOAD_FILE file{};
  SetNodeText(file.path, path);
  SetNodeText(file.name, name);
  file.obsTime = obsTime;
  return file;
}

NodeUploadSeries::NodeUploadSeries(std::string dataset, std::vector<NODE_UPLOAD_FILE> files)
    : dataset_(std::move(dataset)), files_(std::move(files)) {}

bool NodeUploadSeries::PreparePayload(std::vector<uint8_t>& payload) const {
  if (index_ < 0 || static_cast<size_t>(index_) >= files_.size()) return false;
  const NODE_UPLOAD_FILE& file = files_[static_cast<size_t>(index_)];
  const auto path = GetNodeText(file.path, sizeof file.path);
  const auto name = GetNodeText(file.name, sizeof file.name);
  if (!path || !name) return false;
  std::error_code error;
  // The overloads with an error code report a bad path through the result instead of throwing.
  if (!std::filesystem::is_regular_file(*path, error)) return false;
  const uintmax_t size = std::filesystem::file_size(*path, error);
  // The header holds the size as an int32, so a larger file can't be described.
  if (error || size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max())) return false;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  NODE_UPLOAD_HEADER header{};
  SetNodeText(header.dataset, dataset_);
  SetNodeText(header.file, *name);
  header.size = static_cast<int32_t>(size);
  header.index = index_;
  std::vector<uint8_t> bytes(sizeof header + static_cast<size_t>(size));
  std::memcpy(bytes.data(), &header, sizeof header);
  // A file that has shrunk since its size was taken makes the read fall short, which fails the
  // payload.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data() + sizeof header), static_cast<std::streamsize>(size))) {
    return false;
  }
  payload = std::move(bytes);
  return true;
}

NodeUploadSeries::Step NodeUploadSeries::Acknowledge(std::vector<uint8_t>& payload) {
  // The index moves before the payload is built, so after kFailed it stands at the file that
  // failed.
  ++index_;
  if (static_cast<size_t>(index_) >= files_.size()) return {Step::kDone, 100};
  if (!PreparePayload(payload)) return {Step::kFailed, 0};
  // With three files the acknowledgements give 33, 66 and then kDone with 100.
  return {Step::kNext, static_cast<int>(static_cast<int64_t>(index_) * 100 / static_cast<int64_t>(files_.size()))};
}
