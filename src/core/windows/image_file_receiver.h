// What the image list's window offers for files handed over from outside the program (the
// command line, the desktop). The image manager window implements it.
#pragma once

#include <string>
#include <vector>

class ImageFileReceiver {
 public:
  virtual ~ImageFileReceiver() = default;
  // Whether images of the list are loaded in memory (the list must not change then).
  virtual bool isResetEnabled() const = 0;
  virtual void setImagesAddedByUser(bool byUser) = 0;
  // Adds the files on a worker thread, without a window to notify and without waiting; the list
  // belongs to the add from here on.
  virtual void addFiles(std::vector<std::string> files) = 0;
};
