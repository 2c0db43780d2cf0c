// What merging by time needs of the program that runs it: the loaded images, status and progress,
// the abort request, the processor count and the save of the merged images.
#pragma once

#include <string>
#include <vector>

class CImgData;

class MergeImagesHost {
 public:
  virtual ~MergeImagesHost() = default;
  // Whether the merge must not start.
  virtual bool IsAbortRequested() const = 0;
  virtual std::vector<CImgData*> GetImages() const = 0;
  // The loaded images := images, in order.
  virtual void SetImages(const std::vector<CImgData*>& images) = 0;
  // Frees an image that left the loaded images.
  virtual void DestroyImage(CImgData* image) = 0;
  // The file of image-list entry index; false outside the list.
  virtual bool GetImageFilename(int index, std::string& out) const = 0;
  virtual void AddStatus(const std::string& text, bool stamped) = 0;
  virtual void SetProgressStatus(int index, int count, const std::string& text) = 0;
  virtual int GetProcessorCount() const = 0;
  // Writes the images marked for saving and finishes the run, without waiting.
  virtual void SaveImages() = 0;
};
