// The scrambled form of the kernel source files. Every byte is shifted, modulo 256, by an amount
// taken from its position and from one byte of the key; the key's characters and its terminating
// zero are used in turn. This only keeps the sources from being read casually; the key is no secret.
#pragma once

#include <cstddef>
#include <string>

// The key the build scrambles the installed kernel files with.
constexpr const char* kDefaultKernelScrambleKey = "NorvexKernelSourceObfuscation";

// The key kernel files are read with; the default until set.
std::string KernelScrambleKey();
void SetKernelScrambleKey(const std::string& key);

// Scrambles (scramble = true) or unscrambles `length` bytes in place with the given key. Position i
// of the buffer is position i of the file.
void ScrambleBuffer(unsigned char* bytes, size_t length, bool scramble, const std::string& key);
// The same with KernelScrambleKey().
void ScrambleBuffer(unsigned char* bytes, size_t length, bool scramble);
