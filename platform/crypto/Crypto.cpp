/*
 * Wraps OpenSSL and zlib behind functions that take and return byte strings: digests, key
 * derivation, AES-256-CBC, random bytes, raw deflate and Base64. The text cipher is built from the
 * others: it derives a key from a text with a random salt, encrypts, and packs salt, IV and cipher
 * text into one Base64 string. Functions with an `out` parameter clear it first and fill it only
 * on success, so a false result leaves it empty; the others answer an empty string on failure.
 * Failures are logged as warnings through one helper. The fetched algorithms and the cache of
 * derived keys are shared by all callers for the life of the process.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <array>
#include <climits>
#include <map>
#include <memory>
#include <mutex>

#include "platform/log/Log.h"

namespace engine::crypto {
namespace {

constexpr std::string_view kTag = "#Crypto# ";

// Adds the oldest entry of OpenSSL's error queue, if there is one, then empties the queue so that
// what is left can't be blamed on a later failure. Failures outside OpenSSL, such as a bad
// argument, log just the text.
void Fail(std::string_view what) {
  std::string line(kTag);
  line += what;
  if (unsigned long code = ERR_get_error(); code != 0) {
    std::array<char, 256> buffer{};
    ERR_error_string_n(code, buffer.data(), buffer.size());
    line += " (";
    line += buffer.data();
    line += ")";
  }
  ERR_clear_error();
  Log::Warning(line);
}

struct MdFree {
  void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Fetching an algorithm walks the provider tables; doing it once keeps the per-call cost
// to the work itself. Function-local statics are initialised thread-safely.
struct Algorithms {
  // A fetch that fails leaves a null pointer rather than stopping anything; the users of these
  // fields test for null and report it at the call.
  std::unique_ptr<EVP_MD, MdFree> md5{EVP_MD_fetch(nullptr, "MD5", nullptr)};
  std::unique_ptr<EVP_MD, MdFree> sha1{EVP_MD_fetch(nullptr, "SHA1", nullptr)};
  std::unique_ptr<EVP_MD, MdFree> sha256{EVP_MD_fetch(nullptr, "SHA256", nullptr)};
  std::unique_ptr<EVP_CIPHER, CipherFree> aes256cbc{
      EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)};
};

const Algorithms& Algos() {
  static const Algorithms algorithms;
  return algorithms;
}

// Answers the raw digest bytes, not hex: 32 of them for SHA-256. Empty data has a digest too, so
// an empty answer can only mean failure.
std::string Digest(const EVP_MD* md, std::string_view data, std::string_view name) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> buffer{};
  unsigned int size = 0;
  if (md == nullptr || EVP_Digest(data.data(), data.size(), buffer.data(), &size, md, nullptr) != 1) {
    Fail(std::string(name) + " digest failed");
    return {};
  }
  return std::string(reinterpret_cast<const char*>(buffer.data()), size);
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Both directions share this body. OpenSSL's default block padding stays on, so plain text may
// have any length, while cipher text is at least one whole block.
bool Aes256Cbc(bool encrypt, std::string_view key, std::string_view iv, std::string_view input,
               std::string& out) {
  out.clear();
  if (key.size() != kAesKeySize || iv.size() != kAesBlockSize) {
    Fail("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    return false;
  }
  if (!encrypt && (input.empty() || input.size() % kAesBlockSize != 0)) {
    Fail("AES-256-CBC cipher text is not a whole number of blocks");
    return false;
  }
  // OpenSSL takes and reports lengths as int; the block kept in reserve leaves room for the
  // padding.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockSize) {
    Fail("AES-256-CBC input too large");
    return false;
  }
  const EVP_CIPHER* cipher = Algos().aes256cbc.get();
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (cipher == nullptr || !ctx ||
      EVP_CipherInit_ex2(ctx.get(), cipher, Bytes(key), Bytes(iv), encrypt ? 1 : 0, nullptr) != 1) {
    Fail("AES-256-CBC set-up failed");
    return false;
  }
  // Padding adds 1 to 16 bytes, so the output can be up to a block longer than the input: 5 bytes
  // encrypt to 16, and 16 bytes to 32.
  std::string result(input.size() + kAesBlockSize, '\0');
  auto* dest = reinterpret_cast<unsigned char*>(result.data());
  int written = 0;
  int tail = 0;
  // The final call must write behind what the update wrote, and `||` makes sure `written` is set
  // by then. When decrypting, the update holds back the last block and the final call checks and
  // strips its padding, which is where a wrong key usually shows.
  if (EVP_CipherUpdate(ctx.get(), dest, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dest + written, &tail) != 1) {
    Fail(encrypt ? "AES-256-CBC encryption failed" : "AES-256-CBC decryption failed (wrong key or corrupt data)");
    return false;
  }
  result.resize(static_cast<std::size_t>(written + tail));
  out = std::move(result);
  return true;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Neither the salt size nor the round count is stored in the encrypted text, so changing either
// makes texts encrypted earlier unreadable.
constexpr std::size_t kStringCipherSaltSize = 16;
constexpr int kStringCipherIterations = 1000;

}  // namespace

std::string Md5(std::string_view data) { return Digest(Algos().md5.get(), data, "MD5"); }
std::string Sha256(std::string_view data) { return Digest(Algos().sha256.get(), data, "SHA-256"); }
std::string Md5Hex(std::string_view data) { return ToHexLower(Md5(data)); }
std::string Sha256Hex(std::string_view data) { return ToHexLower(Sha256(data)); }

// The bytes are read as unsigned so that the shift gives an index from 0 to 15; a negative char
// would index before the table. 0xAF becomes "af".
std::string ToHexLower(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

// The limits on the sizes guard the casts to int below. The same inputs give the same key, which
// is what makes keeping results possible.
bool Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t length,
            eHmac hmac, std::string& out) {
  out.clear();
  if (iterations < 1 || length == 0 || length > static_cast<std::size_t>(INT_MAX) ||
      password.size() > static_cast<std::size_t>(INT_MAX) ||
      salt.size() > static_cast<std::size_t>(INT_MAX)) {
    Fail("PBKDF2 arguments out of range");
    return false;
  }
  // A run derives the same key more than once (the embedded server and the game both read
  // the stored hash), so slow derivations are kept, by a digest of their inputs rather than
  // the password itself. One round is a bare HMAC: cheaper than the look-up.
  static std::mutex derivedMutex;
  static std::map<std::string, std::string> derived;
  std::string entry;
  if (iterations > 1) {
    // The password's length marks where it ends and the salt begins: "ab" with "c" gives "2:abc"
    // and "a" with "bc" gives "1:abc", which would otherwise share one entry.
    std::string inputs = std::to_string(static_cast<int>(hmac)) + ':' + std::to_string(iterations) + ':' +
                         std::to_string(length) + ':' + std::to_string(password.size()) + ':';
    inputs.append(password).append(salt);
    entry = Sha256(inputs);
    // The lock covers just the look-up, so a slow derivation holds up nobody. Two threads may then
    // derive the same key at once; they get equal results, and the second emplace changes nothing.
    std::lock_guard lock(derivedMutex);
    if (auto it = derived.find(entry); it != derived.end()) {
      out = it->second;
      return true;
    }
  }
  const EVP_MD* md = hmac == eHmac::Sha1 ? Algos().sha1.get() : Algos().sha256.get();
  std::string result(length, '\0');
  if (md == nullptr ||
      PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                        static_cast<int>(salt.size()), iterations, md, static_cast<int>(length),
                        reinterpret_cast<unsigned char*>(result.data())) != 1) {
    Fail("PBKDF2 failed");
    return false;
  }
  // `entry` is empty for a single round, and also when its digest failed; then the key is derived
  // but not kept.
  if (!entry.empty()) {
    std::lock_guard lock(derivedMutex);
    // Fresh salts (each encryption draws one) would grow it without end.
    if (derived.size() >= 16) derived.clear();
    // `result` is copied here, because it is still moved to the caller below.
    derived.emplace(std::move(entry), result);
  }
  out = std::move(result);
  return true;
}

bool Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                      std::string& out) {
  return Aes256Cbc(true, key, iv, plain, out);
}

bool Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                      std::string& out) {
  return Aes256Cbc(false, key, iv, cipher, out);
}

// `count` is in bytes, so the text is twice as long: 16 gives 32 hex digits.
std::string RandomHex(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) != 1) {
    Fail("no random bytes");
    return {};
  }
  return ToHexLower(bytes);
}

// The result is Base64 of salt (16 bytes), IV (16) and cipher text, in that order, which the
// decryption relies on. Five bytes of text make 16 + 16 + 16 = 48 bytes, or 64 characters. With a
// fresh salt and IV each time, the same text encrypts differently at every call.
bool StringCipherEncrypt(std::string_view plainText, std::string_view keyText, std::string& out) {
  out.clear();
  std::string saltAndIv(kStringCipherSaltSize + kAesBlockSize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(saltAndIv.data()),
                 static_cast<int>(saltAndIv.size())) != 1) {
    Fail("no random bytes for the text cipher");
    return false;
  }
  // Both are views into `saltAndIv`, which must not be changed or resized while they are in use.
  const std::string_view salt = std::string_view(saltAndIv).substr(0, kStringCipherSaltSize);
  const std::string_view iv = std::string_view(saltAndIv).substr(kStringCipherSaltSize);
  std::string key;
  std::string cipher;
  if (!Pbkdf2(keyText, salt, kStringCipherIterations, kAesKeySize, eHmac::Sha1, key) ||
      !Aes256CbcEncrypt(key, iv, plainText, cipher)) {
    return false;
  }
  out = Base64Encode(saltAndIv + cipher);
  return true;
}

bool StringCipherDecrypt(std::string_view cipherText, std::string_view keyText, std::string& out) {
  out.clear();
  std::string raw;
  if (!Base64Decode(cipherText, raw)) return false;
  // The least there can be is the salt, the IV and one cipher block, 48 bytes, as even an empty
  // text encrypts to a full block of padding.
  if (raw.size() < kStringCipherSaltSize + 2 * kAesBlockSize) {
    Fail("text cipher input too short");
    return false;
  }
  const std::string_view all(raw);
  std::string key;
  if (!Pbkdf2(keyText, all.substr(0, kStringCipherSaltSize), kStringCipherIterations, kAesKeySize,
              eHmac::Sha1, key)) {
    return false;
  }
  return Aes256CbcDecrypt(key, all.substr(kStringCipherSaltSize, kAesBlockSize),
                          all.substr(kStringCipherSaltSize + kAesBlockSize), out);
}

// Even empty data gives a stream of a few bytes, so an empty answer means failure.
std::string DeflateRaw(std::string_view data) {
  z_stream stream{};
  // Negative window bits select a raw stream without the zlib header and checksum.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    Fail("deflate set-up failed");
    return {};
  }
  // deflateBound gives the worst-case size for the settings just made, so it has to follow the
  // set-up. With that much room a single Z_FINISH call can complete the stream, and any status but
  // Z_STREAM_END is a failure.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = const_cast<Bytef*>(Bytes(data));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  const auto produced = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END) {
    Fail("deflate failed");
    return {};
  }
  out.resize(produced);
  return out;
}

// `maxOutput` bounds the memory that a small but highly compressed input can claim. Output of
// exactly that size is accepted, and bytes after the end of the stream are not looked at.
bool InflateRaw(std::string_view data, std::string& out, std::size_t maxOutput) {
  out.clear();
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    Fail("inflate set-up failed");
    return false;
  }
  stream.next_in = const_cast<Bytef*>(Bytes(data));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string result;
  std::array<char, 1024> chunk{};
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      // Z_BUF_ERROR here means the input ended before the stream did.
      inflateEnd(&stream);
      Fail(status == Z_BUF_ERROR ? "inflate: truncated stream" : "inflate: corrupt stream");
      return false;
    }
    const std::size_t produced = chunk.size() - stream.avail_out;
    // Checked before the chunk is appended: with a limit of 1500, the first 1024 bytes are kept
    // and a second full chunk is refused.
    if (result.size() + produced > maxOutput) {
      inflateEnd(&stream);
      Fail("inflate: output exceeds the limit of " + std::to_string(maxOutput) + " bytes");
      return false;
    }
    result.append(chunk.data(), produced);
  }
  inflateEnd(&stream);
  out = std::move(result);
  return true;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form one 24-bit number, read out as four 6-bit indexes: "Man" is 0x4D616E,
    // giving 19, 22, 5 and 46, or "TWFu".
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kBase64Alphabet[(v >> 18) & 63]);
    out.push_back(kBase64Alphabet[(v >> 12) & 63]);
    out.push_back(kBase64Alphabet[(v >> 6) & 63]);
    out.push_back(kBase64Alphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits, and '=' fills the group up to four characters: "M"
    // becomes "TQ==" and "Ma" becomes "TWE=".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kBase64Alphabet[(v >> 18) & 63]);
    out.push_back(kBase64Alphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

// White space is skipped wherever it stands, but padding is required and nothing except white
// space or more padding may follow it. Empty text decodes to empty bytes and succeeds, so callers
// must go by the result, not by `out`.
bool Base64Decode(std::string_view text, std::string& out) {
  out.clear();
  std::string digits;
  digits.reserve(text.size());
  std::size_t padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (padding > 0 || kBase64Alphabet.find(c) == std::string_view::npos) {
      Fail("Base64: character outside the alphabet or after the padding");
      return false;
    }
    digits.push_back(c);
  }
  // Digits and padding must fill whole groups of four: "TQ==" passes, while "TQ" and "TQ=" are
  // refused.
  if (padding > 2 || (digits.size() + padding) % 4 != 0 || (padding > 0 && digits.size() % 4 + padding != 4)) {
    Fail("Base64: bad length or padding");
    return false;
  }
  std::string result;
  result.reserve(digits.size() * 3 / 4);
  unsigned buffer = 0;
  int bits = 0;
  for (char c : digits) {
    // Old bits shifted out at the top of `buffer` don't matter, since at most the lowest 13 are
    // still needed. For "TQ==" the digits 19 and 16 make 1232 with 12 bits; shifted right by 4
    // that is 77, "M", and the 4 bits left over are dropped.
    buffer = (buffer << 6) | static_cast<unsigned>(kBase64Alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      result.push_back(static_cast<char>((buffer >> bits) & 0xff));
    }
  }
  out = std::move(result);
  return true;
}

}  // namespace engine::crypto
