// The reply and status files of the remote solve service: the upload reply with its two request
// identifiers, the queue status and the done file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct PlateSolveEnv;

// Results of ParseUploadReplyLine besides the failure codes 101 ... 105.
constexpr int kReplyOk = 0;
constexpr int kReplyRefused = 1;
// Request identifiers are 1 to 100 characters.
constexpr size_t kMaxRequestIdLength = 100;

// A request identifier the client accepts: 1 to 100 characters of [A-Za-z0-9_] (they become parts
// of request paths and file names).
bool IsValidRequestId(std::string_view id);
// "... [<id1>-<id2>] ...": kReplyOk with the ids; kReplyRefused for "Not a valid request"; 101 no
// "[", 102 no "-" after it, 103 id1 empty, too long or not a valid id, 104 no "]" after the "-",
// 105 id2 empty, too long or not a valid id.
int ParseUploadReplyLine(std::string_view line, std::string* id1, std::string* id2);

// The first line of the file without its line end, at most maxChars characters; nothing when the
// file cannot be opened or holds no line.
std::optional<std::string> ReadFirstLine(const std::string& path, size_t maxChars, bool* opened = nullptr);

// Reads the upload reply; false with a "LoadResponseFile: ..." status line.
bool LoadResponseFile(const PlateSolveEnv& env, const std::string& path, std::string* id1, std::string* id2);
// The queue value of the file (a decimal integer; text that is no number reads as 0); -1 with a
// status line when the file cannot be read or its first line is empty.
int CheckQueueFile(const PlateSolveEnv& env, const std::string& path);
// 1 solution, 0 "NoSolution" in the first line, -1 file unreadable.
int CheckDoneFile(const PlateSolveEnv& env, const std::string& path);
