#pragma once
// Digests, ciphers, key derivation, compression and Base64 for the save file, the
// request signature and the compressed remote save.
//
// Byte strings travel in std::string (binary-safe). Operations that can fail on
// outside input return false (or an empty result where noted) and log the reason
// with the "#Crypto# " tag; they never throw.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::crypto {

// --- Digests -----------------------------------------------------------------
std::string Md5(std::string_view data);        // 16 raw bytes
std::string Md5Hex(std::string_view data);     // 32 lower-case hex digits
std::string Sha256(std::string_view data);     // 32 raw bytes
std::string Sha256Hex(std::string_view data);  // 64 lower-case hex digits
std::string ToHexLower(std::string_view bytes);

// `count` bytes from the system's cryptographic generator, as lower-case hex digits; empty
// (and logged) when it has none.
std::string RandomHex(std::size_t count);

// --- Key derivation ------------------------------------------------------------
enum class eHmac { Sha1, Sha256 };

// PBKDF2 (RFC 2898) with the given HMAC; `out` receives `length` bytes. The key and
// the IV of one cipher come from one call (e.g. 48 bytes: key 0..31, IV 32..47).
bool Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t length,
            eHmac hmac, std::string& out);

// --- AES-256-CBC with PKCS#7 padding --------------------------------------------
inline constexpr std::size_t kAesKeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;

// `key` must be 32 bytes and `iv` 16 bytes.
bool Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                      std::string& out);
// Fails (false, `out` cleared) on a wrong key or IV size, a cipher text that is not a
// whole number of blocks, or bad padding (the usual sign of a wrong key).
bool Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                      std::string& out);

// --- Text cipher of the stored signing hash --------------------------------------
// Base64 text of: salt (16 bytes) | IV (16 bytes) | AES-256-CBC cipher text of the UTF-8
// plain text, with the key derived by PBKDF2-HMAC-SHA1 (1000 iterations) from `keyText`
// and the salt. Encrypting draws a fresh salt and IV, so two results differ.
bool StringCipherEncrypt(std::string_view plainText, std::string_view keyText, std::string& out);
bool StringCipherDecrypt(std::string_view cipherText, std::string_view keyText, std::string& out);

// --- Raw DEFLATE (RFC 1951: no zlib header, no gzip wrapper) ---------------------
inline constexpr std::size_t kDefaultInflateLimit = 64u * 1024u * 1024u;

// Best compression (level 9), finished with a final block.
std::string DeflateRaw(std::string_view data);
// Inflates until the stream ends; bytes after the end of the stream are ignored.
// Fails on a corrupt or truncated stream and when the output would exceed `maxOutput`
// bytes, so a hostile input cannot exhaust memory.
bool InflateRaw(std::string_view data, std::string& out,
                std::size_t maxOutput = kDefaultInflateLimit);

// --- Base64 (RFC 4648 standard alphabet, "=" padding) -----------------------------
// One line, no line breaks.
std::string Base64Encode(std::string_view bytes);
// White space between characters is ignored; any other character outside the alphabet
// or bad padding fails.
bool Base64Decode(std::string_view text, std::string& out);

}  // namespace engine::crypto
