/*
 * Packs values into bytes at the end of a caller's list, takes them back from its front, and
 * separately digests or enciphers text. The list is the only cursor, so fields must be read in the
 * order and with the sizes they were written. Reads check the length, compute the value and call
 * DropFront last, so a read that fails midway has consumed nothing. Only the text fields need the
 * code page, reached through Page(); the digest and DES functions use neither a list nor the
 * object's state.
 */
#include "util/DataTransform.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>

#include "host/log.h"
#include "util/CodePage950.h"

namespace {

// Must run before a size is cast to size_t, where -1 would turn into a huge length.
void RequireSize(int32_t size, const char* what) {
  if (size < 0) throw std::out_of_range(std::string(what) + " is negative");
}

// Little-endian value of the first `n` bytes of the list.
uint64_t ReadLittleEndian(const ByteList& list, int n) {
  uint64_t value = 0;
  // Going from the highest byte down, each shift makes room for the next lower one: bytes 34 12
  // (hex) give 0x12, then 0x1234. The caller must have checked that the list holds n bytes.
  for (int i = n - 1; i >= 0; --i) value = (value << 8) | list[static_cast<size_t>(i)];
  return value;
}

// The cast keeps the low 8 bits of each shifted value, so 0x1234 with n = 2 appends 34, then 12
// (hex). n may not exceed 8, as a 64-bit value cannot be shifted by 64.
void AppendLittleEndian(ByteList& list, uint64_t value, int n) {
  for (int i = 0; i < n; ++i) list.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Erasing at the front moves all remaining bytes down, so its cost grows with what is left and
// iterators into the list become invalid. n must not exceed the list's size.
void DropFront(ByteList& list, size_t n) { list.erase(list.begin(), list.begin() + static_cast<ptrdiff_t>(n)); }

std::string ToHex(const uint8_t* bytes, size_t size, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0x0F]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Pairs of hex digits; a last odd digit is ignored. False on any other character.
bool FromHex(std::string_view hex, std::vector<uint8_t>& out) {
  out.clear();
  // The bound stops before an unpaired digit without looking at it: "ABC" gives the single byte
  // AB. Empty input succeeds with no bytes, which DecryptDES has to catch itself.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return true;
}

// One byte per character of the UTF-8 text: the character itself if ASCII, else "?".
std::vector<uint8_t> ToAscii(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // U8_NEXT moves i past the whole sequence, hence no increment in the loop header. It sets c
    // negative for ill-formed input, which the range test below also turns into "?".
    U8_NEXT(s, i, length, c);
    out.push_back(c >= 0 && c < 0x80 ? static_cast<uint8_t>(c) : static_cast<uint8_t>('?'));
  }
  return out;
}

std::string AsciiText(const uint8_t* bytes, size_t size) {
  // Filling with "?" first means the loop only has to copy bytes below 0x80; unlike ToAscii, this
  // replaces byte by byte, not character by character.
  std::string out(size, '?');
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] < 0x80) out[i] = static_cast<char>(bytes[i]);
  return out;
}

// The bytes as UTF-8 text, with each ill-formed sequence replaced by U+FFFD.
std::string WellFormedUtf8(const uint8_t* bytes, size_t size) {
  // ICU takes lengths as int32_t, so a larger size would not survive the cast below.
  if (size > INT32_MAX) throw std::length_error("field too long");
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(bytes), static_cast<int32_t>(size)))
      .toUTF8String(out);
  return out;
}

// nettle's CBC wants a cipher function over an untyped context.
void DesEncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DesDecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Key and vector for one DES-CBC call; false when either is unusable.
bool PrepareDes(std::string_view key, std::string_view iv, des_ctx& ctx, std::array<uint8_t, DES_BLOCK_SIZE>& vector) {
  const std::vector<uint8_t> key_bytes = ToAscii(key), iv_bytes = ToAscii(iv);
  // ToAscii yields one byte per character, so this counts characters: a key with one accented
  // letter among eight still passes, though it is nine bytes of UTF-8.
  if (key_bytes.size() != DES_KEY_SIZE || iv_bytes.size() != DES_BLOCK_SIZE) return false;
  std::copy(iv_bytes.begin(), iv_bytes.end(), vector.begin());
  return des_set_key(&ctx, key_bytes.data()) == 1;  // 0: a weak key, refused
}

}  // namespace

DataTransform::DataTransform(host::Log& log) : log_(log) {}
// Defined here because the header only declares CodePage950, and unique_ptr needs the complete
// type to delete it.
DataTransform::~DataTransform() = default;

CodePage950& DataTransform::Page() {
  // If the constructor throws, page_ stays null and the next text operation tries again.
  if (!page_) page_ = std::make_unique<CodePage950>();
  return *page_;
}

// ---- Text fields

void DataTransform::Add_String(ByteList& list, int32_t strSize, std::string_view text) {
  RequireSize(strSize, "strSize");
  // Encoding comes before any insert, so if it throws the list is still as it was.
  const std::vector<uint8_t> bytes = Page().Encode(text);
  const size_t field = static_cast<size_t>(strSize);
  // With strSize 6, four encoded bytes are followed by two zeros; with strSize 3 only the first
  // three are kept. A text that fills the field gets no terminating zero.
  const size_t kept = std::min(field, bytes.size());
  list.insert(list.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(kept));
  list.insert(list.end(), field - kept, 0);
}

std::string DataTransform::ReadText(ByteList& list, int32_t strSize, bool utf8) {
  RequireSize(strSize, "strSize");
  const size_t field = static_cast<size_t>(strSize);
  // The whole field must be present, even if its text would end at an earlier zero.
  if (list.size() < field) {
    log_.Warn("讀取之字串長度太長了!!");
    return "";
  }
  // The search stops at the field's end, so a field without a zero yields all its bytes rather
  // than running into the next field.
  const auto end = std::find(list.begin(), list.begin() + static_cast<ptrdiff_t>(field), uint8_t{0});
  const size_t length = static_cast<size_t>(end - list.begin());
  std::string text;
  // An empty field skips decoding, and so never opens the code page.
  if (length > 0) {
    text = utf8 ? WellFormedUtf8(list.data(), length) : Page().Decode(list.data(), length);
  }
  // Removes the full field, not just the text, so that the next read starts on the next field's
  // first byte.
  DropFront(list, field);
  return text;
}

std::string DataTransform::Get_String(ByteList& list, int32_t strSize) { return ReadText(list, strSize, false); }
std::string DataTransform::Get_StringUTF8(ByteList& list, int32_t strSize) { return ReadText(list, strSize, true); }

int32_t DataTransform::Get_StringLength(std::string_view text) {
  return static_cast<int32_t>(Page().Encode(text).size());
}

// ---- ASCII digits

void DataTransform::Add_AssciiNumber(ByteList& list, int32_t numSize, int32_t num) {
  RequireSize(numSize, "numSize");
  const std::string digits = std::to_string(num);
  const size_t width = static_cast<size_t>(numSize);
  // 42 in a width of 5 becomes "00042"; 12345 in a width of 3 skips the fill and appends all five
  // digits, making the record longer than numSize.
  if (digits.size() < width) list.insert(list.end(), width - digits.size(), static_cast<uint8_t>('0'));
  list.insert(list.end(), digits.begin(), digits.end());
}

int32_t DataTransform::getBytesAssciiNumber(ByteList& list, int32_t numSize) {
  RequireSize(numSize, "numSize");
  const size_t field = static_cast<size_t>(numSize);
  if (list.size() < field) throw std::out_of_range("getBytesAssciiNumber: fewer bytes than numSize");
  // Horner's rule gives the same sum of digit times power of ten, wrapping as 32-bit.
  uint32_t sum = 0;
  // "042" runs 0, 4, 42. Bytes are not checked to be digits: a space (32) counts as 240, since 32
  // - 48 wraps in 8 bits. The sum is unsigned because signed overflow would be undefined.
  for (size_t i = 0; i < field; ++i) sum = sum * 10u + static_cast<uint8_t>(list[i] - 48);
  DropFront(list, field);
  return static_cast<int32_t>(sum);
}

// ---- Fixed-size integers

void DataTransform::Add_Int(ByteList& list, int32_t num) { AppendLittleEndian(list, static_cast<uint32_t>(num), 4); }
void DataTransform::Add_Long(ByteList& list, int64_t num) { AppendLittleEndian(list, static_cast<uint64_t>(num), 8); }

uint32_t DataTransform::Get_uInt(ByteList& list) {
  if (list.size() < 4) {
    log_.Warn("資料長皮不足4byte!");
    // A stored 0 returns the same value, so only the log line and the unchanged list tell the two
    // apart.
    return 0;
  }
  const auto value = static_cast<uint32_t>(ReadLittleEndian(list, 4));
  DropFront(list, 4);
  return value;
}

uint64_t DataTransform::Get_uLong(ByteList& list) {
  if (list.size() < 8) {
    log_.Warn("資料長皮不足4byte!");  // the same line as the 4-byte reads
    return 0;
  }
  const uint64_t value = ReadLittleEndian(list, 8);
  DropFront(list, 8);
  return value;
}

// Reuses the unsigned read and its length check; the cast keeps the bits, so four FF bytes come
// back as -1.
int32_t DataTransform::Get_Int(ByteList& list) { return static_cast<int32_t>(Get_uInt(list)); }
int64_t DataTransform::Get_Long(ByteList& list) { return static_cast<int64_t>(Get_uLong(list)); }

// ---- Short integers

void DataTransform::addBytesBitNumber(ByteList& list, int32_t numSize, int32_t num) {
  RequireSize(numSize, "numSize");
  const auto value = static_cast<uint32_t>(num);
  // Shifting a 32-bit value by 32 or more is undefined, hence the test on i. The filler is zero
  // even for negative numbers: -1 in 6 bytes is four FF and two 00.
  for (int32_t i = 0; i < numSize; ++i) list.push_back(i < 4 ? static_cast<uint8_t>(value >> (8 * i)) : 0);
}

int32_t DataTransform::getBytesBitNumber(ByteList& list, int32_t numSize) {
  RequireSize(numSize, "numSize");
  if (list.size() < static_cast<size_t>(numSize)) {
    log_.Warn("資料長皮不足!arrData.Count=" + std::to_string(list.size()) + " numSize:" + std::to_string(numSize));
    return 0;
  }
  // Tested after the length, so an oversized numSize on a short list logs and returns 0 instead of
  // throwing.
  if (numSize > 4) throw std::invalid_argument("getBytesBitNumber: numSize above 4");
  // No sign extension: -1 written in 2 bytes reads back as 65535.
  const auto value = static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(list, numSize)));
  DropFront(list, static_cast<size_t>(numSize));
  return value;
}

void DataTransform::Move_Position(ByteList& list, int32_t indexoff) {
  RequireSize(indexoff, "indexoff");
  // An offset equal to the size is allowed and empties the list.
  if (list.size() < static_cast<size_t>(indexoff)) throw std::out_of_range("Move_Position: past the end of the list");
  DropFront(list, static_cast<size_t>(indexoff));
}

// ---- Digests

std::string DataTransform::SHA1_Encrypt(std::string_view Source_String) {
  sha1_ctx ctx;
  sha1_init(&ctx);
  sha1_update(&ctx, Source_String.size(), reinterpret_cast<const uint8_t*>(Source_String.data()));
  std::array<uint8_t, SHA1_DIGEST_SIZE> digest{};
  sha1_digest(&ctx, digest.size(), digest.data());
  return ToHex(digest.data(), digest.size(), false);
}

std::string DataTransform::EncryptMD5(std::string_view original) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, original.size(), reinterpret_cast<const uint8_t*>(original.data()));
  std::array<uint8_t, MD5_DIGEST_SIZE> digest{};
  md5_digest(&ctx, digest.size(), digest.data());
  // Upper case here but lower case in SHA1_Encrypt; anything comparing digests as text depends on
  // this.
  return ToHex(digest.data(), digest.size(), true);
}

// ---- DES-CBC

std::string DataTransform::EncryptDES(std::string_view original, std::string_view key, std::string_view iv) {
  des_ctx ctx;
  std::array<uint8_t, DES_BLOCK_SIZE> vector{};
  if (!PrepareDes(key, iv, ctx, vector)) return std::string(original);
  std::vector<uint8_t> data = ToAscii(original);
  const size_t pad = DES_BLOCK_SIZE - data.size() % DES_BLOCK_SIZE;  // 1 to 8: a whole block when aligned
  // Each added byte holds the pad count, which is how DecryptDES knows what to strip: 13 bytes
  // gain three 03s, making 16 bytes and 32 hex digits.
  data.insert(data.end(), pad, static_cast<uint8_t>(pad));
  std::vector<uint8_t> cipher(data.size());
  // cbc_encrypt overwrites the vector as it chains blocks, so it works on a copy made for this
  // call.
  cbc_encrypt(&ctx, DesEncryptBlocks, DES_BLOCK_SIZE, vector.data(), data.size(), cipher.data(), data.data());
  return ToHex(cipher.data(), cipher.size(), true);
}

std::string DataTransform::DecryptDES(std::string_view hexString, std::string_view key, std::string_view iv) {
  des_ctx ctx;
  std::array<uint8_t, DES_BLOCK_SIZE> vector{};
  std::vector<uint8_t> cipher;
  if (!PrepareDes(key, iv, ctx, vector) || !FromHex(hexString, cipher)) return std::string(hexString);
  // CBC needs whole blocks, and an empty result would leave plain.back() below with nothing to
  // read.
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::string(hexString);
  std::vector<uint8_t> plain(cipher.size());
  cbc_decrypt(&ctx, DesDecryptBlocks, DES_BLOCK_SIZE, vector.data(), cipher.size(), plain.data(), cipher.data());
  const uint8_t pad = plain.back();
  // This range check must precede the next one: plain holds at least 8 bytes, so a pad of at most
  // 8 keeps plain.end() - pad inside it.
  if (pad < 1 || pad > DES_BLOCK_SIZE) return std::string(hexString);
  if (!std::all_of(plain.end() - pad, plain.end(), [pad](uint8_t b) { return b == pad; })) return std::string(hexString);
  return AsciiText(plain.data(), plain.size() - pad);
}
