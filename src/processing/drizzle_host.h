// What the drizzle engine asks of the program: the loaded image set, the run's abort request and
// progress, the image list's first file, and (for the command line) adding a folder of images
// whose loading starts the drizzle run. The controller implements it.
#pragma once

#include <string>

class CImgData;

class DrizzleHost {
 public:
  virtual ~DrizzleHost() = default;

  virtual int GetImageCount() const = 0;
  // Null for an index outside the loaded images.
  virtual CImgData* GetImage(int index) const = 0;
  // The user's or the Express window's stop request.
  virtual bool IsAbortRequested() const = 0;
  // The progress window's text and bar at index of count.
  virtual void ShowProgress(const std::string& text, int index, int count) = 0;
  // The path of the image list's first file; empty when the list is empty.
  virtual std::string GetFirstListedFile() const = 0;
  // Marks a command-line job and adds every accepted image file of the folder; their loading
  // starts the drizzle run. False when the folder cannot be used.
  virtual bool AddFolderForDrizzle(const std::string& folder) = 0;
};
