// The sealed form of worker-node messages: the lengths of segmented payloads and their inverse,
// the bytes of one sealed message against an independent AES-256-GCM, and segments that do not
// authenticate.
#include <gtest/gtest.h>

#include <cstring>

#include "cluster/node_framing.h"
#include "cluster/node_session_cipher.h"
#include "cluster/node_reply.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

TEST(NodeSessionCipher, SealedLengthsAndTheirInverse) {
  struct Case {
    uint64_t plain;
    size_t head;
    uint64_t sealed;
  };
  const Case cases[] = {
      {0, 0, 16},           {1, 0, 17},           {4095, 0, 4111},      {4096, 0, 4112},
      {4097, 0, 4129},      {8192, 0, 8224},      {0, 2056, 16},        {2055, 2056, 2071},
      {2056, 2056, 2072},   {2057, 2056, 2089},   {2056 + 4096, 2056, 6184},
      {2056 + 4097, 2056, 6201},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeSealedLength(c.plain, c.head), c.sealed) << c.plain << " head " << c.head;
    EXPECT_EQ(NodePlainLength(c.sealed, c.head), std::optional<uint64_t>(c.plain)) << c.sealed << " head " << c.head;
  }
  // Lengths no sealed message has: too short for a tag, or a last segment of no bytes.
  for (uint64_t sealed : {0, 15, 4112 + 16, 4112 + 5}) EXPECT_FALSE(NodePlainLength(sealed, 0)) << sealed;
  EXPECT_FALSE(NodePlainLength(2072 + 16, 2056));
}

// The node's ping reply as sealed by a session, opened by Python's AES-GCM with the same key.
TEST(NodeSessionCipher, ASealedMessageOpensWithAnIndependentAesGcm) {
  ClusterKey key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
  NodeSessionCipher cipher(key);
  std::vector<uint8_t> payload(5000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i % 251);
  SealNodeMessage(cipher, ACTION_PING, {}, 0);  // the first segment of the direction: nonce 0
  const std::vector<uint8_t> sealed = SealNodeMessage(cipher, ACTION_PING + 1, payload, 0);
  ASSERT_EQ(sealed.size(), 16 + 5000 + 2 * 16u);
  std::string hex;
  char pair[3];
  for (uint8_t b : sealed) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  std::string keyHex;
  for (uint8_t b : key) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    keyHex += pair;
  }
  const auto r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "cluster" / "open_sealed.py", {keyHex, "1", hex});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  std::string plainHex;
  for (uint8_t b : payload) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    plainHex += pair;
  }
  EXPECT_EQ(r.out, "1 4096 904 " + plainHex + "\n");
}

TEST(NodeSessionCipher, ASegmentOutOfPlaceOrAlteredDoesNotOpen) {
  ClusterKey key{};
  key[0] = 9;
  NodeSessionCipher sealer(key);
  const std::vector<uint8_t> first = SealNodeMessage(sealer, ACTION_VIEW_LOG + 1, std::vector<uint8_t>(10, 1), 0);
  const std::vector<uint8_t> second = SealNodeMessage(sealer, ACTION_VIEW_LOG + 1, std::vector<uint8_t>(10, 1), 0);
  EXPECT_NE(first, second) << "each segment has its own nonce";
  const auto opens = [&key](std::initializer_list<std::vector<uint8_t>> messages) {
    NodeMessageReceiver receiver(NodeReplyPayloadLimit);
    receiver.OpenWith(NodeSessionCipher(key));
    bool ok = true;
    for (const std::vector<uint8_t>& bytes : messages) {
      size_t at = 0;
      NodeMessageReceiver::Step step = NodeMessageReceiver::Step::kMore;
      while (step == NodeMessageReceiver::Step::kMore && at < bytes.size()) {
        const std::span<uint8_t> window = receiver.Window();
        const size_t n = std::min(window.size(), bytes.size() - at);
        std::memcpy(window.data(), bytes.data() + at, n);
        at += n;
        step = receiver.Received(n);
      }
      ok = ok && step == NodeMessageReceiver::Step::kMessage;
      receiver.Reset();
    }
    return ok;
  };
  EXPECT_TRUE(opens({first, second}));
  EXPECT_FALSE(opens({second})) << "out of order";
  EXPECT_FALSE(opens({first, first})) << "repeated";
  std::vector<uint8_t> altered = first;
  altered[4] ^= 1;  // the action code, covered as associated data
  EXPECT_FALSE(opens({altered}));
}

}  // namespace
