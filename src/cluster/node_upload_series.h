// An upload series: the files of a dataset sent to one node, one ACTION_UPLOAD each, the next one
// prepared when the node has stored the previous one. Only one file is held in memory at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct NODE_UPLOAD_FILE {
  char path[4096];  // full path
  char name[1024];  // the file-name part
  double obsTime;
};
static_assert(sizeof(NODE_UPLOAD_FILE) == 5128);
static_assert(offsetof(NODE_UPLOAD_FILE, name) == 4096);
static_assert(offsetof(NODE_UPLOAD_FILE, obsTime) == 5120);

NODE_UPLOAD_FILE MakeNodeUploadFile(const std::string& path, const std::string& name, double obsTime);

class NodeUploadSeries {
 public:
  NodeUploadSeries(std::string dataset, std::vector<NODE_UPLOAD_FILE> files);

  // What follows the node's acknowledgement of a file.
  struct Step {
    enum Kind {
      kNext,    // the payload of the next file is ready; percent of the files stored so far
      kDone,    // every file is stored
      kFailed,  // the next file could not be read: the series ends without being complete
    } kind;
    int percent = 0;
  };

  // Builds the payload of the file at the current index: NODE_UPLOAD_HEADER {dataset, file name,
  // size, index} followed by the file's bytes. False when the index is past the end, the file
  // cannot be read, or it is larger than a node accepts.
  bool PreparePayload(std::vector<uint8_t>& payload) const;
  // The node stored the current file: moves to the next and prepares its payload.
  Step Acknowledge(std::vector<uint8_t>& payload);

  int Index() const { return index_; }
  size_t FileCount() const { return files_.size(); }

 private:
  std::string dataset_;
  std::vector<NODE_UPLOAD_FILE> files_;
  int index_ = 0;  // files acknowledged so far
};
