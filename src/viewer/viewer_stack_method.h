// The stack methods of the image viewer and the review windows, the compute-pass kernels each
// method stacks with, and the rules by which the method and the shown stack layer follow each
// other in the navigator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ComputePass;

constexpr int kStackMethodCount = 6;
constexpr int kStackMethodAboveThreshold = 0;
constexpr int kStackMethodMedian = 3;
constexpr int kStackMethodKappaSigma = 4;
constexpr int kStackMethodKappaSigmaMedian = 5;

// Names of the methods in the navigator's list, by method.
extern const char* const kStackMethodNames[kStackMethodCount];

// The kernel family a method stacks with; methods 0 and 3 share the median.
enum class StackKernel { kNone, kMedian, kAverage, kMaximum, kKappaSigma, kKappaSigmaMedian };
StackKernel StackKernelOfMethod(int method);

// method when it lies in 0 .. 5, else the median (3).
int ValidStackMethod(int method);

// Runs the method's zero-motion stack (motion false) or stack along the pass's motion into layer
// out. False, with nothing run, for a method without kernel.
bool RunStackMethod(ComputePass& pass, int method, bool motion, int32_t out, int iterations, float kappa);

// The layer shown after the navigator chose method while layer was shown: the motion layer for
// method 0, the tracked stack instead of the motion layer for every other method.
int StackLayerAfterMethod(int method, int layer);
// The layer shown after "Tracked" was pressed: a zero-motion stack turns tracked, a motion layer
// stays.
int StackLayerAfterTracked(int layer);

// What the navigator's stack controls show.
struct NAVIGATOR_STACK_CONTROLS {
  std::vector<std::string> methods;  // the six names in order
  int selected = 0;                  // the method
  std::string iterations;            // "%i"
  std::string kappa;                 // "%.2f"
  bool kappaEnabled = false;         // iterations and kappa, for the kappa-sigma methods only
  bool zeroMotionOn = false;         // layer 0
  bool trackedOn = false;            // layer 1 or 2
};
NAVIGATOR_STACK_CONTROLS MakeNavigatorStackControls(int method, int layer, int iterations, float kappa);
