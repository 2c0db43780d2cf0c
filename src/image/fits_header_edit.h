// One edit of the header editor (add, rename, update or delete a keyword) as data: checking what
// the user typed, applying it to one header unit, and rewriting the files of a job. Runs on any
// thread; no window is touched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/fits_header.h"

enum class FITSHeaderAction : int { kAdd = 0, kRename = 1, kUpdate = 2, kDelete = 3 };

// The kinds offered for a typed value, in the order of the editor's check boxes.
enum class FITSHeaderValueKind : int { kRaw = 0, kString = 1, kFloat = 2, kInteger = 3, kBoolean = 4 };

struct FITSHeaderEdit {
  FITSHeaderAction action = FITSHeaderAction::kAdd;
  FITSHeaderValueKind kind = FITSHeaderValueKind::kRaw;
  std::string keyword;         // typed keyword
  std::string value;           // typed value
  std::string comment;         // typed comment (not used for raw values)
  std::string currentKeyword;  // the keyword a rename renames
};

// The error message for typed input, or nothing when it may be applied.
std::optional<std::string> ValidateFITSHeaderEdit(const FITSHeaderEdit& edit);

// Applies the edit to one unit; returns the card that was added or updated (valid until the cards
// change), or null.
FITS_HDR_CARD* ApplyFITSHeaderEdit(CFITSHeader& hdu, const FITSHeaderEdit& edit);

// The comment of a card's rest: the text after the first slash that is not inside a quoted string.
std::string FITSCardComment(const std::string& rest);
// A card's value as the value field shows it for a kind: raw the rest itself, string the value text,
// float "%f", integer "%i", boolean "F" when the value begins with F, else "T".
std::string FITSValueForKind(const std::string& rest, FITSHeaderValueKind kind);

// The units of one file a job changes.
struct FITSHeaderJobFile {
  std::string path;
  std::vector<int> hdus;
};

struct FITSHeaderJobResult {
  std::vector<std::string> failedPaths;  // files that could not be read or rewritten
  bool cardChanged = false;              // an add or update gave the card below
  std::string changedRest;
};

// True when the file may be rewritten: writable for this process and not marked read-only (a file
// without any write permission is left alone even when the process could replace it).
bool IsFITSFileWritable(const std::string& path);

// Applies the edit to the listed units of each file and rewrites every file of which a unit exists.
// A file that cannot be read or rewritten is left as it was and listed; the others still change.
FITSHeaderJobResult RunFITSHeaderEditJob(const std::vector<FITSHeaderJobFile>& files, const FITSHeaderEdit& edit);
// Deletes the marked cards (by position) of one unit of one file and rewrites it.
FITSHeaderJobResult RunFITSCardDeleteJob(const std::string& path, int hdu, const std::vector<bool>& marked);
