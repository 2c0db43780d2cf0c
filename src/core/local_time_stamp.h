// The time stamp that starts a log line: "[YYYY/MM/DD hh:mm:ss]: " of the current local time.
#pragma once

#include <string>

std::string LocalLogTimeStamp();
