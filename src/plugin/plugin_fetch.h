// A transfer from the plug-in service into a file, on a worker: the body is written to the file as
// it arrives (never held whole in memory) and may be at most a given length, counted after any
// decoding, so a compressed answer cannot fill the disk. Its progress and end reach a window as
// MSG_DOWNLOAD_DATA.
#pragma once

#include <cstdint>
#include <string>

class CWnd;

// The end of a transfer, the wParam object of the final MSG_DOWNLOAD_DATA (TakeMessageObject).
struct PluginFetchResult {
  bool ok = false;     // status 200 and the whole body in the file
  bool fileError = false;  // the file could not be written
  std::string error;   // why not, for the status log
  int64_t bytes = 0;   // the body's length
  std::string host;    // the host (and port) that sent the body, after any redirects
};

// The most the online list and a package may be.
constexpr int64_t kMaxPluginListBytes = 4LL << 20;
constexpr int64_t kMaxPluginPackageBytes = 32LL << 20;

// The host (with its port, when given) of an http or https address; empty when it has none.
std::string UrlHost(const std::string& url);

// Starts the GET of url into path (replaced only when the transfer succeeded) and returns at once.
// The receiver gets (wParam 0, lParam the bytes so far) at most once a second, then (wParam a
// PluginFetchResult, lParam 0); each is sent, the worker waiting until it was handled. A body past
// maxBytes ends the transfer as failed and leaves no file.
void StartPluginFetch(CWnd* receiver, const std::string& url, const std::string& path, int64_t maxBytes);
