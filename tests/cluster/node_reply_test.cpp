// The node's replies as the client checks them: whole records pass, wrong lengths, counts that
// disagree with the bytes and text fields without their NUL are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "cluster/node_reply.h"
#include "cluster/node_result_buffer.h"

namespace {

// Puts one record per name after the header. The count comes in separately from the names, so a
// test can build a header that disagrees with the bytes behind it.
std::vector<uint8_t> ListingReplyBytes(int32_t count, int32_t isRoot, const std::string& path,
                                       const std::vector<std::string>& names) {
  NODE_LISTING_HEADER header{};
  header.count = count;
  header.isRoot = isRoot;
  SetNodeText(header.path, path);
  std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&header),
                             reinterpret_cast<const uint8_t*>(&header) + sizeof header);
  for (const std::string& name : names) {
    NODE_FILE_ENTRY entry{};
    SetNodeText(entry.name, name);
    entry.size = 1024.0;
    entry.isFolder = 1;
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&entry),
                 reinterpret_cast<const uint8_t*>(&entry) + sizeof entry);
  }
  return bytes;
}

TEST(NodeReply, ListingIsCheckedAgainstItsCount) {
  const auto good = DecodeNodeListingReply(ListingReplyBytes(2, 0, "ds_1", {"a.fits", "b.fits"}));
  ASSERT_TRUE(good.has_value());
  EXPECT_FALSE(good->isRoot);
  EXPECT_EQ(good->path, "ds_1");
  ASSERT_EQ(good->entries.size(), 2u);
  EXPECT_STREQ(good->entries[1].name, "b.fits");
  EXPECT_EQ(good->entries[1].size, 1024.0);
  // An empty listing is a valid reply: the header alone, with count 0 and an empty path.
  ASSERT_TRUE(DecodeNodeListingReply(ListingReplyBytes(0, 1, "", {})).has_value());

  std::vector<uint8_t> nameNoNul = ListingReplyBytes(1, 1, "", {"a"});
  // Overwrites the 400 bytes right after the header, where the first entry's name lies, so no NUL
  // is left in it.
  std::memset(nameNoNul.data() + sizeof(NODE_LISTING_HEADER), 'x', 400);
  std::vector<uint8_t> pathNoNul = ListingReplyBytes(0, 1, "", {});
  // The path starts at byte 8 of the header, after count and isRoot. Filling 1024 bytes leaves it
  // without a NUL.
  std::memset(pathNoNul.data() + 8, 'x', 1024);
  // An entry is larger than 400 bytes, so 0x7FFFFFFF of them come to a byte total that does not
  // fit in 32 bits; the decoder must refuse that count and not compare a wrapped product. The
  // three-byte reply is shorter than the header itself.
  const std::vector<uint8_t> refused[] = {
      ListingReplyBytes(3, 0, "", {"a", "b"}),  // count above the entries
      ListingReplyBytes(1, 0, "", {"a", "b"}),  // count below the entries
      ListingReplyBytes(-1, 0, "", {}),
      ListingReplyBytes(0x7FFFFFFF, 0, "", {}),
      nameNoNul,
      pathNoNul,
      {1, 2, 3},
  };
  for (const auto& bytes : refused) EXPECT_FALSE(DecodeNodeListingReply(bytes).has_value());
}

TEST(NodeReply, DetectionsFromTheNodesResultBuffer) {
  NodeResultBuffer buffer;
  std::vector<TRACK_DETECTION> detections(3);
  for (int k = 0; k < 3; ++k) {
    detections[k].x = 10 + k;
    detections[k].peak = static_cast<uint16_t>(100 * k);
    detections[k].score = 1.5;
  }
  buffer.Fill(&detections);
  const std::vector<uint8_t> block = buffer.Take();
  const auto decoded = DecodeNodeDetectionsReply(block);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), 3u);
  EXPECT_EQ((*decoded)[2].x, 12);
  EXPECT_EQ((*decoded)[2].peak, 200);
  // No Fill comes before this second Take, so it finds nothing left of the three detections. Its
  // bytes must still decode, as a list of none.
  const auto none = DecodeNodeDetectionsReply(buffer.Take());
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());

  // One byte less leaves the last of the three counted records incomplete.
  std::vector<uint8_t> cut = block;
  cut.pop_back();
  std::vector<uint8_t> negative = block;
  // Byte 3 is the top byte of the little-endian count, so 0x80 there sets the sign bit and turns 3
  // into -2147483645.
  negative[3] = 0x80;
  EXPECT_FALSE(DecodeNodeDetectionsReply(cut).has_value());
  EXPECT_FALSE(DecodeNodeDetectionsReply(negative).has_value());
  // A reply of no bytes lacks even the count, so it is refused and not taken for an empty list.
  EXPECT_FALSE(DecodeNodeDetectionsReply({}).has_value());
}

TEST(NodeReply, FixedRecordsNeedTheirExactSize) {
  NODE_PING_INFO info{};
  info.deviceIndex = 2;
  SetNodeText(info.device, "gpu");
  const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
  const std::vector<uint8_t> ping(bytes, bytes + sizeof info);
  ASSERT_TRUE(DecodeNodePingReply(ping).has_value());
  EXPECT_STREQ(DecodeNodePingReply(ping)->device, "gpu");
  std::vector<uint8_t> versionNoNul = ping;
  // Only the version text loses its NUL; the device text stays as in the reply accepted above, so
  // it cannot be the cause of the refusal.
  std::memset(versionNoNul.data() + offsetof(NODE_PING_INFO, version), 'v', 128);
  EXPECT_FALSE(DecodeNodePingReply(versionNoNul).has_value());
  EXPECT_FALSE(DecodeNodePingReply(std::span(ping).first(515)).has_value());

  // Two little-endian 32-bit values, 3 and then 42.
  const std::vector<uint8_t> state{3, 0, 0, 0, 42, 0, 0, 0};
  ASSERT_TRUE(DecodeNodeStateReply(state).has_value());
  EXPECT_EQ(DecodeNodeStateReply(state)->state, 3);
  EXPECT_EQ(DecodeNodeStateReply(state)->percent, 42);
  EXPECT_FALSE(DecodeNodeStateReply(std::span(state).first(7)).has_value());
  EXPECT_FALSE(DecodeNodeFindReply(std::vector<uint8_t>(9, 0)).has_value());

  EXPECT_EQ(DecodeNodeDeleteReply(std::vector<uint8_t>{1}), true);
  // An empty optional does not compare equal to false, so this line also proves that the byte 2
  // was decoded. The empty reply below is the one that gives no value.
  EXPECT_EQ(DecodeNodeDeleteReply(std::vector<uint8_t>{2}), false);
  EXPECT_FALSE(DecodeNodeDeleteReply({}).has_value());
}

}  // namespace
