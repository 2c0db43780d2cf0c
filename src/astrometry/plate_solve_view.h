// What the plate-solve window logic asks of its window: the fields, pop-ups and boxes as shown and
// as typed, the Start/Abort state and the Remove button. Called on the main thread only.
#pragma once

#include <string>

#include "core/service_account_file.h"

// The text fields and pop-up choices.
struct PLATE_SOLVE_FIELDS {
  std::string scaleLower;
  std::string scaleUpper;
  std::string searchRadius;
  std::string positionText;
  int downsample = 0;  // index: 0 Auto, 1 ... 10
  int mode = 0;        // index: 0 Auto, 1 Standard, 2 Extended
  int refImage = 0;    // index: 0 Auto, 1 First, 2 Middle, 3 Last
};

// The check boxes and the controls whose enabling follows them.
struct PLATE_SOLVE_CHECKS {
  bool onlyFirst = false;
  bool narrow = false;
  bool fromHeader = false;
  bool fromInput = false;
  bool makeUnique = false;
  bool radiusEnabled = false;  // with narrow search (and the controls enabled)
  bool sourceEnabled = false;  // the two source boxes, with narrow search
  bool inputEnabled = false;   // the position text, with narrow search from the text
};

class PlateSolveView {
 public:
  virtual ~PlateSolveView() = default;
  virtual PLATE_SOLVE_FIELDS GetFields() const = 0;
  virtual void ShowFields(const PLATE_SOLVE_FIELDS& fields) = 0;
  virtual void ShowChecks(const PLATE_SOLVE_CHECKS& checks) = 0;
  // Start reads "Abort" and the settings controls are disabled while a run is going.
  virtual void ShowRunning(bool running) = 0;
  virtual bool StartReadsAbort() const = 0;
  virtual void EnableRemove(bool enable) = 0;
  // Settings only: Start and Remove are hidden, Save keeps the settings.
  virtual void ShowSettingsOnly(bool settingsOnly) = 0;
  // The solve service's account: the stored user name is shown, the password never.
  virtual void ShowAccountUsername(const std::string& username) = 0;
  virtual SERVICE_ACCOUNT GetAccountFields() const = 0;
};
