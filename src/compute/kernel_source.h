// The OpenCL kernel sources: where a kernel type's file lies, reading and unscrambling it, and the
// placeholders filled in before it is compiled.
#pragma once

#include <optional>
#include <string>

// The folder of the installed kernel files, fixed when the program is built: sources are compiled
// to native code and run in-process, so they are never taken from the working folder or the
// environment.
std::string KernelFolder();

// path := "<folder>/<name>.metal" (metal) or "<folder>/<name>.maccl", name := the kernel's name;
// false for a type outside 100..148.
bool GetKernelFilePath(int type, std::string& path, std::string& name, bool metal);

// The unscrambled text of the file at path; empty when it cannot be opened or read.
std::optional<std::string> ReadOpenCLKernel(const std::string& path);

// Replaces every occurrence of placeholder in text with value; the search goes on after each
// replacement, so a value that contains the placeholder is left as it is.
void ReplaceAllInSource(std::string& text, const std::string& placeholder, const std::string& value);

// Fills the placeholders of an OpenCL source for layers images and the work-group size
// localWorkSize: the layer count, half of it, the work-group size, and the markers that keep the
// private-memory lines and comment out the work-group-local lines.
void SubstituteOpenCLPlaceholders(std::string& text, int layers, int localWorkSize);
