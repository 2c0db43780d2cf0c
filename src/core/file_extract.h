// gzip and gunzip run as child processes on one file. Each call blocks until the child has ended.
#pragma once

#include <string>

class FileExtract {
 public:
  // Replaces path ("x.gz") by its uncompressed form ("x"). True when gunzip succeeded and the
  // uncompressed file exists; an earlier file of that name is removed first so that it cannot be
  // taken for the result. `error` receives the reason of a failure.
  static bool ExtractFile(const std::string& path, std::string* error = nullptr);
  // Replaces path by its compressed form path + ".gz", under the same rules.
  static bool CompressFile(const std::string& path, std::string* error = nullptr);
};
