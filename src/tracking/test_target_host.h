// What the test-target and shuffle windows ask of the controller: the number of files in the image
// list and the start of the injection and shuffle runs.
#pragma once

class TestTargetHost {
 public:
  virtual ~TestTargetHost() = default;
  virtual int GetImageListCount() = 0;
  // Start the run unless the controller is busy (which then tells the user why).
  virtual void StartInjectTargets() = 0;
  virtual void StartShuffle() = 0;
};
