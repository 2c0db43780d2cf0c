// The coefficients window's host over the controller.
#include "controller/transforms/std_coefficients_host.h"

#include <cstring>

#include "controller/app_core.h"
#include "core/observatory_info.h"

// Supplies the active observatory's label, leaving *label untouched on false. The copy is bounded
// by the field's size, so a label that fills it without a terminating zero is still read
// correctly.
bool AppCoreStdCoefficientsHost::GetObservatoryLabel(std::string* label) {
  if (!g_pAppCore) return false;
  bool defined = false;
  const OBSERVATORY_INFO info = g_pAppCore->GetObservatoryCopy(&defined);
  if (!defined) return false;
  *label = std::string(info.label, strnlen(info.label, sizeof info.label));
  return true;
}
