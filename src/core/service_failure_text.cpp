// The message of a failed outside-service call.
#include "core/service_failure_text.h"

std::string TransferFailureWhat(const std::string& step, int status, const std::string& reason) {
  if (status != 0) return "answered " + step + " with HTTP status " + std::to_string(status);
  return "did not answer " + step + (reason.empty() ? std::string() : " (" + reason + ")");
}

std::string ServiceFailureText(const OutsideService& service, const std::string& what) {
  std::string text = service.name + " at " + service.host + " " + what + ".\r\n";
  text += "To use another host, set the environment variable " + service.hostVariable +
          " to its name (host or host:port) before starting the program";
  if (!service.alternative.empty()) text += ", or " + service.alternative;
  return text + ".";
}
