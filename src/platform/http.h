// Synchronous HTTP(S) transfers over libcurl: TLS verification on, time limits, status and error
// text. Callers block their (worker) thread until the transfer ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpOptions {
  double timeoutSeconds = 120;        // whole transfer; 0: no limit
  double connectTimeoutSeconds = 20;
  double stallSeconds = 0;            // a transfer that moves no byte for this long ends; 0: never
  std::vector<std::string> headers;   // "Name: value"
  std::string userAgent = "Norvex";
  // Redirects are followed (https only to https); false ends the transfer at the first answer.
  bool followRedirects = true;
  // PEM file of the certificate authorities that verify servers; empty: the system's store.
  std::string caFile;
  // Called during the transfer with bytes done and expected (0 when unknown); returning false
  // cancels it.
  std::function<bool(int64_t done, int64_t total)> progress;
  // Called during the transfer, also while it stalls, with the response bytes received so far
  // (whether or not their number was announced); returning false cancels it.
  std::function<bool(int64_t received)> received;
  // HttpGetToFile: a body longer than this, counted after decoding, ends the transfer with an
  // error (and no file); 0: no limit.
  int64_t maxBodyBytes = 0;
};

struct HttpResult {
  long status = 0;       // HTTP status, 0 when no response arrived
  std::string body;      // response body (empty for downloads to a file)
  std::string error;     // empty on success; otherwise what went wrong, for the user
  std::string finalUrl;  // the address that answered, after any redirects
  bool ok() const { return error.empty(); }
};

struct HttpFormField {
  std::string name;
  std::string value;
};

// GET into memory. A status of 400 or more is an error ("HTTP 404" and the like).
HttpResult HttpGet(const std::string& url, const HttpOptions& options = {});
// GET into `path`: written to a temporary name beside it and renamed on success, so a failed
// download leaves neither a partial file nor a damaged previous one.
HttpResult HttpGetToFile(const std::string& url, const std::string& path, const HttpOptions& options = {});
// POST of url-encoded form fields.
HttpResult HttpPostForm(const std::string& url, const std::vector<HttpFormField>& fields,
                        const HttpOptions& options = {});
// POST of a raw body with the given content type.
HttpResult HttpPostBody(const std::string& url, const std::string& body, const std::string& contentType,
                        const HttpOptions& options = {});

// Percent-encodes `text` for a URL query value.
std::string UrlEncode(const std::string& text);

}  // namespace platform
