// The OpenCL kernel sources: where a kernel type's file lies, reading and unscrambling it, and the
// placeholders filled in before it is compiled.
#pragma once

#include <optional>
#include <string>

// The folder of the kernel files: "share/norvex/000_kernels" beside the folder of the installed
// program when it exists, else the build tree's folder fixed when the program was built. Sources
// are compiled to native code and run in-process, so they are never taken from the working folder
// or the environment.
std::string KernelFolder();
// The installed folder for a program at `executablePath` ("<prefix>/bin/norvex" gives
// "<prefix>/share/norvex/000_kernels"); empty for an empty path.
std::string InstalledKernelFolder(const std::string& executablePath);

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
