// Splitting path texts into folder, file name and extension. A separator is "/" or "\".
#pragma once

#include <string>
#include <string_view>

// The text before the last separator; empty when there is none. A result ending in ":" (a drive
// name) gets a "\" appended.
std::string GetPathDirectory(std::string_view path);
// The text after the last separator; the whole path when there is none.
std::string GetPathFilename(std::string_view path);
// The text after the last "." anywhere in the path; empty when there is none.
std::string GetPathExtension(std::string_view path);
// The text after the last "."; empty when there is none or when the "." is the last character.
std::string GetLastExtension(std::string_view text);
// The text before the last "."; the whole text when there is none.
std::string StripLastExtension(std::string_view text);
// True when GetPathExtension is "fits", "fit" or "fts" in any case.
bool IsFitsExtension(std::string_view path);
// Cuts the last "." and what follows from the file-name part of `path`; the folder part stays.
void RemovePathExtension(std::string& path);
// `name` cut at the first "_" that is followed by exactly one character and then another "_" or
// the end (M31_R_001 gives M31, set_1 gives set); unchanged when there is no such "_".
std::string CutSingleCharSuffix(std::string_view name);
