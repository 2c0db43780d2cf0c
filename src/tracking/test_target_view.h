// What the test-target window logic asks of its window: the number fields as typed and shown, and
// the state of the choice boxes. Called on the main thread only.
#pragma once

#include <string>

// The number fields of the test-target window.
enum class TestTargetField { kSpeed, kPA, kPixelsX, kPixelsY, kSNR, kFWHM, kNumX, kNumY, kSpacingX, kSpacingY,
                             kOffsetX, kOffsetY };
constexpr int kTestTargetFieldCount = 12;

struct TEST_TARGET_CHECKS {
  bool speed = false;         // motion by speed and position angle
  bool pixel = false;         // motion by pixel movement
  bool fwhmArcsec = false;
  bool fwhmPixels = false;
  bool streak = false;
};

class TestTargetView {
 public:
  virtual ~TestTargetView() = default;
  virtual std::string GetFieldText(TestTargetField field) const = 0;
  virtual void SetFieldText(TestTargetField field, const std::string& text) = 0;
  // The boxes; the speed and PA fields are enabled with `speed`, the pixel fields with `pixel`.
  virtual void ShowChecks(const TEST_TARGET_CHECKS& checks) = 0;
};
