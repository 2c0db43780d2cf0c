// PngWriteBatch: surfaces written as PNG files on the pool's threads while the caller goes on
// drawing the next ones (the encoder, not the drawing, is most of a snapshot's time). Finish
// waits for the files of the batch; each is the file WritePng makes of its surface. Add and Finish
// are called from one thread.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dispatch.h"
#include "ui/image_surface.h"

class PngWriteBatch {
 public:
  PngWriteBatch() = default;
  ~PngWriteBatch();  // waits for the writes still going
  PngWriteBatch(const PngWriteBatch&) = delete;
  PngWriteBatch& operator=(const PngWriteBatch&) = delete;

  // Writes the surface to `path` on a pool thread; the surface is the batch's from here on.
  void Add(ImageSurface surface, const std::string& path);
  // Waits for every write added; the paths that could not be written, in the order added.
  std::vector<std::string> Finish();

 private:
  struct Write {
    ImageSurface surface;
    std::string path;
    bool written = false;
  };
  platform::DispatchGroup group_;
  std::deque<Write> writes_;  // not yet reported by Finish; its elements stay in place
};
