/*
 * Performs blocking HTTP transfers with libcurl, collecting the answer in a string or in a file.
 * Each public call makes its own handle, sets the sink and any request body, then hands over to
 * Perform, which applies the shared options, runs the transfer and turns failures into error text.
 * Requests carrying caller headers tied to a host have their redirects followed in a loop here;
 * the others leave them to libcurl. That loop needs a callback from the caller to empty the sink
 * before each further answer. Handles are not shared between calls; the one-time library setup is.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/file_ptr.h"
#include "platform/machine.h"

namespace platform {
namespace {

// call_once makes threads that arrive together wait until the single initialisation has finished,
// so no handle is created before it.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
// Frees the whole chain from its head. libcurl keeps only a pointer to the list, so the owner must
// outlive the transfer; that is why callers of Perform hold the SlistPtr.
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

// libcurl's data has no terminating zero, hence the explicit length. Returning a number other than
// the bytes offered would make libcurl abort the transfer.
size_t WriteToString(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

// The file a body is written to, with the bytes written and the most that may be (0: no limit).
struct FileSink {
  FILE* file;
  int64_t written = 0;
  int64_t limit = 0;
  bool tooLong = false;
};

size_t WriteToFile(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<FileSink*>(user);
  const size_t bytes = size * n;
  // The count is of the decoded body: a compressed answer cannot grow past the limit on disk.
  if (sink->limit > 0 && sink->written + static_cast<int64_t>(bytes) > sink->limit) {
    // Returning 0 for a non-empty chunk ends the transfer with a write error; the flag lets
    // HttpGetToFile replace that general message with the real reason. With a limit of 100 and 90
    // written, a chunk of 10 passes and one of 11 is refused whole.
    sink->tooLong = true;
    return 0;
  }
  sink->written += static_cast<int64_t>(bytes);
  return std::fwrite(data, 1, bytes, sink->file);
}

// A nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// "cancelled". `received` is asked first and can cancel without `progress` being set.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
  auto* opts = static_cast<const HttpOptions*>(user);
  if (opts->received && !opts->received(dlnow)) return 1;
  if (!opts->progress) return 0;
  // Until the download size is known, the upload counters are reported: a POST of 2000 bytes shows
  // ulnow of 2000, then switches to the answer's own numbers once dltotal is above 0. Both totals
  // may be 0, so `progress` must accept a total of 0.
  const int64_t total = dltotal > 0 ? dltotal : ultotal;
  const int64_t done = dltotal > 0 ? dlnow : ulnow;
  return opts->progress(done, total) ? 0 : 1;
}

constexpr long kMaxRedirects = 5;

bool IsHttps(const std::string& url) {
  static const std::string scheme = "https://";
  if (url.size() < scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  return true;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Headers that only say how the body is encoded or which forms are welcome; every other header a
// caller sets (a token, a key) is meant for the host it was set for.
bool IsRepresentationHeader(const std::string& header) {
  return StartsWithIgnoringCase(header, "content-type:") || StartsWithIgnoringCase(header, "accept:") ||
         StartsWithIgnoringCase(header, "accept-encoding:");
}

// Scheme, host and port of a URL in lower case; empty when it does not parse.
std::string OriginOf(const std::string& url) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  std::string origin;
  for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
    char* text = nullptr;
    if (curl_url_get(u.get(), part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) != CURLUE_OK) return {};
    origin += text;
    origin += '|';
    curl_free(text);
  }
  for (char& ch : origin) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return origin;
}

void SetHeaders(CURL* c, const std::vector<std::string>& list, bool representationOnly, SlistPtr& headers) {
  headers.reset();
  for (const std::string& h : list) {
    // curl_slist_append returns the head of the list, so ownership is released to it and taken
    // back from its result.
    if (!representationOnly || IsRepresentationHeader(h)) headers.reset(curl_slist_append(headers.release(), h.c_str()));
  }
  // When no header remains, the null pointer clears the list set for the previous hop, whose
  // memory was freed above.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
}

// Sets what every transfer shares and runs it; the caller has set the body and the sink.
// restartSink empties the sink when a redirect followed here makes a new answer come.
HttpResult Perform(CURL* c, const std::string& url, const HttpOptions& options, SlistPtr& headers,
                   const std::function<void()>& restartSink = {}) {
  HttpResult result;
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  // A redirect never leaves https for plain http, where a password or report would go out in clear;
  // a transfer begun over plain http may still move up to https.
  const bool secure = IsHttps(url);
  // libcurl hands a caller's headers to every host a redirect names: with such headers the
  // redirects are followed here, and a hop to another origin goes without them.
  const bool byHand = options.followRedirects && restartSink &&
                      std::any_of(options.headers.begin(), options.headers.end(),
                                  [](const std::string& h) { return !IsRepresentationHeader(h); });
  // With byHand set, libcurl must return the 3xx answer itself so that the loop below can choose
  // the headers for the next hop.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.followRedirects && !byHand ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  // Keeps libcurl from using signals for its timeouts, which would be unsafe in a process with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
  if (options.stallSeconds > 0) {
    // Gives up when the speed stays below 1 byte per second for the whole period. Rounding up
    // keeps 0.4 from becoming 0, which would switch the check off.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::ceil(options.stallSeconds)));
  }
  curl_easy_setopt(c, CURLOPT_USERAGENT, options.userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  SetHeaders(c, options.headers, false, headers);
  if (options.progress || options.received) {
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &options);
  }
  CURLcode rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  const std::string origin = OriginOf(url);
  bool leftOrigin = false;
  for (long hops = 0; byHand && rc == CURLE_OK;) {
    const long status = result.status;
    char* location = nullptr;
    // libcurl has already resolved a relative Location into a full URL here. The text belongs to
    // the handle, so it is copied into `next` before the handle is used again.
    if ((status != 301 && status != 302 && status != 303 && status != 307 && status != 308) ||
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
      break;
    }
    const std::string next = location;
    // Five hops are followed; the sixth redirect raises `hops` to 6 and ends here, leaving
    // finalUrl unset and the status of that last redirect in the result.
    if (++hops > kMaxRedirects) {
      result.error = "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed";
      return result;
    }
    // CURLOPT_REDIR_PROTOCOLS_STR covers only redirects libcurl follows itself, so the same rule
    // is applied here: from an http start both http and https pass, while a scheme such as ftp is
    // refused.
    if (!IsHttps(next) && (secure || !StartsWithIgnoringCase(next, "http://"))) {
      result.error = "redirect to " + next + " refused: a transfer over https is redirected only to https";
      return result;
    }
    // Once the transfer has left the origin the headers were set for, they stay behind.
    leftOrigin = leftOrigin || OriginOf(next) != origin;
    SetHeaders(c, options.headers, leftOrigin, headers);
    // As browsers do: 303 always, and 301 and 302 after a POST, continue with a GET.
    char* method = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_METHOD, &method);
    // Any other redirect, 307 and 308 included, keeps the method, so a POST sends its body again
    // to the next address.
    if (status == 303 || ((status == 301 || status == 302) && method != nullptr && std::string(method) == "POST")) {
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(c, CURLOPT_URL, next.c_str());
    // The redirect's own answer may already have put a body in the sink; without this the final
    // body would be appended to it.
    restartSink();
    errbuf[0] = '\0';
    rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  }
  char* effective = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) result.finalUrl = effective;
  if (rc != CURLE_OK) {
    // The buffer holds the more detailed message but may be empty, hence the fallback. The cases
    // below overwrite this text where a plainer one is known.
    result.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    if (rc == CURLE_ABORTED_BY_CALLBACK) result.error = "cancelled";
    if (rc == CURLE_UNSUPPORTED_PROTOCOL && secure) {
      // libcurl names only the protocol; the user learns which redirect was refused and why.
      long redirects = 0;
      char* refused = nullptr;
      curl_easy_getinfo(c, CURLINFO_REDIRECT_COUNT, &redirects);
      curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &refused);
      if (redirects > 0 && refused) {
        result.error = std::string("redirect to ") + refused + " refused: a transfer over https is redirected only to https";
      }
    }
  } else if (result.status >= 400) {
    // To libcurl an answer such as 404 is a completed transfer, so the status has to be turned
    // into an error here.
    result.error = "HTTP " + std::to_string(result.status);
  }
  return result;
}

// The result is null when libcurl cannot create a handle; callers test for that and return
// NoHandle().
CurlPtr NewHandle() {
  GlobalInit();
  return CurlPtr(curl_easy_init());
}

HttpResult NoHandle() {
  HttpResult r;
  r.error = "cannot start a transfer";
  return r;
}

}  // namespace

HttpResult HttpGet(const std::string& url, const HttpOptions& options) {
  auto c = NewHandle();
  if (!c) return NoHandle();
  std::string body;
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, WriteToString);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &body);
  SlistPtr headers;
  auto result = Perform(c.get(), url, options, headers, [&body] { body.clear(); });
  result.body = std::move(body);
  return result;
}

// The body goes to a temporary file beside `path` and is renamed over it only after a complete
// transfer, so a failed download leaves an existing file at `path` as it was. The process id in
// the name keeps two processes from writing the same temporary file.
HttpResult HttpGetToFile(const std::string& url, const std::string& path, const HttpOptions& options) {
  auto c = NewHandle();
  if (!c) return NoHandle();
  const std::string temp = path + ".part" + std::to_string(ProcessId());
  std::unique_ptr<FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
  if (!file) {
    HttpResult r;
    r.error = "cannot write " + temp;
    return r;
  }
  FileSink sink{file.get(), 0, options.maxBodyBytes, false};
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, WriteToFile);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &sink);
  SlistPtr headers;
  auto result = Perform(c.get(), url, options, headers, [&sink] {
    // Flushing first empties the stream's buffer; otherwise old bytes could still be written after
    // the truncation. Rewinding then makes the new answer start at offset 0 and not behind a gap.
    std::fflush(sink.file);
    if (ftruncate(fileno(sink.file), 0) == 0) std::rewind(sink.file);
    sink.written = 0;
    sink.tooLong = false;
  });
  if (sink.tooLong) result.error = "the response is longer than " + std::to_string(options.maxBodyBytes) + " bytes";
  // Closing writes out what is still buffered, so a full disk may show only now; the result is
  // therefore checked before the rename. release() keeps the deleter from closing the stream a
  // second time.
  const bool closed = std::fclose(file.release()) == 0;
  if (result.ok() && !closed) result.error = "cannot write " + temp;
  std::error_code ec;
  if (result.ok()) {
    std::filesystem::rename(temp, path, ec);
    if (ec) result.error = "cannot rename " + temp + " to " + path + ": " + ec.message();
  }
  if (!result.ok()) std::filesystem::remove(temp, ec);
  return result;
}

HttpResult HttpPostForm(const std::string& url, const std::vector<HttpFormField>& fields,
                        const HttpOptions& options) {
  std::string body;
  for (auto& f : fields) {
    // Each field adds at least "=", so an empty body means the first field. The fields a=1 and
    // b="x y" give "a=1&b=x%20y".
    if (!body.empty()) body += '&';
    body += UrlEncode(f.name) + '=' + UrlEncode(f.value);
  }
  return HttpPostBody(url, body, "application/x-www-form-urlencoded", options);
}

HttpResult HttpPostBody(const std::string& url, const std::string& body, const std::string& contentType,
                        const HttpOptions& options) {
  auto c = NewHandle();
  if (!c) return NoHandle();
  std::string response;
  curl_easy_setopt(c.get(), CURLOPT_POST, 1L);
  // libcurl does not copy these bytes, so `body` must stay alive and unchanged until Perform
  // returns, redirects included. The explicit size lets it contain zero bytes.
  curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, WriteToString);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &response);
  // The progress callback receives a pointer to this copy, which lives until the transfer is over.
  // The added Content-Type is a representation header, so on its own it does not cause redirects
  // to be followed by hand.
  HttpOptions opts = options;
  opts.headers.push_back("Content-Type: " + contentType);
  SlistPtr headers;
  auto result = Perform(c.get(), url, opts, headers, [&response] { response.clear(); });
  result.body = std::move(response);
  return result;
}

// Works on bytes, not characters: a space becomes "%20" and a UTF-8 "é" becomes "%C3%A9". The
// unsigned type keeps both hex indices within 0 to 15 for bytes above 127.
std::string UrlEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : text) {
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

}  // namespace platform
