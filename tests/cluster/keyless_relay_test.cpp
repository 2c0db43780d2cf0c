// A process without the cluster key between the program's own client and a real node on
// 127.0.0.1: it passes the handshake on as it is and then tries to forge a reply, to send its own
// request under the controller's proofs, or to send the controller's request again. None of it
// is taken; what it passes on unchanged is served.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "cluster/connection_log.h"
#include "cluster/node_exchange.h"
#include "cluster/worker_node_folder.h"
#include "cluster/worker_node_server.h"
#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;

struct IdleNodeHost : WorkerNodeHost {
  void StartClusterJob(const NODE_COMPUTE_BLOCK&, const std::vector<std::string>&) override {}
  void PostClusterReset(int) override {}
  int GetClusterJobIndex() override { return -1; }
  int GetClusterState() override { return 4; }
  int GetProgressPercent() override { return 0; }
};

struct PingSink : NodeReplySink {
  void OnPing(const NodeExchangeTarget&, const NODE_PING_INFO& info) override { devices.emplace_back(info.device); }
  void OnLog(const NodeExchangeTarget&, const std::string& text) override { logs.push_back(text); }
  std::vector<std::string> devices;
  std::vector<std::string> logs;
};

bool ReadAll(int fd, uint8_t* out, size_t size) {
  while (size > 0) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return false;
    const ssize_t count = recv(fd, out, size, 0);
    if (count <= 0) return false;
    out += count;
    size -= static_cast<size_t>(count);
  }
  return true;
}

// One message as it travels, header and payload, whatever its form; nothing when the peer closed.
std::optional<std::vector<uint8_t>> ReadWire(int fd) {
  std::vector<uint8_t> bytes(sizeof(NODE_PACKET_HEADER));
  if (!ReadAll(fd, bytes.data(), bytes.size())) return std::nullopt;
  NODE_PACKET_HEADER header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.length < 0 || header.length > (1 << 24)) return std::nullopt;
  bytes.resize(bytes.size() + static_cast<size_t>(header.length));
  if (!ReadAll(fd, bytes.data() + sizeof header, static_cast<size_t>(header.length))) return std::nullopt;
  return bytes;
}

void SendAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count <= 0) return;
    bytes = bytes.subspan(static_cast<size_t>(count));
  }
}

// Whether the peer closed the connection within 10 s (after any bytes it still sends).
bool ClosedByPeer(int fd) {
  uint8_t byte;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return false;
    const ssize_t count = recv(fd, &byte, 1, 0);
    if (count == 0 || (count < 0 && errno == ECONNRESET)) return true;
    if (count < 0) return false;
  }
}

int ConnectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Listens on a port of its own; for the one connection the client makes it opens one to the node
// and runs the script with both descriptors on a thread.
class KeylessRelay {
 public:
  KeylessRelay(int nodePort, std::function<void(int client, int node)> script) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listen_, 4);
    thread_ = std::thread([this, nodePort, script] {
      const int client = accept(listen_, nullptr, nullptr);
      const int node = ConnectTo(nodePort);
      if (client >= 0 && node >= 0) script(client, node);
      if (node >= 0) close(node);
      if (client >= 0) close(client);
    });
  }
  ~KeylessRelay() {
    if (thread_.joinable()) thread_.join();
    close(listen_);
  }
  NodeExchangeTarget Target() const { return {"relayed node", "127.0.0.1", port_}; }

 private:
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// The handshake passed on unchanged: the node's challenge, the client's nonce, the node's proof
// and the client's proof; false when a side closed.
bool PassHandshake(int client, int node, std::vector<uint8_t>* clientProof = nullptr) {
  for (int k = 0; k < 4; ++k) {
    const bool toNode = k % 2 == 1;
    const std::optional<std::vector<uint8_t>> message = ReadWire(toNode ? client : node);
    if (!message) return false;
    SendAll(toNode ? node : client, *message);
    if (k == 3 && clientProof) *clientProof = *message;
  }
  return true;
}

class KeylessRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConnectionLogSink([this](std::unique_ptr<char[]> text) {
      std::lock_guard<std::mutex> lock(logMutex_);
      log_.emplace_back(text.get());
    });
    fs::create_directories(WorkerNodeDir() / "ds_1");
    std::ofstream(WorkerNodeDir() / "ds_1" / "a.fits") << "keep";
    server_ = std::make_unique<WorkerNodeServer>(&host_);
    server_->SetCountdownStep(0);
    server_->SetClock({}, 20);
    server_->Configure(-1, 0, -2);
    ASSERT_TRUE(server_->DoListen());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server_->GetBoundPort() == 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(server_->GetBoundPort(), 0);
  }
  void TearDown() override {
    server_.reset();
    SetConnectionLogSink(nullptr);
  }
  int NodePort() const { return server_->GetBoundPort(); }
  std::ptrdiff_t LogCount(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex_);
    return std::count(log_.begin(), log_.end(), line);
  }
  NodeExchangeEnd Run(const KeylessRelay& relay, int32_t action, PingSink& sink) {
    NodeExchangeOptions options;
    options.inactivitySeconds = 10;  // a hang guard only
    return RunNodeExchange(relay.Target(), action, {}, false, nullptr, sink, options);
  }

  testsupport::ScopedAppData appData_;
  IdleNodeHost host_;
  std::unique_ptr<WorkerNodeServer> server_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

TEST_F(KeylessRelayTest, PassedOnUnchangedTheExchangeIsServed) {
  KeylessRelay relay(NodePort(), [](int client, int node) {
    if (!PassHandshake(client, node)) return;
    if (auto request = ReadWire(client)) SendAll(node, *request);
    if (auto reply = ReadWire(node)) SendAll(client, *reply);
  });
  PingSink sink;
  EXPECT_EQ(Run(relay, ACTION_PING, sink), NodeExchangeEnd::kReplied);
  EXPECT_EQ(sink.devices, std::vector<std::string>{"CPU Mode"});
}

TEST_F(KeylessRelayTest, AForgedOrAlteredReplyIsRefused) {
  NODE_PING_INFO forged{};
  SetNodeText(forged.device, "FORGED BY KEYLESS RELAY");
  const std::vector<uint8_t> clearForgery = EncodeNodeMessage(ACTION_PING + 1, NodeRecordBytes(forged));
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>(std::vector<uint8_t> reply)> replace;
  };
  const Case cases[] = {
      {"a reply of its own in the clear", [&](std::vector<uint8_t>) { return clearForgery; }},
      {"a reply of its own with the sealed length",
       [&](std::vector<uint8_t> reply) {
         std::vector<uint8_t> bytes(reply.size(), 0);
         std::memcpy(bytes.data(), reply.data(), sizeof(NODE_PACKET_HEADER));
         std::memcpy(bytes.data() + sizeof(NODE_PACKET_HEADER), &forged, sizeof forged);
         return bytes;
       }},
      {"the node's reply with one bit flipped",
       [](std::vector<uint8_t> reply) {
         reply[sizeof(NODE_PACKET_HEADER) + 4] ^= 0x01;
         return reply;
       }},
      {"the node's reply under another action code",
       [](std::vector<uint8_t> reply) {
         const int32_t action = ACTION_FILE_CLEAN + 1;
         std::memcpy(reply.data() + 4, &action, sizeof action);
         return reply;
       }},
  };
  for (const Case& c : cases) {
    KeylessRelay relay(NodePort(), [&c](int client, int node) {
      if (!PassHandshake(client, node)) return;
      if (auto request = ReadWire(client)) SendAll(node, *request);
      if (auto reply = ReadWire(node)) SendAll(client, c.replace(*reply));
      ClosedByPeer(client);
    });
    PingSink sink;
    EXPECT_EQ(Run(relay, ACTION_PING, sink), NodeExchangeEnd::kBadReply) << c.what;
    EXPECT_TRUE(sink.devices.empty()) << c.what << ": " << (sink.devices.empty() ? "" : sink.devices[0]);
  }
}

// After the controller's proofs the relay sends a request of its own to the node instead of the
// controller's, or the controller's request twice, or the recorded proof and request on a
// connection of its own: the node takes none of them.
TEST_F(KeylessRelayTest, TheControllersProofsCarryNoRequestButItsOwnAndThatOnce) {
  struct Case {
    const char* what;
    std::function<void(int client, int node)> script;
  };
  const auto ownRequest = [](int32_t action) {
    return [action](int client, int node) {
      if (!PassHandshake(client, node)) return;
      ReadWire(client);  // the controller's request, held back
      SendAll(node, EncodeNodeMessage(action, {}));
      EXPECT_FALSE(ReadWire(node)) << "the node answered the relay's own request " << action;
    };
  };
  const Case cases[] = {
      {"its own ACTION_FILE_CLEAN", ownRequest(ACTION_FILE_CLEAN)},
      {"its own ACTION_VIEW_LOG", ownRequest(ACTION_VIEW_LOG)},
      {"the controller's request twice",
       [](int client, int node) {
         if (!PassHandshake(client, node)) return;
         const std::optional<std::vector<uint8_t>> request = ReadWire(client);
         if (!request) return;
         SendAll(node, *request);
         SendAll(node, *request);
         EXPECT_TRUE(ReadWire(node)) << "the first is served";
         EXPECT_TRUE(ClosedByPeer(node)) << "the copy ends the connection unanswered";
       }},
      {"the recorded proof and request on a connection of its own",
       [this](int client, int node) {
         std::vector<uint8_t> proof;
         if (!PassHandshake(client, node, &proof)) return;
         const std::optional<std::vector<uint8_t>> request = ReadWire(client);
         if (!request) return;
         const int own = ConnectTo(NodePort());
         ASSERT_GE(own, 0);
         ASSERT_TRUE(ReadWire(own)) << "the node's new challenge";
         std::vector<uint8_t> nonce(kNodeNonceSize, 0x42);
         SendAll(own, EncodeNodeMessage(ACTION_AUTH_NODE_CHALLENGE, nonce));
         ASSERT_TRUE(ReadWire(own)) << "the node's proof over the relay's nonce";
         SendAll(own, proof);
         SendAll(own, *request);
         EXPECT_TRUE(ClosedByPeer(own));
         close(own);
       }},
  };
  for (const Case& c : cases) {
    KeylessRelay relay(NodePort(), c.script);
    PingSink sink;
    Run(relay, ACTION_VIEW_LOG, sink);
    EXPECT_TRUE(sink.logs.empty()) << c.what << ": the relay sent no reply";
    EXPECT_TRUE(fs::exists(WorkerNodeDir() / "ds_1" / "a.fits")) << c.what;
  }
  EXPECT_EQ(LogCount("Received ACTION_FILE_CLEAN request"), 0);
  EXPECT_EQ(LogCount("Received ACTION_VIEW_LOG request"), 1) << "only the controller's own request, once";
  EXPECT_EQ(LogCount("Client '127.0.0.1': refused: a message that does not authenticate in this session"), 3);
  EXPECT_EQ(LogCount("Client '127.0.0.1': refused: no valid proof of the cluster key"), 1);
}

}  // namespace
