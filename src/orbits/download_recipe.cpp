// Download recipes: reading them, filling their requests and picking identifiers out of replies.
#include "orbits/download_recipe.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "core/https_transfers.h"

namespace {

// Turns a recipe file into requests for one object and picks an identifier out of a reply.
// ReadDownloadRecipe goes through the lines, taking prefix and suffix marks first and offering the
// others to ParseRecipeRequest. That finds the tokens and the URL, compares the host with the
// permitted ones and lets FillRecipePath place the object in the path. FindRecipeIdentifier
// applies the two marks to a reply. Keywords, marks and hosts match without regard to case, but
// "XXX" must be in capitals.
constexpr size_t RecipekRecipeLineMax = 4094;
constexpr size_t RecipekIdentifierMax = 60;

char RecipeLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Position of needle in text from `from`, without regard to case; npos when absent.
size_t RecipeFindNoCase(std::string_view text, std::string_view needle, size_t from = 0) {
  // std::search would find an empty needle at once, so it is reported as absent here. The second
  // test keeps the start iterator inside the text.
  if (needle.empty() || from > text.size()) return std::string_view::npos;
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(),
                              needle.end(), [](char a, char b) { return RecipeLower(a) == RecipeLower(b); });
  return it == text.end() ? std::string_view::npos : static_cast<size_t>(it - text.begin());
}

bool RecipeSameHost(std::string_view a, std::string_view b) {
  // The sizes must be compared first, because this form of std::equal reads as many characters of
  // b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return RecipeLower(x) == RecipeLower(y);
         });
}

// The value of "<KEY=value>": the text between the key and the next ">"; false when absent.
bool RecipeTokenValue(std::string_view line, std::string_view key, std::string* value) {
  // The key includes its "<" and "=", so "<SLASH=%2F>" gives "%2F". An empty value, as in
  // "<SPACE=>", still counts as present.
  const size_t at = RecipeFindNoCase(line, key);
  if (at == std::string_view::npos) return false;
  const size_t start = at + key.size();
  const size_t end = line.find('>', start);
  if (end == std::string_view::npos) return false;
  *value = std::string(line.substr(start, end - start));
  return true;
}

std::string_view RecipeWithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

bool RecipeIsIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' || c == '~' || c == '/' ||
         c == '.' || c == '(' || c == ')';
}

}  // namespace

std::string FillRecipePath(std::string_view path, std::string_view object, std::string_view slash,
                           std::string_view space) {
  std::string filled;
  // The replacements for "/" and blank go in unescaped, so a recipe can supply encoded text
  // itself. With slash "%2F" and space "+", "C/2020 F3" becomes "C%2F2020+F3".
  for (const char c : object) {
    if (c == '/') {
      filled += slash;
    } else if (c == ' ') {
      filled += space;
    } else {
      filled += EscapeQueryValue(std::string_view(&c, 1));
    }
  }
  std::string out;
  size_t pos = 0;
  for (size_t at = path.find("XXX"); at != std::string_view::npos; at = path.find("XXX", pos)) {
    out.append(path.substr(pos, at - pos));
    out += filled;
    pos = at + 3;
  }
  out.append(path.substr(pos));
  return out;
}

bool ParseRecipeRequest(std::string_view line, std::string_view object, const std::vector<std::string>& allowedHosts,
                        DOWNLOAD_REQUEST* request) {
  line = RecipeWithoutLineEnd(line);
  std::string slash;
  std::string space;
  if (!RecipeTokenValue(line, "<SLASH=", &slash) || !RecipeTokenValue(line, "<SPACE=", &space)) return false;
  size_t scheme = RecipeFindNoCase(line, "https://");
  size_t schemeLength = 8;
  if (scheme == std::string_view::npos) {
    scheme = RecipeFindNoCase(line, "http://");
    schemeLength = 7;
  }
  if (scheme == std::string_view::npos) return false;
  const size_t hostStart = scheme + schemeLength;
  const size_t slashAt = line.find('/', hostStart);
  // At least one character must follow the slash. The line end was removed above; otherwise a
  // newline would pass as a path.
  if (slashAt == std::string_view::npos || slashAt + 1 >= line.size()) return false;
  // The host is everything up to the slash, including a port, so "host:8080" does not match an
  // allowed "host".
  const std::string_view host = line.substr(hostStart, slashAt - hostStart);
  // Requests go only to the services the settings name; a recipe cannot send the name elsewhere.
  if (std::none_of(allowedHosts.begin(), allowedHosts.end(),
                   [&](const std::string& allowed) { return !allowed.empty() && RecipeSameHost(host, allowed); })) {
    return false;
  }
  request->line = std::string(line);
  request->host = std::string(host);
  // The path runs to the end of the line, so text after the URL would become part of the request.
  request->path = FillRecipePath(line.substr(slashAt), object, slash, space);
  return true;
}

bool ReadDownloadRecipe(const std::string& path, std::string_view object,
                        const std::vector<std::string>& allowedHosts, DownloadRecipe* recipe) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // The excess of an overlong line is dropped, not read as another line.
    if (line.size() > RecipekRecipeLineMax) line.resize(RecipekRecipeLineMax);
    const std::string_view text = RecipeWithoutLineEnd(line);
    // The keyword may stand anywhere in the line. Its value starts 14 characters later, the
    // keyword's length, and keeps surrounding blanks.
    if (const size_t at = RecipeFindNoCase(text, "prefix_object="); at != std::string_view::npos) {
      recipe->prefix = std::string(text.substr(at + 14));
    } else if (const size_t at2 = RecipeFindNoCase(text, "suffix_object="); at2 != std::string_view::npos) {
      recipe->suffix = std::string(text.substr(at2 + 14));
    } else if (DOWNLOAD_REQUEST request; ParseRecipeRequest(text, object, allowedHosts, &request)) {
      recipe->requests.push_back(std::move(request));
    }
  }
  return true;
}

std::string FindRecipeIdentifier(std::string_view reply, std::string_view prefix, std::string_view suffix) {
  if (prefix.empty() || suffix.empty()) return {};
  for (size_t at = RecipeFindNoCase(reply, prefix); at != std::string_view::npos; at = RecipeFindNoCase(reply, prefix, at + 1)) {
    const size_t start = at + prefix.size();
    const size_t end = RecipeFindNoCase(reply, suffix, start);
    // With no suffix after this start there is none after a later one either, so the search ends.
    if (end == std::string_view::npos) break;
    const std::string_view found = reply.substr(start, end - start);
    if (found.empty() || found.size() > RecipekIdentifierMax) continue;
    // With marks "id=" and ";", the reply "id=<b>;id=K20A;" fails here on "<" and then yields
    // "K20A" from the second occurrence.
    if (!std::all_of(found.begin(), found.end(), RecipeIsIdentifierChar)) continue;
    return std::string(found);
  }
  return {};
}
