// Shared by the window tests of published observations: the stand-in orbit program's answer to a
// fit, three observations of that object, and a loopback HTTPS host that serves both download
// recipes and the published observations of a few objects.
#pragma once

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orbits/existing_observations.h"
#include "orbits/findorb_exchange.h"
#include "orbits/findorb_records.h"
#include "support/https_test_server.h"
#include "support/scoped_env.h"

namespace windowtest {

template <class T>
std::string RecordBytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The program's answer block of a fit of "K16S99K" over three observations.
inline std::string FitBlock() {
  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof(orbit.name), "K16S99K");
  orbit.a = 2.1;
  orbit.e = 0.3;
  FINDORB_ORBIT_STATS stats{};
  stats.obs_count = 3;
  stats.used_count = 3;
  std::string block = RecordBytes(uint32_t{0x1FFFF}) + RecordBytes(uint32_t{400}) + RecordBytes(orbit) +
                      RecordBytes(stats);
  for (int k = 0; k < 3; ++k) {
    FINDORB_ONLINE_RESIDUAL row{};
    row.jd = 2459938.9 + 0.01 * k;
    std::snprintf(row.obs_code, sizeof(row.obs_code), "G96");
    row.used = 1;
    block += RecordBytes(row);
  }
  return block;
}

inline constexpr const char* kThreeLines =
    "     K16S99K 1C2022 12 25.38496508 32 36.283+17 10 35.94         21.98GV     G96\r\n"
    "     K16S99K 1C2022 12 25.39527308 32 35.635+17 10 37.27         21.72GV     G96\r\n"
    "     K16S99K 1C2022 12 25.40040208 32 35.473+17 10 37.38         21.31GV     G96\r\n";

inline QWidget* VisibleTopLevel(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == title) return w;
  }
  return nullptr;
}

// The data-service and MPC hosts in one loopback HTTPS server: the regular recipe asks
// "/db/obs?o=<name>", the confirmation-page recipe "/neocp/obs?o=<name>" (blanks as %20); the
// replies are the texts given by path, anything else is 404.
using PublishedReplies = std::map<std::string, std::string>;

class PublishedObservationsHost {
 public:
  explicit PublishedObservationsHost(PublishedReplies replies)
      : replies_(std::move(replies)),
        server_([this](const testsupport::HttpRequest& request) { return Answer(request.target); }),
        dataService_(kFindOrbHostVariable, server_.Host()),
        mpcWeb_(kMpcWebHostVariable, server_.Host()) {}

  // The paths asked for other than the recipes, in order.
  std::vector<std::string> ObservationRequests() const {
    std::vector<std::string> paths;
    for (const auto& request : server_.Requests()) {
      if (request.target.rfind("/mpc/", 0) != 0) paths.push_back(request.target);
    }
    return paths;
  }

 private:
  testsupport::HttpReply Answer(const std::string& target) const {
    const std::string host = server_.Host();
    if (target == "/mpc/recipe_download_obs_regular2.txt") {
      return testsupport::TextReply(200, "<SLASH=_><SPACE=%20> https://" + host + "/db/obs?o=XXX\n");
    }
    if (target == "/mpc/recipe_download_obs_neocp.txt") {
      return testsupport::TextReply(200, "<SLASH=_><SPACE=%20> https://" + host + "/neocp/obs?o=XXX\n");
    }
    const auto reply = replies_.find(target);
    return reply != replies_.end() ? testsupport::TextReply(200, reply->second)
                                   : testsupport::TextReply(404, "not here");
  }

  const PublishedReplies replies_;
  testsupport::HttpsTestServer server_;
  testsupport::ScopedEnv dataService_;
  testsupport::ScopedEnv mpcWeb_;
};

}  // namespace windowtest
