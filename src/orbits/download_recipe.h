// Download recipes: the small text files of the data service that list the requests fetching an
// object's published observations, with the rules for placing the object's name into each request
// and the marks around an identifier to pick out of a reply.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One request of a recipe: its line as read, its host and its path with the object filled in.
struct DOWNLOAD_REQUEST {
  std::string line;
  std::string host;
  std::string path;
};

struct DownloadRecipe {
  std::vector<DOWNLOAD_REQUEST> requests;
  std::string prefix;  // marks around the identifier in a reply; both empty: no identifier is sought
  std::string suffix;
};

// Fills every "XXX" of path with the object: each "/" of the object becomes `slash`, each blank
// `space`, and every other character that may not stand in a URL path is percent-encoded. One
// left-to-right pass each; inserted text is not searched again.
std::string FillRecipePath(std::string_view path, std::string_view object, std::string_view slash,
                           std::string_view space);

// Parses one request line ("<SLASH=v>", "<SPACE=v>" and a URL standing last on its line) for the
// object. False when a token or the URL is missing, the path is empty, or the host is not one of
// allowedHosts (compared without regard to case).
bool ParseRecipeRequest(std::string_view line, std::string_view object, const std::vector<std::string>& allowedHosts,
                        DOWNLOAD_REQUEST* request);

// Reads the recipe file for the object, appending its valid requests in file order; a prefix or
// suffix line replaces recipe->prefix or recipe->suffix. False when the file cannot be read.
bool ReadDownloadRecipe(const std::string& path, std::string_view object,
                        const std::vector<std::string>& allowedHosts, DownloadRecipe* recipe);

// The identifier between the first prefix and the suffix after it, both found without regard to
// case: 1 to 60 characters, each a letter, digit, blank or one of "_-~/.()"; an occurrence that
// fails is skipped and the search goes on after its prefix. Empty when no occurrence qualifies.
std::string FindRecipeIdentifier(std::string_view reply, std::string_view prefix, std::string_view suffix);
