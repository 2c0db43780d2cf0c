// The header editor's edits and file jobs.
#include "image/fits_header_edit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

// These limits are enforced in ValidateFITSHeaderEdit alone; ApplyFITSHeaderEdit does not repeat
// the checks, so validation has to come first.
constexpr size_t kMaxKeywordLength = 8;
constexpr size_t kMaxValueLength = 72;
// A quoted string and "= " fill the 72 columns of a card's rest.
constexpr size_t kMaxQuotedLength = CFITSHeader::kRestSize - 2;

bool IsKeywordCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

// Adding one of these inserts a further card every time, where other keywords go through SetValue.
// The empty keyword counts as one of them.
bool IsCommentaryKeyword(const std::string& keyword) {
  return keyword.empty() || keyword == "HISTORY" || keyword == "COMMENT";
}

// Text without a leading number gives 0 and reading stops at the first other character, so "12.7"
// gives 12. Results outside int are clamped: "3000000000" gives 2147483647.
int EditIntValue(const std::string& text) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

FITSValue ValueOfEdit(const FITSHeaderEdit& edit) {
  switch (edit.kind) {
    case FITSHeaderValueKind::kString:
      return FITSValue::String(edit.value);
    case FITSHeaderValueKind::kFloat:
      return FITSValue::Float(std::strtod(edit.value.c_str(), nullptr));
    case FITSHeaderValueKind::kInteger:
      return FITSValue::Integer(EditIntValue(edit.value));
    case FITSHeaderValueKind::kBoolean:
      // Only a capital F in first place means false; an empty value or "f" gives 'T'.
      return FITSValue::Logical(!edit.value.empty() && edit.value[0] == 'F' ? 'F' : 'T');
    case FITSHeaderValueKind::kRaw:
      break;
  }
  return FITSValue::Raw(edit.value);
}

// A raw value is the whole rest of the card, so a separately typed comment is dropped.
std::string EditComment(const FITSHeaderEdit& edit) {
  return edit.kind == FITSHeaderValueKind::kRaw ? std::string() : edit.comment;
}

// Whether a card's string value continues on a CONTINUE card (it ends with '&').
bool ContinuesOnNextCard(const std::string& rest) {
  // With the rest "= 'abc&'" the string opens at 2 and closes at 7, and the '&' at 6 makes the
  // result true. A string that never closes gives false.
  const size_t open = rest.find('\'');
  if (open == std::string::npos) return false;
  for (size_t i = open + 1; i < rest.size(); ++i) {
    if (rest[i] != '\'') continue;
    if (i + 1 < rest.size() && rest[i + 1] == '\'') {
      ++i;  // a doubled quote inside the string
      continue;
    }
    return i > open + 1 && rest[i - 1] == '&';
  }
  return false;
}

// Deletes the CONTINUE cards that carry the rest of the string of the card at index, so that a
// new value or a deletion does not leave the old string's tail behind.
void RemoveContinuations(CFITSHeader& hdu, int index) {
  std::vector<FITS_HDR_CARD>& cards = hdu.GetCards();
  // Callers pass FindCardIndex's result unchecked, so a negative index has to be harmless here.
  if (index < 0 || static_cast<size_t>(index) >= cards.size()) return;
  const size_t at = static_cast<size_t>(index);
  bool more = ContinuesOnNextCard(cards[at].rest);
  // Each erase moves the next card up to at + 1, so the position stays fixed. A CONTINUE card that
  // follows a string not ending in '&' belongs to no chain and is kept.
  while (more && at + 1 < cards.size() && cards[at + 1].keyword == "CONTINUE") {
    // Read before the erase, which destroys the card that tells whether the chain goes on.
    more = ContinuesOnNextCard(cards[at + 1].rest);
    cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(at + 1));
  }
}

// Deletes every card of the keyword with the CONTINUE cards of its string.
void RemoveKeywordWithContinuations(CFITSHeader& hdu, const std::string& keyword) {
  // The search is repeated after each deletion because erasing shifts the later cards.
  for (int i = hdu.FindCardIndex(keyword); i >= 0; i = hdu.FindCardIndex(keyword)) {
    // This must precede the erase, as the card's own text shows whether continuations follow. Only
    // later cards go, so i stays valid.
    RemoveContinuations(hdu, i);
    hdu.GetCards().erase(hdu.GetCards().begin() + i);
  }
}

// Reads the file, applies `change` to it and rewrites it when `change` says so; false when the
// file could not be read or rewritten.
template <class Change>
bool RewriteFITSFile(const std::string& path, Change change) {
  CFITSHeader header;
  if (!header.ReadFile(path, false)) return false;
  // A change that declines the rewrite counts as success, and the file is not touched.
  if (!change(header)) return true;
  return IsFITSFileWritable(path) && header.WriteIntoFile(path);
}

}  // namespace

std::optional<std::string> ValidateFITSHeaderEdit(const FITSHeaderEdit& edit) {
  if (edit.keyword.size() > kMaxKeywordLength) return std::string("Keyword must not exceed 8 characters");
  // Update and delete skip this check, so a card whose keyword has other characters can still be
  // reached. An empty keyword passes.
  if (edit.action == FITSHeaderAction::kAdd || edit.action == FITSHeaderAction::kRename) {
    for (char c : edit.keyword) {
      if (!IsKeywordCharacter(c)) {
        char text[64];
        std::snprintf(text, sizeof text, "Keyword contains invalid character: [%c]", c);
        return std::string(text);
      }
    }
  }
  if (edit.action == FITSHeaderAction::kAdd || edit.action == FITSHeaderAction::kUpdate) {
    if (edit.value.size() > kMaxValueLength) return std::string("Value must not exceed 72 characters");
    // A longer string would lose its closing quote in the card.
    if (edit.kind == FITSHeaderValueKind::kString && CFITSHeader::QuoteString(edit.value).size() > kMaxQuotedLength) {
      return std::string("String value must not exceed 68 characters");
    }
  }
  return std::nullopt;
}

FITS_HDR_CARD* ApplyFITSHeaderEdit(CFITSHeader& hdu, const FITSHeaderEdit& edit) {
  switch (edit.action) {
    case FITSHeaderAction::kAdd:
      if (IsCommentaryKeyword(edit.keyword)) return hdu.InsertCard(edit.keyword, ValueOfEdit(edit), EditComment(edit), -1);
      // The old string has to be examined before SetValue replaces it, since its final '&' is what
      // identifies the continuations. Doing it first also keeps the returned card pointer from
      // being invalidated by an erase.
      RemoveContinuations(hdu, hdu.FindCardIndex(edit.keyword));
      return hdu.SetValue(edit.keyword, ValueOfEdit(edit), EditComment(edit), true, -1);
    case FITSHeaderAction::kUpdate:
      RemoveContinuations(hdu, hdu.FindCardIndex(edit.keyword));
      return hdu.SetValue(edit.keyword, ValueOfEdit(edit), EditComment(edit), false, -1);
    case FITSHeaderAction::kRename:
      // Without a chosen keyword there is nothing to rename (blank keywords are not a choice).
      if (!edit.currentKeyword.empty()) hdu.RenameKey(edit.currentKeyword, edit.keyword);
      return nullptr;
    case FITSHeaderAction::kDelete:
      // This removes all cards of the keyword, not just the first.
      RemoveKeywordWithContinuations(hdu, edit.keyword);
      return nullptr;
  }
  return nullptr;
}

std::string FITSCardComment(const std::string& rest) {
  bool quoted = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    // A doubled quote toggles twice and so leaves the state unchanged. From "= 'a/b' / note" the
    // result is " note", leading blank included.
    if (rest[i] == '\'') quoted = !quoted;
    if (rest[i] == '/' && !quoted) return rest.substr(i + 1);
  }
  return {};
}

std::string FITSValueForKind(const std::string& rest, FITSHeaderValueKind kind) {
  const std::string value = ParseFITSValue(rest);
  char text[64];
  switch (kind) {
    case FITSHeaderValueKind::kString:
      return value;
    case FITSHeaderValueKind::kFloat:
      std::snprintf(text, sizeof text, "%f", std::strtod(value.c_str(), nullptr));
      return text;
    case FITSHeaderValueKind::kInteger:
      // Uses the same conversion as ValueOfEdit, so the integer shown is the one an edit would
      // store.
      std::snprintf(text, sizeof text, "%i", EditIntValue(value));
      return text;
    case FITSHeaderValueKind::kBoolean:
      return !value.empty() && value[0] == 'F' ? "F" : "T";
    case FITSHeaderValueKind::kRaw:
      break;
  }
  return rest;
}

bool IsFITSFileWritable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  // The mode bits are tested separately because access can succeed for a privileged process even
  // on a file of mode 0444.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

FITSHeaderJobResult RunFITSHeaderEditJob(const std::vector<FITSHeaderJobFile>& files, const FITSHeaderEdit& edit) {
  FITSHeaderJobResult result;
  for (const FITSHeaderJobFile& file : files) {
    const bool ok = RewriteFITSFile(file.path, [&](CFITSHeader& header) {
      bool unitSeen = false;
      for (int index : file.hdus) {
        CFITSHeader* hdu = header.GetHDU(index);
        if (!hdu) continue;
        unitSeen = true;
        if (const FITS_HDR_CARD* card = ApplyFITSHeaderEdit(*hdu, edit)) {
          // Set before the file is written, so this does not tell whether the rewrite succeeded.
          // With several units or files, changedRest keeps the last card's text, copied because
          // the card goes away with its header.
          result.cardChanged = true;
          result.changedRest = card->rest;
        }
      }
      // True even when the edit returned no card, as rename and delete do. If none of the listed
      // units exists, the file is neither rewritten nor reported as failed.
      return unitSeen;
    });
    if (!ok) result.failedPaths.push_back(file.path);
  }
  return result;
}

FITSHeaderJobResult RunFITSCardDeleteJob(const std::string& path, int hdu, const std::vector<bool>& marked) {
  FITSHeaderJobResult result;
  const bool ok = RewriteFITSFile(path, [&](CFITSHeader& header) {
    CFITSHeader* unit = header.GetHDU(hdu);
    // A missing unit leaves the file alone and is not listed as a failure.
    if (!unit) return false;
    unit->RemoveMarkedCards(marked);
    return true;
  });
  if (!ok) result.failedPaths.push_back(path);
  return result;
}
