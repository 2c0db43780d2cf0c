// Transfers from the plug-in service into files.
#include "plugin/plugin_fetch.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/https_transfers.h"
#include "core/message_codes.h"
#include "core/wnd.h"
#include "platform/dispatch.h"
#include "platform/http.h"

std::string UrlHost(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::string();
  const size_t start = scheme + 3;
  const size_t end = url.find_first_of("/?#", start);
  std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const size_t at = host.rfind('@');  // user information is no part of the host
  return at == std::string::npos ? host : host.substr(at + 1);
}

void StartPluginFetch(CWnd* receiver, const std::string& url, const std::string& path, int64_t maxBytes) {
  platform::DispatchAsync([handle = WndHandle(receiver), url, path, maxBytes] {
    platform::HttpOptions options = HttpsTransferOptions();
    options.maxBodyBytes = maxBytes;
    std::time_t reported = 0;
    options.received = [&handle, &reported](int64_t received) {
      const std::time_t now = std::time(nullptr);
      if (received > 0 && now > reported) {
        reported = now;
        handle.Deliver(MessageEnvelope::Plain(MSG_DOWNLOAD_DATA, 0, received), MessageDelivery::kSend);
      }
      return true;
    };
    const platform::HttpResult http = platform::HttpGetToFile(PercentEscapeUrl(url), path, options);
    auto result = std::make_unique<PluginFetchResult>();
    result->ok = http.ok() && http.status == 200;
    result->error = http.ok() && !result->ok ? "HTTP " + std::to_string(http.status) : http.error;
    result->fileError = http.error.rfind("cannot write", 0) == 0 || http.error.rfind("cannot rename", 0) == 0;
    std::error_code ec;
    result->host = UrlHost(http.finalUrl.empty() ? url : http.finalUrl);
    if (result->ok) {
      result->bytes = static_cast<int64_t>(std::filesystem::file_size(path, ec));
    } else if (http.ok()) {
      std::filesystem::remove(path, ec);  // another success status than 200 is no package
    }
    handle.Deliver(MessageEnvelope::WithWParam(MSG_DOWNLOAD_DATA, MessagePayload::Object(std::move(result)), 0),
                   MessageDelivery::kSend);
  });
}
