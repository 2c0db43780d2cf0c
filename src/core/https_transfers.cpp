#include "core/https_transfers.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/service_hosts.h"

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

bool TransferHasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void SetErrText(char* errText, const std::string& text) {
  if (errText) CopyTextBounded(errText, text.c_str(), kHttpErrorTextSize);
}

// "(<number>) HTTP response '<status>' returned for '<host>' (response should be 200)"
std::string StatusMessage(int number, int status, const char* host) {
  return "(" + std::to_string(number) + ") HTTP response '" + std::to_string(status) + "' returned for '" +
         OrEmpty(host) + "' (response should be 200)";
}

// The HTTP status of a finished transfer; 0 when no complete response arrived (no connection, a
// refused certificate, a time-out, or a transfer that broke off).
int ResponseStatus(const platform::HttpResult& r) {
  if (!r.ok() && r.status < 400) return 0;
  return static_cast<int>(r.status);
}

// A new[] copy of bytes followed by `zeros` zero bytes; null when it cannot be described by an int.
char* NewBuffer(const std::string& bytes, size_t zeros, int* outLen) {
  if (bytes.size() + zeros > static_cast<size_t>(INT_MAX)) return nullptr;
  char* out = new char[bytes.size() + zeros]();
  std::memcpy(out, bytes.data(), bytes.size());
  if (outLen) *outLen = static_cast<int>(bytes.size());
  return out;
}

bool WriteResponseFile(const char* path, const std::string& body) {
  if (!path || !*path) return false;
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

// Adds "field: value"; false for a header that a line break would split.
bool AddHeader(platform::HttpOptions& options, std::string_view field, std::string_view value) {
  if (TransferHasLineBreak(field) || TransferHasLineBreak(value)) return false;
  options.headers.push_back(std::string(field) + ": " + std::string(value));
  return true;
}

// Runs a multipart POST of a ready body; the outcome as the POST operations report it.
platform::HttpResult PostReadyMultipart(const char* host, const std::string& path, const char* body, int bodyLen,
                                        const char* boundary) {
  const std::string b = OrEmpty(boundary);
  if (bodyLen < 0 || (!body && bodyLen > 0) || b.empty() || b.find_first_of("\r\n\"") != std::string::npos) {
    platform::HttpResult refused;
    refused.error = "invalid multipart request";
    return refused;
  }
  return platform::HttpPostBody(BuildHttpsPostUrl(host, path.c_str()), std::string(body ? body : "", bodyLen),
                                "multipart/form-data; boundary=" + b, HttpsTransferOptions());
}

}  // namespace

std::string BuildHttpsUrl(const char* host, const char* path) {
  const std::string p = OrEmpty(path);
  return "https://" + std::string(OrEmpty(host)) + (p.starts_with('/') ? "" : "/") + p;
}

std::string BuildHttpsPostUrl(const char* host, const char* path) {
  return "https://" + std::string(OrEmpty(host)) + "/" + OrEmpty(path);
}

std::string PercentEscapeUrl(std::string_view url) {
  static constexpr std::string_view kKept = "-._~:/?#[]@!$&'()*+,;=";
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : url) {
    if (std::isalnum(ch) || kKept.find(static_cast<char>(ch)) != std::string_view::npos) {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

std::string EscapeQueryValue(std::string_view value) { return platform::UrlEncode(std::string(value)); }

std::string BuildFormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += EscapeQueryValue(name) + '=' + EscapeQueryValue(value);
  }
  return body;
}

platform::HttpOptions HttpsTransferOptions() {
  platform::HttpOptions options;
  options.caFile = HttpsTrustFile();
  options.timeoutSeconds = 0;
  options.connectTimeoutSeconds = 60;
  options.stallSeconds = 60;
  return options;
}

char* HttpGetToMemory(const char* url, int* outLen, int* outStatus, const char* headerValue, const char* headerField,
                      bool escape) {
  if (outLen) *outLen = 0;
  if (outStatus) *outStatus = 0;
  if (!url) return nullptr;
  auto options = HttpsTransferOptions();
  if (headerField && *headerField && !AddHeader(options, headerField, OrEmpty(headerValue))) return nullptr;
  const auto r = platform::HttpGet(escape ? PercentEscapeUrl(url) : std::string(url), options);
  const int status = ResponseStatus(r);
  if (outStatus) *outStatus = status;
  return status == 200 ? NewBuffer(r.body, 0, outLen) : nullptr;
}

bool HttpDownloadToFile(const char* host, int /*port*/, const char* path, const char* outFile, int* outStatus,
                        char* errText, const char* contentType, bool noEscape, std::string* reason) {
  SetErrText(errText, "no_error");
  if (outStatus) *outStatus = 0;
  if (reason) reason->clear();
  std::string url = BuildHttpsUrl(host, path);
  if (!noEscape) url = PercentEscapeUrl(url);
  auto options = HttpsTransferOptions();
  options.userAgent = kDownloadUserAgent;
  platform::HttpResult r;
  if (!contentType || AddHeader(options, "Content-Type", contentType)) r = platform::HttpGet(url, options);
  const int status = ResponseStatus(r);
  if (outStatus) *outStatus = status;
  if (status != 200) {
    SetErrText(errText, StatusMessage(1, status, host));
    if (reason) *reason = r.error;
    return false;
  }
  if (!WriteResponseFile(outFile, r.body)) {
    SetErrText(errText, "Could not open response file for writing");
    return false;
  }
  return true;
}

bool HttpDownload(const char* host, int port, const char* path, const char* outFile, int* outStatus, char* errText) {
  return HttpDownloadToFile(host, port, path, outFile, outStatus, errText, nullptr, false);
}

char* HttpPostForm(const char* host, int /*port*/, const char* path, const char* body, int* outStatus, int* outLen) {
  if (outLen) *outLen = 0;
  const auto r = platform::HttpPostBody(BuildHttpsPostUrl(host, path), OrEmpty(body),
                                        "application/x-www-form-urlencoded", HttpsTransferOptions());
  const int status = ResponseStatus(r);
  if (outStatus) *outStatus = status;
  return status == 200 ? NewBuffer(r.body, 0, outLen) : nullptr;
}

bool HttpPostFileMultipart(const char* host, int /*port*/, const char* path, const char* filePath, int maxSize,
                           const char* responseFile, FormFieldList& fields, char* errText, int* outStatus,
                           std::string* reason) {
  if (outStatus) *outStatus = 0;
  if (reason) reason->clear();
  int bodyLen = 0;
  const std::unique_ptr<char[]> body(
      FormatContentFromFile(filePath, maxSize, fields, kMultipartBoundary, &bodyLen, errText));
  if (!body) return false;
  const auto r = PostReadyMultipart(host, OrEmpty(path), body.get(), bodyLen, kMultipartBoundary);
  const int status = ResponseStatus(r);
  if (outStatus) *outStatus = status;
  if (status != 200) {
    SetErrText(errText, StatusMessage(3, status, host));
    if (reason) *reason = r.error;
    return false;
  }
  if (!WriteResponseFile(responseFile, r.body)) {
    SetErrText(errText, "Could not open response file for writing");
    return false;
  }
  return true;
}

bool HttpPostMultipart(const char* host, int /*port*/, const char* path, const char* body, int bodyLen,
                       const char* boundary, const char* responseFile, char* errText) {
  SetErrText(errText, "no_error");
  const auto r = PostReadyMultipart(host, OrEmpty(path), body, bodyLen, boundary);
  const int status = ResponseStatus(r);
  if (status != 200) {
    SetErrText(errText, StatusMessage(4, status, host));
    return false;
  }
  if (!WriteResponseFile(responseFile, r.body)) {
    SetErrText(errText, "Could not open response file for writing");
    return false;
  }
  return true;
}

char* HttpPostMultipartToMemory(const char* host, int /*port*/, const char* path, const char* body, int bodyLen,
                                const char* boundary, char* errText) {
  std::string p = OrEmpty(path);
  if (p.starts_with('/')) p.erase(0, 1);
  const auto r = PostReadyMultipart(host, p, body, bodyLen, boundary);
  const int status = ResponseStatus(r);
  if (status != 200) {
    SetErrText(errText, StatusMessage(5, status, host));
    return nullptr;
  }
  return NewBuffer(r.body, 100, nullptr);
}
