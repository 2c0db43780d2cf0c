// LineFixerHost: what the line fixer window asks of the controller: the image viewer's preview of
// its current frame fixed, and switching the viewer back. The controller implements it;
// both do nothing while no viewer is open.
#pragma once

class LineFixerHost {
 public:
  virtual ~LineFixerHost() = default;
  virtual void ShowLineFixedInViewer() = 0;
  virtual void RevertViewer() = 0;
};
