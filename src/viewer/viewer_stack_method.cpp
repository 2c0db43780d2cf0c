// Stack methods: kernels, names and the navigator's layer rules.
#include "viewer/viewer_stack_method.h"

#include <cstdio>

#include "compute/compute_pass.h"

// Turns the navigator's method number into a kernel family, calls the matching compute pass
// function, and works out which layer and control states go with a choice. The names are indexed
// by method number, so their order has to agree with the cases in StackKernelOfMethod and with the
// kStackMethod constants. Layers are plain numbers here: 0 is the zero-motion stack, 1 the tracked
// stack and 2 the motion layer.
const char* const kStackMethodNames[kStackMethodCount] = {
    "Abv (motion layer)", "Average", "Maximum", "Median", "K-Sigma (Regular)", "K-Sigma (Median)"};

StackKernel StackKernelOfMethod(int method) {
  switch (method) {
    case 0:
    case 3: return StackKernel::kMedian;
    case 1: return StackKernel::kAverage;
    case 2: return StackKernel::kMaximum;
    case 4: return StackKernel::kKappaSigma;
    case 5: return StackKernel::kKappaSigmaMedian;
    default: return StackKernel::kNone;
  }
}

int ValidStackMethod(int method) {
  return method >= 0 && method < kStackMethodCount ? method : kStackMethodMedian;
}

// iterations and kappa reach only the two kappa-sigma families; the others ignore them. True means
// that a kernel was called, not that the pass reported success.
bool RunStackMethod(ComputePass& pass, int method, bool motion, int32_t out, int iterations, float kappa) {
  switch (StackKernelOfMethod(method)) {
    case StackKernel::kMedian:
      motion ? pass.StackMedianMotion(out) : pass.StackMedianZero(out);
      return true;
    case StackKernel::kAverage:
      motion ? pass.StackAverageMotion(out) : pass.StackAverageZero(out);
      return true;
    case StackKernel::kMaximum:
      motion ? pass.StackMaxMotion(out) : pass.StackMaxZero(out);
      return true;
    case StackKernel::kKappaSigma:
      motion ? pass.StackKappaSigmaMotion(out, iterations, kappa) : pass.StackKappaSigmaZero(out, iterations, kappa);
      return true;
    case StackKernel::kKappaSigmaMedian:
      motion ? pass.StackKappaSigmaMedianMotion(out, iterations, kappa)
             : pass.StackKappaSigmaMedianZero(out, iterations, kappa);
      return true;
    case StackKernel::kNone: break;
  }
  return false;
}

int StackLayerAfterMethod(int method, int layer) {
  if (method == kStackMethodAboveThreshold) return 2;
  // Leaving method 0 turns layer 2 into 1, while layers 0 and 1 stay, so going from Average to
  // Maximum on layer 0 keeps the zero-motion stack.
  return layer == 2 ? 1 : layer;
}

int StackLayerAfterTracked(int layer) { return layer == 0 ? 1 : layer; }

NAVIGATOR_STACK_CONTROLS MakeNavigatorStackControls(int method, int layer, int iterations, float kappa) {
  NAVIGATOR_STACK_CONTROLS c;
  c.methods.assign(kStackMethodNames, kStackMethodNames + kStackMethodCount);
  c.selected = method;
  char text[64];
  std::snprintf(text, sizeof text, "%i", iterations);
  c.iterations = text;
  // Two decimals are kept, so a kappa of 2.5 shows as "2.50".
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(kappa));
  c.kappa = text;
  c.kappaEnabled = method == kStackMethodKappaSigma || method == kStackMethodKappaSigmaMedian;
  c.zeroMotionOn = layer == 0;
  c.trackedOn = layer == 1 || layer == 2;
  return c;
}
