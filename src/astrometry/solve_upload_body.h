// The multipart bodies of the solve service's uploads, built byte for byte with the program's
// fixed boundary: the file part "fileToUpload" named "norvex-file.fits", typed fields
// (application/octet-stream), the plain field submit = "Upload Image" and the closing line. The
// file to upload is read with ReadUploadFile (core/form_field.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

constexpr int kMaxSingleUploadBytes = 2097152;  // one XY list
constexpr int kMaxBatchUploadBytes = 8388608;   // the compressed concatenation file

// The body for the file's bytes and the typed fields in order. Names and values that hold a line
// break or a quote in a name are refused (empty result).
std::string BuildSolveUploadBody(const std::string& fileBytes,
                                 const std::vector<std::pair<std::string, std::string>>& typedFields);
