/*
 * Each Add queues a pool task that writes one surface and records success in its own entry, which
 * Finish reads only after waiting for the group.
 */
#include "ui/png_write_batch.h"

#include <utility>

// The tasks hold raw pointers into writes_, so none may outlive it.
PngWriteBatch::~PngWriteBatch() { group_.Wait(); }

void PngWriteBatch::Add(ImageSurface surface, const std::string& path) {
  Write* write = &writes_.emplace_back(Write{std::move(surface), path});
  group_.Async([write] { write->written = write->surface.WritePng(write->path); });
}

std::vector<std::string> PngWriteBatch::Finish() {
  group_.Wait();
  std::vector<std::string> failed;
  for (const Write& write : writes_) {
    if (!write.written) failed.push_back(write.path);
  }
  writes_.clear();
  return failed;
}
