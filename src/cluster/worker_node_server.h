// WorkerNodeServer: makes this instance a worker node (command-line mode 2). One server thread
// listens on the node's port, serves every allowed connection with a poll loop and, once the peer
// has proved the cluster key, answers the worker-node actions in the connection's sealed session;
// a restart request starts the program again as the same node and ends this process.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cluster/cluster_key.h"
#include "cluster/node_access.h"
#include "cluster/node_auth.h"
#include "cluster/node_framing.h"
#include "cluster/node_result_buffer.h"
#include "cluster/worker_node_host.h"
#include "cluster/worker_node_upload.h"

// A connection that moves no byte for this long, or spends this long on one header, is closed.
constexpr double kNodeConnectionTimeoutSeconds = 30.0;
// A connection that has not proved the cluster key this long after it was accepted is closed.
constexpr double kNodeProofTimeoutSeconds = 5.0;
// The most connections served at once after their proof; a proof beyond them closes its connection.
constexpr size_t kMaxNodeConnections = 64;
// The most connections waiting for their proof, in places of their own, so that they never take
// a place of a proven one. A connection accepted while all are taken closes the oldest of those
// that have sent nothing yet, else the oldest of all: holding places open takes connections
// faster than a key holder's handshake, not slow ones, and a key holder's client speaks at once.
constexpr size_t kMaxPendingNodeConnections = 64;
// The most connections one round of the loop takes from the listening queue: enough that a flood
// does not leave the queue full (a key holder's connect would then wait for its retry), few
// enough that one round never closes more than a few of the places waiting for a proof.
constexpr size_t kNodeAcceptsPerRound = 8;

class WorkerNodeServer {
 public:
  explicit WorkerNodeServer(WorkerNodeHost* host);
  // Stops the server thread and waits for it.
  ~WorkerNodeServer();
  WorkerNodeServer(const WorkerNodeServer&) = delete;
  WorkerNodeServer& operator=(const WorkerNodeServer&) = delete;

  // The mode-2 parser: with exactly five arguments whose mode is 2, takes node index, port and
  // device index and starts listening; true when it took up the command line.
  bool HandleCmdLine(const std::vector<std::string>& args);
  void Configure(int nodeIndex, int port, int deviceIndex);
  // Starts the server thread; false (logged) when it is still running.
  bool DoListen();
  // Asks the loop to end after its round.
  void Stop();
  // Stop, then waits for the thread.
  void Shutdown();

  int GetNodeIndex() const { return m_nodeIndex.load(); }
  int GetDeviceIndex() const { return m_deviceIndex; }
  // The port the listening socket is bound to (the given one, or the system's pick for 0); 0
  // while not listening.
  int GetBoundPort() const { return m_boundPort.load(); }
  bool IsRunning() const { return m_running.load(); }
  NodeResultBuffer& Results() { return m_results; }

  // The clock of the connections' time-outs, in seconds (a steady clock by default), and the
  // longest wait of one round of the loop; tests put a clock of their own and a short wait here.
  // Set before DoListen, as the free-space probe below.
  void SetClock(std::function<double()> clock, int pollMillis);

  // How uploads learn the free space of the disk (the file system's figure by default).
  void SetFreeSpaceProbe(FreeSpaceProbe probe) { m_freeSpace = std::move(probe); }

  // Seconds of each of the three count-down steps before the port opens (1 by default).
  void SetCountdownStep(double seconds) { m_countdownStep = seconds; }
  // How a restart starts the new instance and ends this one; tests put stand-ins here.
  using Launcher = std::function<int(const std::vector<std::string>&, std::string*)>;
  void SetRestartHooks(Launcher launch, std::function<void(int)> exitProcess);
  // The argument vector of the new instance on a restart.
  std::vector<std::string> RestartArguments() const;

 private:
  struct Connection {
    int socket = -1;
    std::string address;
    double lastActivity = 0;    // when a byte last moved either way
    double headerStarted = -1;  // when the first byte of the header being received came; -1: none
    double acceptedAt = 0;
    bool heard = false;  // a byte came from the peer
    // Until the peer proved the cluster key, only its nonce and then its proof are taken.
    enum class Auth { kAwaitNonce, kAwaitProof, kProven } auth = Auth::kAwaitNonce;
    bool Proven() const { return auth == Auth::kProven; }
    NodeNonce nonce{};        // this node's challenge
    NodeNonce clientNonce{};  // the peer's challenge
    NodeMessageReceiver receiver{NodeProofPayloadLimit};
    NodeSendQueue outgoing;
    // The file of an upload being received; null when it was refused (its bytes are dropped).
    std::unique_ptr<WorkerNodeUpload> upload;
  };

  void ServerThread();
  bool OpenListeningSocket(const NodeAccess& access);
  void RunLoop(const NodeAccess& access);
  enum class Accepted { kOne, kNone, kFailed };
  // Takes one waiting connection: kNone when none is waiting, kFailed when accept failed (the loop
  // goes on listening).
  Accepted AcceptConnection(const NodeAccess& access);
  // Takes a waiting connection and closes it at once, using the spare descriptor, when the
  // process has run out of descriptors; false when it could not.
  bool ShedConnection();
  double Now() const;
  // Closes the connections silent for 30 s or 30 s into a header, and those without a proof 5 s
  // after their accept, as seen at `now`.
  void CloseTimedOut(double now);
  // Makes room for one more connection waiting for its proof, closing one when all are taken.
  void MakePendingRoom();
  bool ReceiveStep(Connection& c);
  // Takes a handshake message of a connection: the peer's nonce (answered by the node's proof),
  // then the peer's proof; false when it is neither in its turn, or wrong.
  bool TakeHandshake(Connection& c);
  bool SendStep(Connection& c);
  void CloseAll();

  // Handles a whole message; false ends the connection (a payload that does not decode).
  bool Dispatch(Connection& c, const NODE_PACKET_HEADER& header, std::span<const uint8_t> payload);
  void OnPing(Connection& c);
  void OnRestart();
  bool OnView(Connection& c, std::span<const uint8_t> payload);
  bool OnDelete(Connection& c, std::span<const uint8_t> payload);
  void OnViewLog(Connection& c);
  bool OnStatus(Connection& c, std::span<const uint8_t> payload);
  // The head of an upload: checks it and opens the file its bytes stream into; false ends the
  // connection (a head that does not decode).
  bool OnUploadHead(Connection& c);
  // The last byte of an upload arrived: the file goes into place and reply 12 is queued.
  void OnUploadEnd(Connection& c);
  bool OnCompute(Connection& c, std::span<const uint8_t> payload);
  void OnDownload(Connection& c);
  void OnClean(Connection& c);

  WorkerNodeHost* m_pHost;  // not owned: the controller's
  NodeResultBuffer m_results;
  std::atomic<int> m_nodeIndex{-1};
  int m_port = -1;
  int m_deviceIndex = -1;
  std::atomic<int> m_boundPort{0};
  std::list<Connection> m_connections;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stop{false};
  int m_listenSocket = -1;
  int m_spareDescriptor = -1;  // kept open to take and close a connection when descriptors run out
  ClusterKey m_key{};
  std::function<double()> m_clock;
  FreeSpaceProbe m_freeSpace = FreeSpaceOf;
  int m_pollMillis = 1000;
  double m_countdownStep = 1.0;
  Launcher m_launch;
  std::function<void(int)> m_exitProcess;
  std::mutex m_threadMutex;
  std::thread m_thread;
};
