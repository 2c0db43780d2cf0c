// The compiler's message of a failed kernel build, kept scrambled like the kernel sources in
// "opencl_build_log.txt" of the application-data folder.
#pragma once

#include <string>

constexpr const char* kOpenCLBuildLogFileName = "opencl_build_log.txt";

// Scrambles the text with the kernel-source key and writes it through a temporary file renamed
// into place; false when the folder or file cannot be written.
bool WriteOpenCLBuildLog(const std::string& text);
