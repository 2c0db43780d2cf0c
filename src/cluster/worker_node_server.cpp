// The worker-node server: its thread, the listening socket and the poll loop with the framing
// of each connection.
#include "cluster/worker_node_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cluster/connection_log.h"
#include "core/command_line_args.h"
#include "core/format_text.h"
#include "platform/child_process.h"
#include "platform/machine.h"
#include "platform/main_thread.h"

namespace {

bool SetSocketNonBlocking(int socket) {
  const int flags = fcntl(socket, F_GETFL, 0);
  return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool IsWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

double SteadySecondsForServer() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WorkerNodeServer::WorkerNodeServer(WorkerNodeHost* host)
    : m_pHost(host),
      m_launch([](const std::vector<std::string>& args, std::string* error) {
        return platform::ChildProcess::StartDetached(args, error);
      }),
      // The exit waits behind what the node has already posted to the main thread, so the log
      // line of the restart request reaches the file before the process goes.
      m_exitProcess([](int status) { platform::RunOnMain([status] { std::_Exit(status); }); }) {}

WorkerNodeServer::~WorkerNodeServer() { Shutdown(); }

bool WorkerNodeServer::HandleCmdLine(const std::vector<std::string>& args) {
  if (args.size() != 5 || CmdLineArgInt(args, 1) != 2) return false;
  Configure(CmdLineArgInt(args, 2), CmdLineArgInt(args, 3), CmdLineArgInt(args, 4));
  DoListen();
  return true;
}

void WorkerNodeServer::Configure(int nodeIndex, int port, int deviceIndex) {
  m_nodeIndex = nodeIndex;
  m_port = port;
  m_deviceIndex = deviceIndex;
}

void WorkerNodeServer::SetClock(std::function<double()> clock, int pollMillis) {
  m_clock = std::move(clock);
  m_pollMillis = pollMillis;
}

void WorkerNodeServer::SetRestartHooks(Launcher launch, std::function<void(int)> exitProcess) {
  m_launch = std::move(launch);
  m_exitProcess = std::move(exitProcess);
}

bool WorkerNodeServer::DoListen() {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (m_running) {
    PostConnectionLog("DoListen: Server thread is still running; will not start another thread");
    return false;
  }
  if (m_thread.joinable()) m_thread.join();
  PostConnectionLog("DoListen: Starting server thread...");
  m_running = true;
  m_thread = std::thread([this] { ServerThread(); });
  return true;
}

void WorkerNodeServer::Stop() {
  PostConnectionLog("Resetting...");
  m_stop = true;
}

void WorkerNodeServer::Shutdown() {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (!m_thread.joinable()) return;
  m_stop = true;
  m_thread.join();
}

std::vector<std::string> WorkerNodeServer::RestartArguments() const {
  return {platform::ExecutablePath(), "2", std::to_string(m_nodeIndex.load()), std::to_string(m_port),
          std::to_string(m_deviceIndex)};
}

void WorkerNodeServer::ServerThread() {
  const NodeAccess access = ReadNodeAccess();
  std::string keyError;
  // Without its key the node could check no peer: it does not listen.
  const bool haveKey = LoadOrCreateClusterKey(m_key, &keyError);
  PostConnectionLog(haveKey ? "LoadOrCreateClusterKey: Cluster key in '" + ClusterKeyPath() + "'"
                            : "LoadOrCreateClusterKey(...) failed: " + keyError);
  for (int i = 0; i < 3 && !m_stop; ++i) {
    PostConnectionLog(FormatText("...%i", i));
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_countdownStep);
    while (!m_stop && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (haveKey && !m_stop && OpenListeningSocket(access)) RunLoop(access);
  CloseAll();
  m_boundPort = 0;
  m_stop = false;
  m_running = false;
  PostConnectionLog("Reset OK");
}

bool WorkerNodeServer::OpenListeningSocket(const NodeAccess& access) {
  addrinfo hints{};
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* result = nullptr;
  const std::string port = std::to_string(m_port);
  if (getaddrinfo(access.listenAddress.c_str(), port.c_str(), &hints, &result) != 0 || !result) {
    PostConnectionLog("getaddrinfo(...) failed");
    return false;
  }
  const auto fail = [&](const char* text) {
    PostConnectionLog(text);
    if (m_listenSocket >= 0) close(m_listenSocket);
    m_listenSocket = -1;
    freeaddrinfo(result);
    return false;
  };
  // Close-on-exec: a relaunched node must not inherit the port it is about to bind.
  m_listenSocket = socket(result->ai_family, result->ai_socktype | SOCK_CLOEXEC, result->ai_protocol);
  if (m_listenSocket < 0) return fail("socket(...) failed to create listening socket");
  if (!SetSocketNonBlocking(m_listenSocket)) return fail("ioctl(...) failed to set listening socket as non-blocking");
  const int one = 1;
  if (setsockopt(m_listenSocket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) {
    return fail("setsockopt(...) failed to set SO_REUSEADDR parameter");
  }
  if (bind(m_listenSocket, result->ai_addr, result->ai_addrlen) != 0) return fail("bind(...) failed to bind listening socket");
  if (listen(m_listenSocket, 128) != 0) return fail("listen(...) failed to activate listening socket");
  freeaddrinfo(result);
  m_spareDescriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&bound), &length);
  PostConnectionLog(FormatText("Listening on port %i...", m_port));
  m_boundPort = ntohs(bound.sin_port);
  return true;
}

void WorkerNodeServer::RunLoop(const NodeAccess& access) {
  std::vector<pollfd> fds;
  bool acceptPaused = false;
  for (;;) {
    fds.clear();
    // After a failed accept the listening socket sits out one round, so that a lasting failure is
    // not retried at full speed; the node goes on listening either way.
    fds.push_back({acceptPaused ? -1 : m_listenSocket, POLLIN, 0});
    acceptPaused = false;
    for (const Connection& c : m_connections) {
      fds.push_back({c.socket, static_cast<short>(POLLIN | (c.outgoing.Empty() ? 0 : POLLOUT)), 0});
    }
    const int ready = poll(fds.data(), fds.size(), m_pollMillis);
    // Silence is measured up to this look at the sockets, so the time a handler of this round takes
    // counts against no peer.
    const double polledAt = Now();
    if (ready < 0 && errno != EINTR) {
      PostConnectionLog("poll(...) returned -1");
      return;
    }
    if (m_stop) {
      PostConnectionLog("Stopping server...");
      return;
    }
    if (ready > 0) {
      // The connections that end in this round free their places before new ones are taken.
      size_t i = 1;
      for (auto it = m_connections.begin(); it != m_connections.end() && i < fds.size(); ++i) {
        bool keep = true;
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) keep = ReceiveStep(*it);
        // A reply queued just now goes out in this round (a full socket buffer says so at once).
        if (keep && ((fds[i].revents & POLLOUT) || !it->outgoing.Empty())) keep = SendStep(*it);
        if (keep) {
          ++it;
        } else {
          close(it->socket);
          it = m_connections.erase(it);
        }
      }
      if (fds[0].revents & POLLIN) {
        for (size_t k = 0; k < kNodeAcceptsPerRound; ++k) {
          const Accepted accepted = AcceptConnection(access);
          if (accepted == Accepted::kFailed) acceptPaused = true;
          if (accepted != Accepted::kOne) break;
        }
      }
    }
    CloseTimedOut(polledAt);
  }
}

double WorkerNodeServer::Now() const { return m_clock ? m_clock() : SteadySecondsForServer(); }

WorkerNodeServer::Accepted WorkerNodeServer::AcceptConnection(const NodeAccess& access) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  const int socket =
      accept4(m_listenSocket, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (socket < 0) {
    if (IsWouldBlock(errno)) return Accepted::kNone;
    // A connection the peer dropped before it was taken is no fault of the server.
    if (errno == ECONNABORTED) return Accepted::kOne;
    const int error = errno;
    PostConnectionLog(std::string("accept(...) returned INVALID_SOCKET: ") + std::strerror(error));
    // Out of descriptors, the waiting connection would keep the listening socket readable for ever.
    return (error == EMFILE || error == ENFILE) && ShedConnection() ? Accepted::kOne : Accepted::kFailed;
  }
  char address[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
  if (!access.Allows(address)) {
    PostConnectionLog(FormatText("Refused connection from %s: not an allowed controlling host", address));
    close(socket);
    return Accepted::kOne;
  }
  MakePendingRoom();
  NodeNonce nonce;
  if (!MakeNodeNonce(nonce)) {
    PostConnectionLog(FormatText("MakeNodeNonce(...) failed; closed the connection from %s", address));
    close(socket);
    return Accepted::kOne;
  }
  Connection& c = m_connections.emplace_back();
  c.socket = socket;
  c.address = address;
  c.nonce = nonce;
  c.lastActivity = Now();
  c.acceptedAt = c.lastActivity;
  c.outgoing.Queue(ACTION_AUTH_CHALLENGE, nonce, false);
  PostConnectionLog(FormatText("Accepted connection from %s", address));
  // The challenge leaves at once, and what the peer sent with its connect is read at once: a key
  // holder's connection has then spoken before the next one is taken.
  if (!SendStep(c) || !ReceiveStep(c) || (!c.outgoing.Empty() && !SendStep(c))) {
    close(c.socket);
    m_connections.pop_back();
  }
  return Accepted::kOne;
}

void WorkerNodeServer::MakePendingRoom() {
  size_t pending = 0;
  auto oldest = m_connections.end();
  auto oldestSilent = m_connections.end();
  for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
    if (it->Proven()) continue;
    ++pending;
    if (oldest == m_connections.end()) oldest = it;
    if (oldestSilent == m_connections.end() && !it->heard) oldestSilent = it;
  }
  if (pending < kMaxPendingNodeConnections) return;
  // A peer that spoke has come further than one that holds a place in silence.
  if (oldestSilent != m_connections.end()) oldest = oldestSilent;
  PostConnectionLog(FormatText("Client '%s': closed: the oldest of %zu connections without a proof of the cluster key",
                               oldest->address.c_str(), kMaxPendingNodeConnections));
  close(oldest->socket);
  m_connections.erase(oldest);
}

bool WorkerNodeServer::ShedConnection() {
  if (m_spareDescriptor < 0) return false;
  close(m_spareDescriptor);
  const int socket = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
  if (socket >= 0) {
    PostConnectionLog("Refused a connection: no file descriptor left");
    close(socket);
  }
  m_spareDescriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
  return socket >= 0;
}

void WorkerNodeServer::CloseTimedOut(double now) {
  for (auto it = m_connections.begin(); it != m_connections.end();) {
    const char* why = nullptr;
    if (!it->Proven() && now - it->acceptedAt >= kNodeProofTimeoutSeconds) {
      why = "no proof of the cluster key within 5 s";
    } else if (now - it->lastActivity >= kNodeConnectionTimeoutSeconds) {
      why = "nothing received or sent for 30 s";
    } else if (it->headerStarted >= 0 && now - it->headerStarted >= kNodeConnectionTimeoutSeconds) {
      why = "a header took longer than 30 s";
    }
    if (!why) {
      ++it;
      continue;
    }
    PostConnectionLog(FormatText("Client '%s': closed: %s", it->address.c_str(), why));
    close(it->socket);
    it = m_connections.erase(it);
  }
}

bool WorkerNodeServer::TakeHandshake(Connection& c) {
  const NODE_PACKET_HEADER& header = c.receiver.Header();
  const std::span<const uint8_t> payload = c.receiver.Payload();
  if (c.auth == Connection::Auth::kAwaitNonce) {
    NodeProof proof;
    if (header.action != ACTION_AUTH_NODE_CHALLENGE || payload.size() != kNodeNonceSize) return false;
    std::copy(payload.begin(), payload.end(), c.clientNonce.begin());
    if (!ComputeNodeProof(m_key, NodeProofRole::kNode, c.nonce, c.clientNonce, proof)) return false;
    c.outgoing.Queue(ACTION_AUTH_NODE_PROOF, proof, false);
    c.auth = Connection::Auth::kAwaitProof;
    return true;
  }
  NodeSessionKeys keys;
  if (header.action != ACTION_AUTH_PROOF ||
      !NodeProofMatches(m_key, NodeProofRole::kController, c.nonce, c.clientNonce, payload) ||
      !DeriveNodeSessionKeys(m_key, c.nonce, c.clientNonce, keys)) {
    return false;
  }
  // Every later message of the connection is sealed with the session's keys.
  c.auth = Connection::Auth::kProven;
  c.receiver = NodeMessageReceiver(NodeRequestPayloadLimit, NodeRequestStreamHead);
  c.receiver.OpenWith(NodeSessionCipher(keys.toNode));
  c.outgoing.SealWith(NodeSessionCipher(keys.toController));
  return true;
}

bool WorkerNodeServer::ReceiveStep(Connection& c) {
  const std::span<uint8_t> window = c.receiver.Window();
  const ssize_t count = recv(c.socket, window.data(), window.size(), 0);
  if (count == 0) {
    PostConnectionLog(FormatText("Client '%s': disconnected", c.address.c_str()));
    return false;
  }
  if (count < 0) {
    if (IsWouldBlock(errno)) return true;
    PostConnectionLog(FormatText("Client '%s': connection reset", c.address.c_str()));
    return false;
  }
  const NodeMessageReceiver::Step step = c.receiver.Received(static_cast<size_t>(count));
  const double now = Now();
  c.lastActivity = now;
  c.heard = true;
  if (c.receiver.PartialHeaderBytes() == 0) {
    c.headerStarted = -1;
  } else if (c.headerStarted < 0) {
    c.headerStarted = now;
  }
  if (step == NodeMessageReceiver::Step::kMore) return true;
  if (step == NodeMessageReceiver::Step::kBadVersion) {
    PostConnectionLog(FormatText("Incompatible protocol version '%i' received from client '%s'; should be '%i'",
                                 c.receiver.Header().version, c.address.c_str(), kNodeProtocolVersion));
    return false;
  }
  if (!c.Proven()) {
    if (step != NodeMessageReceiver::Step::kMessage || !TakeHandshake(c)) {
      PostConnectionLog(FormatText("Client '%s': refused: no valid proof of the cluster key", c.address.c_str()));
      return false;
    }
    c.receiver.Reset();
    if (!c.Proven()) return true;
    const auto proven = std::count_if(m_connections.begin(), m_connections.end(),
                                      [](const Connection& other) { return other.Proven(); });
    if (static_cast<size_t>(proven) > kMaxNodeConnections) {
      PostConnectionLog(FormatText("Refused connection from %s: already serving %zu connections", c.address.c_str(),
                                   kMaxNodeConnections));
      return false;
    }
    return true;
  }
  if (step == NodeMessageReceiver::Step::kBadSeal) {
    PostConnectionLog(FormatText("Client '%s': refused: a message that does not authenticate in this session",
                                 c.address.c_str()));
    return false;
  }
  if (step == NodeMessageReceiver::Step::kBadLength) {
    PostConnectionLog(FormatText("Client '%s': refused a payload of %lld bytes for action %i", c.address.c_str(),
                                 static_cast<long long>(c.receiver.Header().length), c.receiver.Header().action));
    return false;
  }
  if (step == NodeMessageReceiver::Step::kStreamHead && !OnUploadHead(c)) return false;
  if (step == NodeMessageReceiver::Step::kStreamChunk && c.upload) c.upload->Write(c.receiver.Chunk());
  if (step != NodeMessageReceiver::Step::kMessage) {
    if (c.receiver.StreamLeft() == 0) {
      OnUploadEnd(c);
      c.receiver.Reset();
    }
    return true;
  }
  const bool keep = Dispatch(c, c.receiver.Header(), c.receiver.Payload());
  c.receiver.Reset();
  return keep;
}

bool WorkerNodeServer::SendStep(Connection& c) {
  const std::span<const uint8_t> chunk = c.outgoing.NextChunk();
  if (chunk.empty()) return true;
  // The time is taken before the bytes leave: the peer may act on them at once.
  const double sentAt = Now();
  const ssize_t count = send(c.socket, chunk.data(), chunk.size(), MSG_NOSIGNAL);
  if (count < 0) {
    if (IsWouldBlock(errno)) return true;
    PostConnectionLog(FormatText("Error sending data to '%s'", c.address.c_str()));
    return false;
  }
  if (count > 0) c.lastActivity = sentAt;
  return !c.outgoing.Sent(static_cast<size_t>(count));
}

void WorkerNodeServer::CloseAll() {
  for (const Connection& c : m_connections) close(c.socket);
  m_connections.clear();
  if (m_listenSocket >= 0) close(m_listenSocket);
  m_listenSocket = -1;
  if (m_spareDescriptor >= 0) close(m_spareDescriptor);
  m_spareDescriptor = -1;
}
