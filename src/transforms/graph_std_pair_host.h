// What the standard-pair graph asks of the program.
#pragma once

class GraphStdPairHost {
 public:
  virtual ~GraphStdPairHost() = default;
  // Centres the image viewer on the position (degrees) when a viewer is open; nothing otherwise.
  virtual void GotoRADec(double ra, double dec) = 0;
  // The standard-pairs window gives its selected pairs these flags and refreshes; nothing while
  // that window is not open.
  virtual void SetSelectedPairFlags(bool deactivated, bool deleted) = 0;
};
