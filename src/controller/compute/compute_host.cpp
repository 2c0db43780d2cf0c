// The controller's compute host.
#include "controller/compute/compute_host.h"

#include "controller/app_core.h"

// Forwards compute progress to the controller, passing an empty text for a null one.
void AppCoreComputeHost::SetProgressStatus(int index, int count, const char* text) {
  m_core.SetProgressStatus(index, count, text ? text : "");
}
