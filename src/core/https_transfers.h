// The program's HTTPS transfers: synchronous GET into memory or a file, POST of a form or of a
// multipart body, over the platform's libcurl layer with server certificates always verified.
// Each call blocks its thread until the transfer has ended. Hosts are bare host names (a test or
// mirror setting may add ":port"); the port arguments are ignored, the https default applies.
// Returned buffers are new[] and belong to the caller, who frees them with delete[].
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/form_field.h"
#include "platform/http.h"

// Size of the caller's errText buffers; longer messages are cut to fit.
constexpr int kHttpErrorTextSize = 1024;
// The boundary of the multipart bodies this program builds itself.
constexpr const char* kMultipartBoundary = "---------------------------2613909808392865932447448533";
// The User-Agent of HttpDownloadToFile.
constexpr const char* kDownloadUserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64)";

// "https://" + host + path, with a "/" put between them when path does not begin with one.
std::string BuildHttpsUrl(const char* host, const char* path);
// "https://" + host + "/" + path: the form of the POST operations (a leading "/" gives "//").
std::string BuildHttpsPostUrl(const char* host, const char* path);
// Percent-escapes (%XX of the UTF-8 bytes) what may not stand in a URL: spaces, "%", quotes,
// angle brackets and the like, control characters and non-ASCII bytes; characters with a meaning
// in URLs ("/", ":", "?", "&", "=", ...) stay. Escape query values on their own first
// (EscapeQueryValue); a URL escaped that way must be passed with escaping switched off.
std::string PercentEscapeUrl(std::string_view url);
// A query or form value (or name) escaped on its own: everything but letters, digits and "-._~".
std::string EscapeQueryValue(std::string_view value);
// "name=value&..." with every name and value escaped on its own: a form body or a URL query.
std::string BuildFormBody(const std::vector<std::pair<std::string, std::string>>& fields);

// The transfer settings every operation here starts from: the trusted authorities of
// HttpsTrustFile(), no limit on the whole transfer, but a transfer that connects or moves no byte
// for a minute ends.
platform::HttpOptions HttpsTransferOptions();

// GET url (percent-escaped first when escape is true), with the header "headerField: headerValue"
// when headerField is not empty. Status 200: the body in a new[] buffer (not terminated; non-null
// also when empty) and its length in *outLen. Otherwise null. *outStatus is the HTTP status, 0
// when no complete response arrived. A header with a line break is refused (null, status 0).
char* HttpGetToMemory(const char* url, int* outLen, int* outStatus, const char* headerValue, const char* headerField,
                      bool escape);

// GET BuildHttpsUrl(host, path) (percent-escaped unless noEscape), with "Content-Type: contentType"
// when contentType is not null and the User-Agent kDownloadUserAgent. True when the status was 200
// and the body replaced outFile (written through a temporary file, so a failure leaves it as it
// was). errText receives "no_error", "(1) HTTP response '<status>' returned for '<host>' (response
// should be 200)" or "Could not open response file for writing". *reason, when given, receives the
// transfer's own text of a failure (why no response arrived, or the status), else stays empty.
bool HttpDownloadToFile(const char* host, int port, const char* path, const char* outFile, int* outStatus,
                        char* errText, const char* contentType, bool noEscape, std::string* reason = nullptr);
// HttpDownloadToFile without a content type and with percent-escaping.
bool HttpDownload(const char* host, int port, const char* path, const char* outFile, int* outStatus, char* errText);

// POST the text body as application/x-www-form-urlencoded to BuildHttpsPostUrl(host, path); build
// it with BuildFormBody. Status 200: the response in a new[] buffer (not terminated), its length in
// *outLen; otherwise null. *outStatus as for HttpGetToMemory.
char* HttpPostForm(const char* host, int port, const char* path, const char* body, int* outStatus, int* outLen);

// POST the body FormatContentFromFile builds of the file (at most maxSize bytes) and the fields,
// with the fixed boundary kMultipartBoundary. True when the status was 200 and the response
// replaced responseFile. errText receives FormatContentFromFile's text (nothing is then sent),
// "(3) HTTP response ..." or "Could not open response file for writing". *outStatus and *reason,
// when given, as for HttpDownloadToFile.
bool HttpPostFileMultipart(const char* host, int port, const char* path, const char* filePath, int maxSize,
                           const char* responseFile, FormFieldList& fields, char* errText, int* outStatus = nullptr,
                           std::string* reason = nullptr);
// POST the caller's ready multipart body with "multipart/form-data; boundary=<boundary>". True
// when the status was 200 and the response replaced responseFile. errText receives "no_error",
// "(4) HTTP response ..." or "Could not open response file for writing". A boundary with a line
// break or a quote is refused (status 0 message).
bool HttpPostMultipart(const char* host, int port, const char* path, const char* body, int bodyLen,
                       const char* boundary, const char* responseFile, char* errText);
// As HttpPostMultipart, but one leading "/" of path is dropped first and the response comes back
// in a new[] buffer of its length + 100 bytes, zero-filled behind it (a terminated text); null
// with "(5) HTTP response ..." in errText on failure.
char* HttpPostMultipartToMemory(const char* host, int port, const char* path, const char* body, int bodyLen,
                                const char* boundary, char* errText);
