/*
 * Checks a codec over a list of bytes. Its writers append fields to the end of the list and its
 * readers take fields off the front, so the tests compare both the bytes and what is left over.
 * Text fields, decimal digits, little-endian integers and hex digests are covered. The fixture
 * gives each test its own log, which takes a line when a text or integer reader finds too little
 * data; the digit reader and negative sizes throw instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "host/log.h"
#include "util/DataTransform.h"

namespace {

// The characters are copied one for one with no closing zero, so the list is exactly as long as
// the text.
ByteList Bytes(std::string_view s) { return ByteList(s.begin(), s.end()); }

class DataTransformTest : public ::testing::Test {
 protected:
  // The log must be declared before the codec: members are built in order of declaration, and the
  // codec's initialiser uses the log.
  host::Log log;
  DataTransform codec{log};
};

TEST_F(DataTransformTest, AddStringWritesCodePage950FieldsOfExactSize) {
  struct Case {
    // The size counts bytes, not characters. "遊戲" takes four bytes in code page 950, so a field of
    // 6 gets two zeros after it and a field of 3 loses the last byte.
    int32_t size;
    std::string text;
    ByteList expected;
  };
  const Case cases[] = {
      {4, "遊戲", {0xB9, 0x43, 0xC0, 0xB8}},
      {6, "遊戲", {0xB9, 0x43, 0xC0, 0xB8, 0, 0}},
      {3, "遊戲", {0xB9, 0x43, 0xC0}},     // the cut splits the second character
      {2, "€", {0xA3, 0xE1}},              // the Windows table; IBM's has no euro here
      {3, "A―B", {'A', '?', 'B'}},         // not in the code page
      {0, "abc", {}},
      {2, "", {0, 0}},
  };
  for (const Case& c : cases) {
    // The 0x7F already in the list shows that a field is appended and that earlier bytes are left
    // alone.
    ByteList list{0x7F};
    codec.Add_String(list, c.size, c.text);
    ByteList expected{0x7F};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(list, expected) << c.text << " in " << c.size;
  }
  // The length is that of the code page 950 text: two bytes for each Chinese character and one for
  // the letter make 5, where UTF-8 would need 7.
  EXPECT_EQ(codec.Get_StringLength("遊戲A"), 5);
  EXPECT_EQ(codec.Get_StringLength(""), 0);
}

TEST_F(DataTransformTest, GetStringReadsUpToTheFirstZeroAndConsumesTheWholeField) {
  struct Case {
    ByteList bytes;
    int32_t size;
    bool utf8;
    std::string expected;
    // What remains after the whole field is taken, not just the text before its zero. The first
    // row holds seven bytes and reads a field of six, so one is left.
    size_t left;
  };
  const Case cases[] = {
      {{0xB9, 0x43, 0xC0, 0xB8, 0, 0, 0x41}, 6, false, "遊戲", 1},
      {{0xB9, 0x43, 0xC0, 0xB8}, 4, false, "遊戲", 0},
      {{0xA3, 0xE1}, 2, false, "€", 0},
      {{0, 'A', 'B', 'C'}, 3, false, "", 1},
      {{'A', 0, 'B'}, 3, false, "A", 0},
      {{0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87, 0, 0}, 8, true, "中文", 0},
      {{0, 0xE4}, 2, true, "", 0},
      {{'a', 0xFF, 'b'}, 3, true, "a\uFFFDb", 0},  // ill-formed UTF-8 never leaks through
      {{'x'}, 0, false, "", 1},
  };
  for (const Case& c : cases) {
    ByteList list = c.bytes;
    // The readers remove bytes from the list they are given, so each row works on a copy.
    const std::string got = c.utf8 ? codec.Get_StringUTF8(list, c.size) : codec.Get_String(list, c.size);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(list.size(), c.left) << c.expected;
  }
  // Two fields back to back: the first holds four bytes of text and two zeros. If its padding
  // stayed behind, the second read would start on a zero and give an empty text.
  ByteList round;
  codec.Add_String(round, 6, "遊戲");
  codec.Add_String(round, 4, "ZeDi");
  EXPECT_EQ(codec.Get_String(round, 6), "遊戲");
  EXPECT_EQ(codec.Get_String(round, 4), "ZeDi");
  EXPECT_TRUE(round.empty());
  // Empty fields, a size of zero and ill-formed UTF-8 are not short data, so none of the reads
  // above may log.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataTransformTest, AsciiNumbersAreZeroFilledOnTheLeftAndNeverCut) {
  // The size is a least width: 42 in 5 gains three zeros, while 12345 in 2 keeps all its digits.
  // Zeros go in front of the sign as well, so -5 in 4 becomes "00-5".
  const struct {
    int32_t size, num;
    std::string expected;
  } cases[] = {
      {5, 42, "00042"}, {2, 12345, "12345"}, {4, -5, "00-5"}, {0, 7, "7"},
      {11, INT32_MIN, "-2147483648"}, {3, 0, "000"},
  };
  for (const auto& c : cases) {
    ByteList list;
    codec.Add_AssciiNumber(list, c.size, c.num);
    EXPECT_EQ(list, Bytes(c.expected)) << c.num << " in " << c.size;
  }
}

TEST_F(DataTransformTest, AsciiDigitsSumTheirPlacesWithoutRejectingOtherBytes) {
  // Each byte counts as its value less 48, modulo 256, times the power of ten of its place. In
  // "00-5" the minus sign is 45, which gives 253, so the result is 253 * 10 + 5 = 2535 and not -5.
  const struct {
    std::string bytes;
    int32_t size;
    int32_t expected;
    size_t left;
  } cases[] = {
      {"042", 3, 42, 0},
      {"00042x", 5, 42, 1},
      {" 42", 3, 240 * 100 + 42, 0},  // a blank is (32 - 48) mod 256
      {"00-5", 4, 253 * 10 + 5, 0},
      {"9", 0, 0, 1},
      {"4294967296", 10, 0, 0},  // wraps at 32 bits instead of overflowing
  };
  for (const auto& c : cases) {
    ByteList list = Bytes(c.bytes);
    EXPECT_EQ(codec.getBytesAssciiNumber(list, c.size), c.expected) << c.bytes;
    EXPECT_EQ(list.size(), c.left) << c.bytes;
  }
  ByteList shorter = Bytes("12");
  // Too few digits throw here, where the text and integer readers log a line and return an empty
  // value; the list stays whole either way.
  EXPECT_THROW(codec.getBytesAssciiNumber(shorter, 3), std::out_of_range);
  EXPECT_EQ(shorter, Bytes("12"));
}

TEST_F(DataTransformTest, BitNumbersKeepTheLowBytesAndReadBackUnsignedBelowFour) {
  // Below four bytes the missing high bytes are read as zero, so -1 in two bytes comes back as
  // 65535. Only at four bytes does the top bit reach the sign. 511 is 0x1FF, so one byte keeps
  // 0xFF, which is 255.
  const struct {
    int32_t size, num;
    ByteList bytes;
    int32_t read_back;
  } cases[] = {
      {2, 300, {44, 1}, 300},
      {2, -1, {0xFF, 0xFF}, 65535},
      {1, 511, {0xFF}, 255},
      {3, -1, {0xFF, 0xFF, 0xFF}, 16777215},
      {4, -1, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {4, INT32_MIN, {0, 0, 0, 0x80}, INT32_MIN},
      {0, 99, {}, 0},
  };
  for (const auto& c : cases) {
    ByteList list;
    codec.addBytesBitNumber(list, c.size, c.num);
    EXPECT_EQ(list, c.bytes) << c.num << " in " << c.size;
    EXPECT_EQ(codec.getBytesBitNumber(list, c.size), c.read_back) << c.num << " in " << c.size;
    EXPECT_TRUE(list.empty());
  }
  // Writing accepts a width above four and fills up with zeros for this number, but reading such a
  // width is refused.
  ByteList wide;
  codec.addBytesBitNumber(wide, 6, 0x01020304);
  EXPECT_EQ(wide, (ByteList{4, 3, 2, 1, 0, 0}));
  // All six bytes are present here, so the width itself is refused by an exception. With only
  // three held, the short-data test below expects a log line and 0, so the length is checked
  // before the width.
  EXPECT_THROW(codec.getBytesBitNumber(wide, 6), std::invalid_argument);
  EXPECT_EQ(wide.size(), 6u) << "nothing removed";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataTransformTest, FixedIntegersAreLittleEndianAndSignedOrNot) {
  ByteList list;
  codec.Add_Int(list, 0x01020304);
  EXPECT_EQ(list, (ByteList{4, 3, 2, 1}));
  // Each value is written twice because it is read back once signed and once unsigned: the four
  // bytes of -2 are also 2^32 - 2 = 4294967294.
  codec.Add_Int(list, -2);
  codec.Add_Int(list, -2);
  codec.Add_Long(list, -2);
  codec.Add_Long(list, -2);
  codec.Add_Long(list, INT64_MIN);
  EXPECT_EQ(list.size(), 4u * 3 + 8u * 3);
  // The list carries no marks of type or width, so the reads must follow the order of the writes.
  EXPECT_EQ(codec.Get_Int(list), 0x01020304);
  EXPECT_EQ(codec.Get_Int(list), -2);
  EXPECT_EQ(codec.Get_uInt(list), 4294967294u);
  EXPECT_EQ(codec.Get_Long(list), -2);
  EXPECT_EQ(codec.Get_uLong(list), 18446744073709551614ull);
  EXPECT_EQ(codec.Get_Long(list), INT64_MIN);
  EXPECT_TRUE(list.empty());
}

TEST_F(DataTransformTest, ShortDataLogsItsLineReturnsEmptyAndLeavesTheList) {
  const std::string short_number = "資料長皮不足4byte!";
  const struct {
    const char* name;
    size_t held;
    // Numbers are turned into text so that all readers fit one table; an empty result is then ""
    // for text and "0" for numbers.
    std::function<std::string(ByteList&)> read;
    std::string expected_log;
  } cases[] = {
      {"Get_String", 5, [&](ByteList& l) { return codec.Get_String(l, 6); }, "讀取之字串長度太長了!!"},
      {"Get_StringUTF8", 0, [&](ByteList& l) { return codec.Get_StringUTF8(l, 1); }, "讀取之字串長度太長了!!"},
      {"Get_Int", 3, [&](ByteList& l) { return std::to_string(codec.Get_Int(l)); }, short_number},
      {"Get_uInt", 0, [&](ByteList& l) { return std::to_string(codec.Get_uInt(l)); }, short_number},
      {"Get_Long", 7, [&](ByteList& l) { return std::to_string(codec.Get_Long(l)); }, short_number},
      {"Get_uLong", 4, [&](ByteList& l) { return std::to_string(codec.Get_uLong(l)); }, short_number},
      {"getBytesBitNumber", 1, [&](ByteList& l) { return std::to_string(codec.getBytesBitNumber(l, 2)); },
       "資料長皮不足!arrData.Count=1 numSize:2"},
      {"getBytesBitNumber above 4", 3, [&](ByteList& l) { return std::to_string(codec.getBytesBitNumber(l, 6)); },
       "資料長皮不足!arrData.Count=3 numSize:6"},
  };
  for (const auto& c : cases) {
    // The rows share the fixture's log, so it is cleared first; the last check then demands
    // exactly one line from this row.
    log.ClearCapture();
    ByteList list(c.held, 0x31);
    const ByteList before = list;
    const std::string result = c.read(list);
    EXPECT_TRUE(result.empty() || result == "0") << c.name << " gave " << result;
    EXPECT_EQ(list, before) << c.name;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.expected_log}) << c.name;
  }
}

TEST_F(DataTransformTest, MovePositionAndNegativeSizesLeaveTheListOnFailure) {
  ByteList list = Bytes("abcdef");
  codec.Move_Position(list, 2);
  EXPECT_EQ(list, Bytes("cdef"));
  // Four bytes are left after the first move, so 5 reaches past the end. Moving too far throws,
  // unlike a short read, which logs.
  EXPECT_THROW(codec.Move_Position(list, 5), std::out_of_range);
  EXPECT_THROW(codec.Move_Position(list, -1), std::out_of_range);
  EXPECT_THROW(codec.Get_String(list, -1), std::out_of_range);
  EXPECT_THROW(codec.getBytesBitNumber(list, -1), std::out_of_range);
  EXPECT_THROW(codec.getBytesAssciiNumber(list, -3), std::out_of_range);
  EXPECT_THROW(codec.Add_String(list, -1, "x"), std::out_of_range);
  EXPECT_THROW(codec.addBytesBitNumber(list, -1, 1), std::out_of_range);
  EXPECT_EQ(list, Bytes("cdef"));
}

// The comparison is case-sensitive: SHA-1 comes out in lower-case hex and MD5 in upper-case. Both
// are static functions, so no codec or log is needed.
TEST(DigestTest, HexDigestsMatchKnownVectors) {
  const struct {
    std::string text, sha1, md5;
  } cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983CD24FB0D6963F7D28E17F72"},
      {"中文", "7be2d2d20c106eee0836c9bc2b939890a78e8fb3", "A7BAC2239FCDCB3A067903D8077C4A07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataTransform::SHA1_Encrypt(c.text), c.sha1) << c.text;
    EXPECT_EQ(DataTransform::EncryptMD5(c.text), c.md5) << c.text;
  }
}

}  // namespace
