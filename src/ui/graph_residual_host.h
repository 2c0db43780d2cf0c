// What the residual graph asks of the program: the size of the first image of the list and the
// image-statistics report's rows. The controller implements it; main thread.
#pragma once

class GraphResidualSource;

class GraphResidualHost {
 public:
  virtual ~GraphResidualHost() = default;
  // The first image's size; false when the list holds no image.
  virtual bool GetFirstImageSize(int* width, int* height) = 0;
  // The report window's rows, or null while that window is not open.
  virtual const GraphResidualSource* GetResidualSource() = 0;
};
