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

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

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
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&bound), &length);
  PostConnectionLog(FormatText("Listening on port %i...", m_port));
  m_boundPort = ntohs(bound.sin_port);
  return true;
}

void WorkerNodeServer::RunLoop(const NodeAccess& access) {
  std::vector<pollfd> fds;
  for (;;) {
    fds.clear();
    fds.push_back({m_listenSocket, POLLIN, 0});
    for (const Connection& c : m_connections) {
      fds.push_back({c.socket, static_cast<short>(POLLIN | (c.outgoing.Empty() ? 0 : POLLOUT)), 0});
    }
    const int ready = poll(fds.data(), fds.size(), 1000);
    if (ready < 0 && errno != EINTR) {
      PostConnectionLog("poll(...) returned -1");
      return;
    }
    if (m_stop) {
      PostConnectionLog("Stopping server...");
      return;
    }
    if (ready <= 0) continue;
    // The connections accepted in this round are not in fds: they wait for the next one.
    std::vector<short> events;
    for (size_t i = 1; i < fds.size(); ++i) events.push_back(fds[i].revents);
    if ((fds[0].revents & POLLIN) && !AcceptConnection(access)) {
      PostConnectionLog("CheckForNewConnection(...) failed");
      return;
    }
    size_t i = 0;
    for (auto it = m_connections.begin(); it != m_connections.end() && i < events.size(); ++i) {
      bool keep = true;
      if (events[i] & (POLLIN | POLLHUP | POLLERR)) keep = ReceiveStep(*it);
      if (keep && (events[i] & POLLOUT)) keep = SendStep(*it);
      if (keep) {
        ++it;
      } else {
        close(it->socket);
        it = m_connections.erase(it);
      }
    }
  }
}

bool WorkerNodeServer::AcceptConnection(const NodeAccess& access) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  const int socket = accept4(m_listenSocket, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  if (socket < 0) {
    // A connection the peer dropped before it was taken is no fault of the server.
    if (IsWouldBlock(errno) || errno == ECONNABORTED) return true;
    PostConnectionLog("accept(...) returned INVALID_SOCKET");
    return false;
  }
  char address[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
  if (!access.Allows(address)) {
    PostConnectionLog(FormatText("Refused connection from %s: not an allowed controlling host", address));
    close(socket);
    return true;
  }
  if (!SetSocketNonBlocking(socket)) {
    PostConnectionLog("ioctl(...) failed to set non-blocking");
    close(socket);
    return false;
  }
  NodeNonce nonce;
  if (!MakeNodeNonce(nonce)) {
    PostConnectionLog(FormatText("MakeNodeNonce(...) failed; closed the connection from %s", address));
    close(socket);
    return true;
  }
  Connection& c = m_connections.emplace_back();
  c.socket = socket;
  c.address = address;
  c.nonce = nonce;
  c.outgoing.Queue(ACTION_AUTH_CHALLENGE, nonce, false);
  PostConnectionLog(FormatText("Accepted connection from %s", address));
  return true;
}

bool WorkerNodeServer::CheckProof(Connection& c) {
  const NODE_PACKET_HEADER& header = c.receiver.Header();
  if (header.action != ACTION_AUTH_PROOF || !NodeProofMatches(m_key, c.nonce, c.receiver.Payload())) return false;
  c.proven = true;
  c.receiver = NodeMessageReceiver(NodeRequestPayloadLimit);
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
  if (step == NodeMessageReceiver::Step::kMore) return true;
  if (step == NodeMessageReceiver::Step::kBadVersion) {
    PostConnectionLog(FormatText("Incompatible protocol version '%i' received from client '%s'; should be '%i'",
                                 c.receiver.Header().version, c.address.c_str(), kNodeProtocolVersion));
    return false;
  }
  if (!c.proven) {
    if (step == NodeMessageReceiver::Step::kMessage && CheckProof(c)) return true;
    PostConnectionLog(FormatText("Client '%s': refused: no valid proof of the cluster key", c.address.c_str()));
    return false;
  }
  if (step == NodeMessageReceiver::Step::kBadLength) {
    PostConnectionLog(FormatText("Client '%s': refused a payload of %lld bytes for action %i", c.address.c_str(),
                                 static_cast<long long>(c.receiver.Header().length), c.receiver.Header().action));
    return false;
  }
  const bool keep = Dispatch(c, c.receiver.Header(), c.receiver.Payload());
  c.receiver.Reset();
  return keep;
}

bool WorkerNodeServer::SendStep(Connection& c) {
  const std::span<const uint8_t> chunk = c.outgoing.NextChunk();
  if (chunk.empty()) return true;
  const ssize_t count = send(c.socket, chunk.data(), chunk.size(), MSG_NOSIGNAL);
  if (count < 0) {
    if (IsWouldBlock(errno)) return true;
    PostConnectionLog(FormatText("Error sending data to '%s'", c.address.c_str()));
    return false;
  }
  return !c.outgoing.Sent(static_cast<size_t>(count));
}

void WorkerNodeServer::CloseAll() {
  for (const Connection& c : m_connections) close(c.socket);
  m_connections.clear();
  if (m_listenSocket >= 0) close(m_listenSocket);
  m_listenSocket = -1;
}
