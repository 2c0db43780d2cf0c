// The worker-node records against bytes laid out by hand from the protocol's tables, the payload
// decoders with payloads that disagree with themselves, and the framing fed in every cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "cluster/node_framing.h"
#include "cluster/node_protocol.h"
#include "core/little_endian.h"

namespace {

std::vector<uint8_t> NodeTestBytes(size_t size) { return std::vector<uint8_t>(size, 0); }

// Writes the characters without a terminator and relies on the zeroed buffer for the NUL. The text
// has to fit between at and the end of the buffer.
void PutNodeTestText(std::vector<uint8_t>& bytes, size_t at, const std::string& text) {
  std::memcpy(bytes.data() + at, text.data(), text.size());
}

// A compute payload as a controlling instance lays it out: the block at its offsets, then times.
std::vector<uint8_t> HandComputePayload(int32_t nodeCount, int32_t jobIndex, int32_t imageCount,
                                        const std::vector<double>& times) {
  // A fixed block of 392 bytes is followed by 8 bytes for each time, so two times make 408. The
  // image count written below is a separate argument, so a test can make it disagree with the
  // times really present.
  std::vector<uint8_t> bytes = NodeTestBytes(392 + 8 * times.size());
  WriteLE<int32_t>(bytes.data() + 8, 67);      // granularity
  WriteLE<double>(bytes.data() + 32, 1.5);     // minimum image shift
  WriteLE<uint16_t>(bytes.data() + 168, 1234);
  WriteLE<uint16_t>(bytes.data() + 170, 567);
  // The shares are 16-bit values starting at 172, one for each node. The next field starts at 372,
  // which leaves 200 bytes, or room for 100 nodes.
  WriteLE<uint16_t>(bytes.data() + 172, 6000);  // share of node 0
  WriteLE<uint16_t>(bytes.data() + 174, 4000);  // share of node 1
  WriteLE<int32_t>(bytes.data() + 372, 5);
  WriteLE<int32_t>(bytes.data() + 376, imageCount);
  WriteLE<int32_t>(bytes.data() + 380, nodeCount);
  WriteLE<int32_t>(bytes.data() + 384, jobIndex);
  for (size_t i = 0; i < times.size(); ++i) WriteLE<double>(bytes.data() + 392 + 8 * i, times[i]);
  return bytes;
}

TEST(NodeProtocol, ComputeBlockDecodesFromHandLaidBytesAndIsCheckedBeforeUse) {
  const std::vector<double> times = {1732676645.25, 1732676705.5};
  // Job index 1 is the highest one valid for two nodes; the refused cases below try index 2.
  const auto request = DecodeNodeComputeRequest(HandComputePayload(2, 1, 2, times));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->block.config.granularityPct, 67);
  EXPECT_EQ(request->block.config.minImageShift, 1.5);
  EXPECT_EQ(request->block.threshold, 1234);
  EXPECT_EQ(request->block.minThreshold, 567);
  EXPECT_EQ(request->block.shares[0], 6000);
  EXPECT_EQ(request->block.shares[1], 4000);
  EXPECT_EQ(request->block.sensitivity, 5);
  EXPECT_EQ(request->block.nodeCount, 2);
  EXPECT_EQ(request->block.jobIndex, 1);
  // Exact comparison is right here: the doubles travel as their bytes and are not computed anew.
  EXPECT_EQ(request->times, times);

  struct Case {
    const char* what;
    std::vector<uint8_t> payload;
  };
  // This payload and the next two start as a block for one node without times, 392 bytes long, and
  // each is then spoilt in a single place.
  std::vector<uint8_t> nanShift = HandComputePayload(1, 0, 0, {});
  WriteLE<double>(nanShift.data() + 32, std::nan(""));
  std::vector<uint8_t> granularity = HandComputePayload(1, 0, 0, {});
  WriteLE<int32_t>(granularity.data() + 8, 101);
  std::vector<uint8_t> shortBlock = HandComputePayload(1, 0, 0, {});
  shortBlock.pop_back();
  // The bounds these cases show are 1 to 100 nodes, a job index from 0 to below the node count,
  // and an image count equal to the times present. Two times make 408 bytes, whereas a count of 1
  // calls for 400 and a count of 3 for 416.
  const Case refused[] = {
      {"no nodes", HandComputePayload(0, 0, 0, {})},
      {"101 nodes", HandComputePayload(101, 0, 0, {})},
      {"job index at the node count", HandComputePayload(2, 2, 0, {})},
      {"negative job index", HandComputePayload(2, -1, 0, {})},
      {"one time more than counted", HandComputePayload(1, 0, 1, {1.0, 2.0})},
      {"one time fewer than counted", HandComputePayload(1, 0, 3, {1.0, 2.0})},
      {"negative image count", HandComputePayload(1, 0, -1, {})},
      {"image shift not a number", nanShift},
      {"granularity above 100", granularity},
      {"block cut short", shortBlock},
  };
  for (const Case& c : refused) EXPECT_FALSE(DecodeNodeComputeRequest(c.payload)) << c.what;
}

TEST(NodeProtocol, UploadDeleteStatusAndViewPayloadsDecodeOnlyWhenTheyAgreeWithTheirLength) {
  // The header is two text fields of 1024 bytes each, then the size at 2048 and the index at 2052.
  // The 3 bytes of file content start at 2056.
  std::vector<uint8_t> upload = NodeTestBytes(2056 + 3);
  PutNodeTestText(upload, 0, "ds_20241127_030405");
  PutNodeTestText(upload, 1024, "a.fits");
  WriteLE<int32_t>(upload.data() + 2048, 3);
  WriteLE<int32_t>(upload.data() + 2052, 2);
  // The node decodes the header and streams the bytes after it.
  const auto head = [](const std::vector<uint8_t>& payload) {
    // The decoder sees only the header, so the length of the whole payload is passed beside it.
    // The two agree when 2056 plus the size field equals that length, here 2056 + 3 = 2059.
    return DecodeNodeUploadHeader(std::span(payload).first(2056), static_cast<int64_t>(payload.size()));
  };
  const auto decoded = head(upload);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->dataset, "ds_20241127_030405");
  EXPECT_EQ(decoded->file, "a.fits");
  EXPECT_EQ(decoded->index, 2);

  std::vector<uint8_t> uploadLong = upload;
  // The total becomes 2060 while the size field still says 3.
  uploadLong.push_back(0);
  std::vector<uint8_t> uploadNoNul = upload;
  // Fills the whole width of the file name, so there is no NUL before the size field begins.
  // Reading on past the field to find one would take the size for text.
  std::memset(uploadNoNul.data() + 1024, 'a', 1024);
  std::vector<uint8_t> uploadNegative = upload;
  WriteLE<int32_t>(uploadNegative.data() + 2048, -1);
  std::vector<uint8_t> uploadNegativeIndex = upload;
  WriteLE<int32_t>(uploadNegativeIndex.data() + 2052, -1);
  EXPECT_FALSE(head(uploadLong)) << "a byte more than size says";
  EXPECT_FALSE(head(uploadNoNul)) << "file name without its NUL";
  EXPECT_FALSE(head(uploadNegative));
  EXPECT_FALSE(head(uploadNegativeIndex));
  // The total length is right this time and the header itself lacks its last byte, so the two
  // lengths have to be checked separately.
  EXPECT_FALSE(DecodeNodeUploadHeader(std::span(upload).first(2055), static_cast<int64_t>(upload.size())))
      << "a head cut short";

  // A 4-byte folder flag and a name field of 1024 bytes make 1028.
  std::vector<uint8_t> del = NodeTestBytes(1028);
  WriteLE<int32_t>(del.data(), 1);
  PutNodeTestText(del, 4, "ds_1/a.fits");
  const auto deleteRequest = DecodeNodeDeleteRequest(del);
  ASSERT_TRUE(deleteRequest);
  EXPECT_TRUE(deleteRequest->isFolder);
  EXPECT_EQ(deleteRequest->name, "ds_1/a.fits");
  std::vector<uint8_t> delNoNul = del;
  std::memset(delNoNul.data() + 4, 'a', 1024);
  EXPECT_FALSE(DecodeNodeDeleteRequest(delNoNul));
  // The name still ends with a NUL inside the 1027 bytes that remain, so the exact length is what
  // refuses this payload.
  del.pop_back();
  EXPECT_FALSE(DecodeNodeDeleteRequest(del)) << "1027 bytes";

  // The sub-action is at 0, the count at 4 and the times start at 8, so two times make 24 bytes.
  std::vector<uint8_t> status = NodeTestBytes(8 + 16);
  WriteLE<int32_t>(status.data() + 4, 2);
  WriteLE<double>(status.data() + 8, 10.5);
  WriteLE<double>(status.data() + 16, -3.25);
  const auto statusRequest = DecodeNodeStatusRequest(status);
  ASSERT_TRUE(statusRequest);
  EXPECT_EQ(statusRequest->subAction, 0);
  EXPECT_EQ(statusRequest->times, (std::vector<double>{10.5, -3.25}));
  // Three times would need 8 + 24 = 32 bytes, but the payload still has 24.
  WriteLE<int32_t>(status.data() + 4, 3);
  EXPECT_FALSE(DecodeNodeStatusRequest(status)) << "three times counted, two sent";
  std::vector<uint8_t> reset = NodeTestBytes(8);
  WriteLE<int32_t>(reset.data(), 2);
  // With sub-action 2 the second word is not read as a count, so a negative value there must not
  // refuse the request.
  WriteLE<int32_t>(reset.data() + 4, -77);  // unused for this sub-action
  ASSERT_TRUE(DecodeNodeStatusRequest(reset));
  EXPECT_EQ(DecodeNodeStatusRequest(reset)->subAction, 2);
  EXPECT_FALSE(DecodeNodeStatusRequest(std::vector<uint8_t>(3, 0)));

  // The explicit length of 5 keeps the NUL in the string; built from the literal alone it would
  // stop at 4 characters.
  const std::string folder("ds_1\0", 5);
  EXPECT_EQ(DecodeNodeViewFolder({reinterpret_cast<const uint8_t*>(folder.data()), folder.size()}), "ds_1");
  // The NUL does follow in memory, but outside the 4 bytes passed in, so the decoder has to look
  // for it within the payload only.
  EXPECT_FALSE(DecodeNodeViewFolder({reinterpret_cast<const uint8_t*>(folder.data()), 4})) << "no NUL";
}

TEST(NodeProtocol, RecordsSitAtTheirTableOffsets) {
  NODE_PING_INFO ping{};
  ping.deviceIndex = -4;
  SetNodeText(ping.device, "CPU Mode");
  // The text is longer than its field on purpose. The field is 128 bytes wide, from 388 to the end
  // of the record at 516, so 127 characters and the NUL fit.
  SetNodeText(ping.diskUsage, std::string(200, 'x'));
  const auto* bytes = reinterpret_cast<const uint8_t*>(&ping);
  EXPECT_EQ(ReadLE<int32_t>(bytes), -4);
  // Building the string stops at the first NUL, so this also checks that the text is terminated.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 4)), "CPU Mode");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 388)), std::string(127, 'x')) << "cut inside its width";

  const std::vector<uint8_t> message = EncodeNodeMessage(ACTION_PING + 1, NodeRecordBytes(ping));
  ASSERT_EQ(message.size(), 16u + 516u);
  // All fields are little-endian. The first four bytes are 0x0002B3B2, the version 177074 used in
  // the framing tests below; then come the reply code 1 and the 64-bit length 0x0204, which is
  // 516.
  const uint8_t head[] = {0xB2, 0xB3, 0x02, 0x00, 1, 0, 0, 0, 0x04, 0x02, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(message.data(), head, sizeof head), 0);
}

TEST(NodeProtocol, DiskUsageTextChangesUnitAtItsBounds) {
  // The unit is chosen from the byte count before rounding. 1048575 is still below the bound for
  // MB, so it stays in KB, and 1023.999 rounds to 1024.0.
  const std::pair<double, const char*> cases[] = {
      {0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {5.5 * 1048576, "5.5 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatNodeDiskUsage(bytes), text) << bytes;
}

// Feeds messages to a receiver that streams nothing, in pieces of the given size; returns the
// messages as (action, payload) and the first step that ended the connection, else kMore.
std::vector<std::pair<int32_t, std::vector<uint8_t>>> FeedInPieces(const std::vector<uint8_t>& bytes, size_t piece,
                                                                   NodeMessageReceiver::Step* last) {
  NodeMessageReceiver receiver;
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> out;
  *last = NodeMessageReceiver::Step::kMore;
  // There is no step in the loop header because the position moves by the bytes really copied,
  // which is the smallest of the window, the piece and what is left.
  for (size_t at = 0; at < bytes.size();) {
    // Fetched anew on each round, because its place and size depend on how much of the current
    // message has already arrived.
    const std::span<uint8_t> window = receiver.Window();
    const size_t n = std::min({window.size(), piece, bytes.size() - at});
    std::memcpy(window.data(), bytes.data() + at, n);
    at += n;
    const NodeMessageReceiver::Step step = receiver.Received(n);
    if (step == NodeMessageReceiver::Step::kMore) continue;
    // Any step other than kMore or kMessage ends the connection, so the rest of the bytes is not
    // fed in.
    if (step != NodeMessageReceiver::Step::kMessage) {
      *last = step;
      break;
    }
    // The payload is copied out before Reset prepares the receiver for the next message.
    out.emplace_back(receiver.Header().action,
                     std::vector<uint8_t>(receiver.Payload().begin(), receiver.Payload().end()));
    receiver.Reset();
  }
  return out;
}

TEST(NodeFraming, MessagesComeOutWholeAndInOrderHoweverTheBytesAreCut) {
  std::vector<uint8_t> view = {'d', 's', '_', '1', 0};
  // With 9000 bytes of content this message is longer than one receive of 4096, so it spans
  // several windows even with the largest piece.
  std::vector<uint8_t> upload = NodeTestBytes(2056 + 9000);
  WriteLE<int32_t>(upload.data() + 2048, 9000);
  for (size_t i = 2056; i < upload.size(); ++i) upload[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> stream = EncodeNodeMessage(ACTION_VIEW, view);
  for (uint8_t b : EncodeNodeMessage(ACTION_PING, {})) stream.push_back(b);
  for (uint8_t b : EncodeNodeMessage(ACTION_UPLOAD, upload)) stream.push_back(b);
  // Pieces of 1 cut through each field, 7 does not divide the 16-byte header, 16 is exactly a
  // header, and 4096 is the largest receive. The full stream size leaves the cutting to the window
  // alone.
  for (size_t piece : {size_t{1}, size_t{7}, size_t{16}, size_t{4096}, stream.size()}) {
    NodeMessageReceiver::Step last;
    const auto messages = FeedInPieces(stream, piece, &last);
    // kMore is the helper's starting value and is replaced only by a step that ends the
    // connection, so it means that the stream was taken to its end.
    EXPECT_EQ(last, NodeMessageReceiver::Step::kMore) << piece;
    ASSERT_EQ(messages.size(), 3u) << piece;
    EXPECT_EQ(messages[0], std::make_pair(ACTION_VIEW, view));
    EXPECT_EQ(messages[1].first, ACTION_PING);
    EXPECT_TRUE(messages[1].second.empty());
    EXPECT_EQ(messages[2], std::make_pair(ACTION_UPLOAD, upload));
  }
  // No receive asks for more than 4096 bytes.
  NodeMessageReceiver receiver;
  std::vector<uint8_t> header = EncodeNodeMessage(ACTION_UPLOAD, upload);
  // Only the header is kept. It announces 11056 bytes, so the window that follows would be larger
  // than 4096 if it were sized by the payload alone.
  header.resize(16);
  std::span<uint8_t> window = receiver.Window();
  std::memcpy(window.data(), header.data(), 16);
  ASSERT_EQ(receiver.Received(16), NodeMessageReceiver::Step::kMore);
  EXPECT_EQ(receiver.Window().size(), 4096u);
}

TEST(NodeFraming, AStreamedUploadComesAsItsHeadThenPiecesOfAtMost4096Bytes) {
  // The size field at 2048 is left at zero here although 9000 bytes follow. The receiver counts by
  // the length in the packet header and does not look into the upload record.
  std::vector<uint8_t> upload = NodeTestBytes(2056 + 9000);
  for (size_t i = 2056; i < upload.size(); ++i) upload[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> shortUpload = NodeTestBytes(100);
  std::vector<uint8_t> stream = EncodeNodeMessage(ACTION_UPLOAD, upload);
  // An upload of an empty file: the payload is the head and nothing else, so nothing is left to
  // stream when the head arrives.
  for (uint8_t b : EncodeNodeMessage(ACTION_UPLOAD, std::span(upload).first(2056))) stream.push_back(b);
  // 100 bytes cannot hold the 2056-byte head, so this upload is not streamed and comes out as an
  // ordinary message. Refusing it is left to the payload decoder.
  for (uint8_t b : EncodeNodeMessage(ACTION_UPLOAD, shortUpload)) stream.push_back(b);
  for (uint8_t b : EncodeNodeMessage(ACTION_PING, {})) stream.push_back(b);
  for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, size_t{5000}, stream.size()}) {
    // The first function gives the payload limit for an action, the second how many bytes of it
    // form the head before streaming starts. The receivers in the other framing tests are built
    // without them and return an upload whole.
    NodeMessageReceiver receiver(NodeRequestPayloadLimit, NodeRequestStreamHead);
    std::vector<std::string> seen;  // "head <size>", "chunk <size>", "end", "message <action> <size>"
    std::vector<uint8_t> body;
    size_t largestHeld = 0;
    for (size_t at = 0; at < stream.size();) {
      const std::span<uint8_t> window = receiver.Window();
      ASSERT_LE(window.size(), 4096u);
      const size_t n = std::min({window.size(), piece, stream.size() - at});
      std::memcpy(window.data(), stream.data() + at, n);
      at += n;
      const NodeMessageReceiver::Step step = receiver.Received(n);
      // Measured after each receive, not just at complete messages, so content piling up in the
      // receiver between chunks would show.
      largestHeld = std::max(largestHeld, receiver.Payload().size());
      if (step == NodeMessageReceiver::Step::kStreamHead) {
        ASSERT_TRUE(std::equal(receiver.Payload().begin(), receiver.Payload().end(), upload.begin()));
        seen.push_back("head " + std::to_string(receiver.StreamLeft()));
      } else if (step == NodeMessageReceiver::Step::kStreamChunk) {
        // Each chunk is copied at once, since the next receive may reuse the space behind it.
        body.insert(body.end(), receiver.Chunk().begin(), receiver.Chunk().end());
      } else if (step == NodeMessageReceiver::Step::kMessage) {
        seen.push_back("message " + std::to_string(receiver.Header().action) + " " +
                       std::to_string(receiver.Payload().size()));
        receiver.Reset();
        // Skips the StreamLeft check below, which has a meaning only while an upload is being
        // streamed.
        continue;
      } else {
        ASSERT_EQ(step, NodeMessageReceiver::Step::kMore);
        continue;
      }
      // The end of a stream has no step of its own; it is reached when nothing is left. That may
      // be right at the head, as for the empty file, or after the last chunk, and both need the
      // Reset before the next message.
      if (receiver.StreamLeft() == 0) {
        seen.push_back("end");
        receiver.Reset();
      }
    }
    // Chunks are not listed because their number depends on the piece size, while this sequence
    // has to be the same for all sizes.
    EXPECT_EQ(seen, (std::vector<std::string>{"head 9000", "end", "head 0", "end", "message 11 100", "message 0 0"}))
        << piece;
    // With both ends given for each range, the comparison also fails when the lengths differ.
    EXPECT_TRUE(std::equal(body.begin(), body.end(), upload.begin() + 2056, upload.end())) << piece;
    EXPECT_EQ(body.size(), 9000u);
    EXPECT_EQ(largestHeld, 2056u) << "only the head is held";
  }
}

TEST(NodeFraming, AForeignVersionOrALengthOutsideTheActionsLimitEndsTheConnection) {
  struct Case {
    int32_t version;
    int32_t action;
    int64_t length;
    NodeMessageReceiver::Step step;
  };
  // Computed in 64 bits, as 2147483647 + 2056 would overflow a 32-bit integer.
  const int64_t uploadMax = 2056 + int64_t{std::numeric_limits<int32_t>::max()};
  // kMore means that the header was accepted and its payload is awaited. Where a limit is tried at
  // its edge the pair shows it exactly, as with 1028 and 1029 for a delete. An unknown action
  // passes with an empty payload, and is then complete at once, but not with 8 bytes.
  const Case cases[] = {
      {177075, ACTION_PING, 0, NodeMessageReceiver::Step::kBadVersion},
      {0, ACTION_PING, 0, NodeMessageReceiver::Step::kBadVersion},
      {177074, ACTION_VIEW, -1, NodeMessageReceiver::Step::kBadLength},
      {177074, ACTION_UPLOAD, std::numeric_limits<int64_t>::min(), NodeMessageReceiver::Step::kBadLength},
      {177074, ACTION_UPLOAD, uploadMax + 1, NodeMessageReceiver::Step::kBadLength},
      {177074, ACTION_UPLOAD, uploadMax, NodeMessageReceiver::Step::kMore},
      {177074, ACTION_FILE_DELETE, 1029, NodeMessageReceiver::Step::kBadLength},
      {177074, ACTION_FILE_DELETE, 1028, NodeMessageReceiver::Step::kMore},
      {177074, ACTION_VIEW, 1025, NodeMessageReceiver::Step::kBadLength},
      {177074, ACTION_COMPUTE, 392 + 8 * 65536 + 1, NodeMessageReceiver::Step::kBadLength},
      {177074, ACTION_PING, 1, NodeMessageReceiver::Step::kBadLength},
      {177074, 99, 8, NodeMessageReceiver::Step::kBadLength},
      {177074, 99, 0, NodeMessageReceiver::Step::kMessage},
  };
  for (const Case& c : cases) {
    const NODE_PACKET_HEADER header{c.version, c.action, c.length};
    NodeMessageReceiver receiver;
    // A new receiver has to offer room for at least the whole 16-byte header, which is delivered
    // here in a single piece.
    std::memcpy(receiver.Window().data(), &header, sizeof header);
    EXPECT_EQ(receiver.Received(sizeof header), c.step) << c.version << " " << c.action << " " << c.length;
  }
}

TEST(NodeFraming, TheSendQueueHandsOutAtMost4096BytesAndClosesAfterAFlaggedMessage) {
  NodeSendQueue queue;
  const std::vector<uint8_t> big(5000, 3);
  queue.Queue(ACTION_VIEW_LOG + 1, big, false);
  // The flag asks for the connection to be closed after this message, which is a bare header as it
  // has no payload.
  queue.Queue(ACTION_FILE_CLEAN + 1, {}, true);
  std::vector<uint8_t> sent;
  bool closed = false;
  while (!queue.Empty()) {
    const std::span<const uint8_t> chunk = queue.NextChunk();
    ASSERT_LE(chunk.size(), 4096u);
    // At most 1000 bytes of each chunk count as sent, so the next chunk has to continue right
    // behind them and not where the previous chunk ended.
    const size_t part = std::min<size_t>(chunk.size(), 1000);  // a short send
    sent.insert(sent.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(part));
    // Overwritten on each round, so the value checked after the loop is the one from the send that
    // emptied the queue.
    closed = queue.Sent(part);
  }
  EXPECT_TRUE(closed);
  // Two headers of 16 bytes and one payload of 5000 make 5032, so the short sends neither lost nor
  // repeated a byte.
  ASSERT_EQ(sent.size(), 16u + 5000u + 16u);
  EXPECT_EQ(ReadLE<int64_t>(sent.data() + 8), 5000);
  // The second header starts at 16 + 5000 = 5016 and its action is 4 bytes in: 17 for the request
  // plus one for the reply.
  EXPECT_EQ(ReadLE<int32_t>(sent.data() + 5016 + 4), 18);
}

TEST(NodeProtocol, EachActionTakesOnlyItsForms) {
  struct Case {
    int32_t action;
    bool headerOnly;
    bool withPayload;
  };
  // Actions 3 and 9 take both forms, 5, 11 and 13 only the one with a payload. Code 1 is the reply
  // to a ping and not a request, so it is refused in either form, and so is 19.
  const Case cases[] = {
      {0, true, false}, {2, true, false}, {3, true, true}, {5, false, true}, {7, true, false}, {9, true, true},
      {11, false, true}, {13, false, true}, {15, true, false}, {17, true, false}, {1, false, false}, {19, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeAcceptsRequestForm(c.action, false), c.headerOnly) << c.action;
    EXPECT_EQ(NodeAcceptsRequestForm(c.action, true), c.withPayload) << c.action;
  }
}

}  // namespace
