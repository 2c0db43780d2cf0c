// The connection log of the worker-node server and client: lines posted from any thread to the
// controller, and the log file they are recorded in (per node index under worker_node, with one
// archive once it passes 2 MiB).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Texts longer than this are cut.
constexpr size_t kConnectionLogTextMax = 1023;
// A log file above this size is archived before the next line.
constexpr uintmax_t kConnectionLogRotateBytes = 2097152;

// The most lines on their way through a queued sink. A line posted while as many are still on
// their way is dropped and counted, so that lines posted faster than they are recorded (a flood
// of connections) wait in a bounded queue.
constexpr size_t kConnectionLogMaxQueued = 1000;

// Where posted lines go: the controller installs a sink that carries the buffer (1024 bytes,
// NUL-terminated) to the main thread; without a sink lines are dropped.
using ConnectionLogSink = std::function<void(std::unique_ptr<char[]>)>;
// kDirect: the sink takes each line at once. kQueued: the sink hands lines to another thread,
// where each counts as on its way until ConnectionLogLineArrived.
enum class ConnectionLogDelivery { kDirect, kQueued };
void SetConnectionLogSink(ConnectionLogSink sink, ConnectionLogDelivery delivery = ConnectionLogDelivery::kDirect);

// From any thread: the text, cut to 1023 characters, to the sink.
void PostConnectionLog(const std::string& text);
// Where a line of a queued sink arrives: it is no longer on its way. Returns the lines dropped
// since the last call.
uint64_t ConnectionLogLineArrived();

// The log file's folder: worker_node/node_%05i for a node, worker_node itself for index -1.
std::filesystem::path ConnectionLogFolder(int nodeIndex);
// "[%i/%02i/%02i %02i:%02i:%02i]: " of the current local time.
std::string ConnectionLogTimeStamp();
// Appends line (with its stamp and CR LF already) to log.txt of the node's folder, first moving a
// log.txt above 2 MiB to log_archived.txt (replacing an older archive). False when the file
// cannot be written.
bool AppendConnectionLogFile(int nodeIndex, const std::string& line);
