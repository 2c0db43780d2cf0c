// Debug lines of the program (start-up steps, window closes, function keys, the toolkit's own
// notes): never on the standard error. They go to the auto-run log at the debug level, as
// "[debug] " and the text, once an unattended run writes one; lines from before that are kept (the
// first kDebugLogPendingLimit) and written when the run's log starts. A session with windows has
// no such log and drops them.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kDebugLogPendingLimit = 200;

void WriteDebugLog(const std::string& text);
// Writes the kept lines to the auto-run log, when it has a writer now.
void FlushDebugLog();
