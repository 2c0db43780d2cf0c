// What a click in the comparison-star graph asks of the program.
#pragma once

#include <vector>

class GraphCompStarHost {
 public:
  virtual ~GraphCompStarHost() = default;
  // Observation times (UTC seconds) of the loaded images, in image-list order.
  virtual std::vector<double> GetImageTimes() = 0;
  // Selects image `index` alone in the image list.
  virtual void SelectImageAlone(int index) = 0;
  // Centres the image viewer on the position when a viewer is open; nothing otherwise.
  virtual void GotoRADec(double ra, double dec) = 0;
  // Adds the catalogue star at the position to the active comparison stars ("Add to Active Comp
  // Stars"), opening their window when needed.
  virtual void AddCompStarAt(double ra, double dec) = 0;
};
