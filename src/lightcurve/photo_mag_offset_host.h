// What the magnitude offset window needs of the program: the offset applied to the selected
// photometry sets.
#pragma once

class PhotoMagOffsetHost {
 public:
  virtual ~PhotoMagOffsetHost() = default;
  // Sets the offset of every selected set of the open photometry window; false (and nothing
  // changed) when the photometry window is not open.
  virtual bool ApplyMagOffset(double offset) = 0;
};
