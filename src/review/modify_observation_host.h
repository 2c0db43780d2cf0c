// What the observation position editor asks of the image viewer: its coordinate conversions, a
// redraw, and applying the edited position to the list's selected observation or a marker.
#pragma once

class ModifyObservationHost {
 public:
  virtual ~ModifyObservationHost() = default;
  // Image pixels to display pixels and back, as the viewer shows the image (flips, rotation);
  // false without a viewer.
  virtual bool ImageToDisplay(double& x, double& y) = 0;
  virtual bool DisplayToImage(double& x, double& y) = 0;
  virtual void RefreshViewer() = 0;
  // mode 0: the target takes (x, y); mode 1: the viewer finds an approximate position itself.
  // kind 0: the selected observation of the ADES list, 1: a marker. The viewer may write the
  // applied position back. false without a viewer.
  virtual bool ApplyObservationEdit(int mode, int kind, double* x, double* y) = 0;
};
