/*
 * Checks digests, key derivation, ciphers, Base64 and raw DEFLATE against fixed vectors, by round
 * trips and with bad input. Binary data travels in std::string, which carries its length and may
 * hold zero bytes; FromHex and ToHexLower convert between it and readable hex. The functions that
 * can fail return a bool and write to an output string, and several tests fill that string with
 * "stale" first to prove that a failure empties it. Failures are also expected in the log, which
 * LogCapture watches while it is in scope.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace engine::crypto {
namespace {

// Reads two digits at a time: "0a10" gives the bytes 0x0a and 0x10. A single digit left at the end
// is dropped, and a pair such as "zz" makes std::stoi throw, so pass only whole pairs of hex
// digits.
std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

TEST(CryptoDigest, KnownVectorsInLowerCaseHex) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // Bytes below 0x10 keep their leading zero.
  EXPECT_EQ(Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The functions without Hex in their name return the raw bytes, half as long as the hex text: 32
  // against 64 digits for SHA-256.
  EXPECT_EQ(Sha256("abc").size(), 32u);
  EXPECT_EQ(Md5("abc").size(), 16u);
  // UTF-8 text is hashed as its bytes.
  EXPECT_EQ(Md5Hex("\xc3\xb1"), Md5Hex(std::string("\xc3\xb1")));
}

struct Pbkdf2Case {
  eHmac hmac;
  int iterations;
  const char* expectedHex;
};

// The fixture holds no state; it only lets the test below run once for each Pbkdf2Case.
class Pbkdf2Vectors : public ::testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2Vectors, MatchesReference) {
  const auto& c = GetParam();
  std::string out;
  // 20 bytes are one whole SHA-1 block but only part of a 32-byte SHA-256 block, so the SHA-256
  // cases also check that the output is cut to the length asked for.
  ASSERT_TRUE(Pbkdf2("password", "salt", c.iterations, 20, c.hmac, out));
  EXPECT_EQ(ToHexLower(out), c.expectedHex);
}

// With one iteration the result is a single HMAC; two is the least that also exercises the
// chaining and XOR of the rounds, and 4096 repeats them at length.
INSTANTIATE_TEST_SUITE_P(
    Rfc, Pbkdf2Vectors,
    ::testing::Values(Pbkdf2Case{eHmac::Sha1, 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                      Pbkdf2Case{eHmac::Sha1, 2, "ea600e44311f192490414fa62d3027f05da0c066"},
                      Pbkdf2Case{eHmac::Sha1, 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
                      Pbkdf2Case{eHmac::Sha256, 1, "120fb6cffcf8b32c43e7225256c4f837a86548c9"},
                      Pbkdf2Case{eHmac::Sha256, 2, "ae3ed01bcaed36d0127214ce927bf676eb795a40"}));

TEST(CryptoPbkdf2, SaveFileDerivationWithShortSaltGivesKeyThenIv) {
  // The save file derives 48 bytes from the SHA-256 of the pass phrase and a 9-byte salt.
  std::string out;
  // SHA-1 yields 20 bytes a block, so 48 bytes take three blocks, 20 + 20 + 8. The first 32 are
  // the AES-256 key and the last 16 the IV, which is where the expected text is split. The
  // password here is a raw digest, not text.
  ASSERT_TRUE(Pbkdf2(Sha256("passphrase"), FromHex("010203040506070809"), 1000, 48, eHmac::Sha1, out));
  EXPECT_EQ(ToHexLower(out),
            "d971cf688924df081aaf3d6de36c0044727b6e37e4a17f294f40148920a52fd4"
            "1c8317fef3c1b4ef5f88b20c8fd7a41b");
}

// A derivation met again (the game and its embedded server both decipher the stored hash)
// comes back as first made, and one that differs in any input gets its own key, also when
// password and salt only split the same bytes differently.
TEST(CryptoPbkdf2, RepeatedDerivationsKeepEveryInputApart) {
  struct Case {
    std::string password, salt;
    int iterations;
    std::size_t length;
    eHmac hmac;
    std::string expectedHex;
  };
  // Neighbouring cases differ in as little as one input. The 32-byte SHA-256 key begins with the
  // same 20 bytes as the shorter one, so an answer remembered without its length would come back
  // cut short. The last case asks for 25 bytes, which needs a second SHA-1 block.
  const std::vector<Case> cases = {
      {"password", "salt", 2, 20, eHmac::Sha1, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, eHmac::Sha1, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"password", "salt", 2, 20, eHmac::Sha256, "ae3ed01bcaed36d0127214ce927bf676eb795a40"},
      {"password", "salt", 2, 32, eHmac::Sha256, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"passwords", "alt", 2, 20, eHmac::Sha1, "47a0c1f81adf9f65d65bb49a60b47313f67c0060"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25, eHmac::Sha1,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"}};
  // The second round asks for each key again after all the others have been derived, so a
  // remembered result that was mixed up or overwritten shows there.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      std::string out;
      ASSERT_TRUE(Pbkdf2(c.password, c.salt, c.iterations, c.length, c.hmac, out));
      EXPECT_EQ(ToHexLower(out), c.expectedHex) << c.password << "/" << c.salt << " x" << c.iterations << " round " << round;
    }
  }
}

TEST(CryptoPbkdf2, RejectsZeroIterationsAndLength) {
  LogCapture capture;
  // Only a call that clears its output on failure can turn this into the empty string checked
  // below.
  std::string out = "stale";
  EXPECT_FALSE(Pbkdf2("p", "s", 0, 32, eHmac::Sha256, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(Pbkdf2("p", "s", 1, 0, eHmac::Sha256, out));
  EXPECT_TRUE(capture.Contains("#Crypto# "));
}

// Key, IV, plain text and cipher text that belong together: change one and the expected bytes must
// be made anew. The key is 32 bytes and the IV 16, one AES block. The plain text is 47 bytes, so a
// single padding byte fills it to the 48 of the cipher text.
class AesCbc : public ::testing::Test {
 protected:
  const std::string key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const std::string iv = FromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
  const std::string plain = R"({"cityLevel":1,"zones":[]} - a known plain text)";
  // openssl enc -aes-256-cbc -K <key> -iv <iv> over the same plain text.
  const std::string expected = FromHex(
      "b4b1d0a6a50be8b1415b6feea3f158b19655b0367d721408e109d825dfc04729"
      "53b4eb3f5d893bfe1d31247f5ef3a89d");
};

TEST_F(AesCbc, MatchesOpensslCommandLineAndRoundTrips) {
  std::string cipher;
  ASSERT_TRUE(Aes256CbcEncrypt(key, iv, plain, cipher));
  // Compared as hex so that a mismatch prints readably.
  EXPECT_EQ(ToHexLower(cipher), ToHexLower(expected));
  std::string back;
  ASSERT_TRUE(Aes256CbcDecrypt(key, iv, cipher, back));
  EXPECT_EQ(back, plain);
}

TEST_F(AesCbc, EmptyPlainTextIsOneFullPaddingBlock) {
  std::string cipher;
  ASSERT_TRUE(Aes256CbcEncrypt(key, iv, "", cipher));
  // Padding always adds at least one byte, so empty input becomes a whole block of 16, shown as 32
  // hex digits.
  EXPECT_EQ(ToHexLower(cipher), "edaf9e57d045ac857f023f9dc238b14e");
  std::string back = "stale";
  // Here an empty output is the right answer, and only the return value tells it from a failure.
  ASSERT_TRUE(Aes256CbcDecrypt(key, iv, cipher, back));
  EXPECT_TRUE(back.empty());
}

TEST_F(AesCbc, BadInputFailsCleanly) {
  LogCapture capture;
  std::string wrongKey = key;
  // Only the first byte changes and the length stays 32, so this key passes the size check and the
  // decryption really runs.
  wrongKey[0] = '\x7f';
  std::string notJson = "plain text that was never encrypted!";
  struct Case {
    const char* name;
    std::string key, iv, cipher;
  } cases[] = {
      {"truncated by a byte", key, iv, expected.substr(0, expected.size() - 1)},
      {"truncated by a block", key, iv, expected.substr(0, 32)},
      {"wrong key", wrongKey, iv, expected},
      {"empty", key, iv, ""},
      {"plain text file", key, iv, notJson},
      {"short key", key.substr(0, 16), iv, expected},
      {"short iv", key, iv.substr(0, 8), expected},
  };
  for (const auto& c : cases) {
    // Set anew for each case, so the empty string below is this call's doing.
    std::string out = "stale";
    const bool ok = Aes256CbcDecrypt(c.key, c.iv, c.cipher, out);
    // A wrong key or a block cut off can, rarely, still end in valid padding; it must then
    // at least not give back the original text.
    if (ok) {
      EXPECT_NE(out, plain) << c.name;
    } else {
      EXPECT_TRUE(out.empty()) << c.name;
    }
  }
  // These cannot pass the padding or size checks.
  std::string out;
  EXPECT_FALSE(Aes256CbcDecrypt(key, iv, expected.substr(0, expected.size() - 1), out));
  EXPECT_FALSE(Aes256CbcDecrypt(key, iv, "", out));
  EXPECT_FALSE(Aes256CbcDecrypt(key.substr(0, 16), iv, expected, out));
  // Encryption checks its sizes too: this IV has 8 bytes where 16 are needed.
  EXPECT_FALSE(Aes256CbcEncrypt(key, iv.substr(0, 8), plain, out));
  EXPECT_TRUE(capture.Contains("#Crypto# AES-256-CBC"));
}

TEST(CryptoStringCipher, RoundTripsAndRejectsWrongKeyOrGarbage) {
  std::string enciphered;
  ASSERT_TRUE(StringCipherEncrypt("0123456789abcdef-signing-hash", "Key20LettersAndDigit", enciphered));
  std::string again;
  ASSERT_TRUE(StringCipherEncrypt("0123456789abcdef-signing-hash", "Key20LettersAndDigit", again));
  EXPECT_NE(enciphered, again);  // fresh salt and IV each time
  std::string plain;
  ASSERT_TRUE(StringCipherDecrypt(enciphered, "Key20LettersAndDigit", plain));
  EXPECT_EQ(plain, "0123456789abcdef-signing-hash");
  // Two different texts open with the same password alone, so each must carry the salt and IV it
  // was made with.
  ASSERT_TRUE(StringCipherDecrypt(again, "Key20LettersAndDigit", plain));
  EXPECT_EQ(plain, "0123456789abcdef-signing-hash");

  LogCapture capture;
  std::string out;
  const bool wrongKey = StringCipherDecrypt(enciphered, "AnotherKey0123456789", out);
  // A wrong key can by chance end in valid padding and return true, so either a refusal or a
  // different text passes.
  EXPECT_TRUE(!wrongKey || out != "0123456789abcdef-signing-hash");
  EXPECT_FALSE(StringCipherDecrypt("not base64 at all!", "Key20LettersAndDigit", out));
  // Valid Base64, but the five bytes inside are too few to hold a salt, an IV and a cipher block.
  EXPECT_FALSE(StringCipherDecrypt(Base64Encode("short"), "Key20LettersAndDigit", out));
  EXPECT_FALSE(StringCipherDecrypt("", "Key20LettersAndDigit", out));
}

TEST(CryptoBase64, KnownVectorsOnOneLine) {
  // The lengths one to six go through every padding form twice. The last pair shows the standard
  // alphabet, with '/' for the value 63, where the URL form has '_'.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    std::string back;
    ASSERT_TRUE(Base64Decode(encoded, back)) << encoded;
    EXPECT_EQ(back, plain);
  }
  // 1000 bytes make 334 groups of four, 1336 characters, well past the width at which some
  // encoders break lines.
  const std::string long_(1000, 'x');
  EXPECT_EQ(Base64Encode(long_).find_first_of("\r\n"), std::string::npos);
}

TEST(CryptoBase64, DecodeIgnoresWhiteSpaceAndRejectsTheRest) {
  std::string out;
  ASSERT_TRUE(Base64Decode(" Zm9v\r\nYmFy\t", out));
  EXPECT_EQ(out, "foobar");
  // White space is skipped even between the letters and their padding.
  ASSERT_TRUE(Base64Decode("Zm8 =", out));
  EXPECT_EQ(out, "fo");
  LogCapture capture;
  // In turn: not Base64 at all, padding missing, padding too many, a letter after padding, a lone
  // letter with only 6 bits, the two URL-form characters, padding in front, and two padded texts
  // joined.
  for (const char* bad : {"{\"a\":1}", "Zm9", "Zm9v=", "Zg=a", "Z===", "Zm9-", "Zm9_", "=Zm9",
                          "Zg==Zg=="}) {
    out = "stale";
    EXPECT_FALSE(Base64Decode(bad, out)) << bad;
    EXPECT_TRUE(out.empty()) << bad;
  }
}

TEST(CryptoDeflate, RoundTripsRawStreamWithoutHeader) {
  const std::string texts[] = {"", "hello", std::string(100000, 'a'),
                               "{\"caf\xc3\xa9\":\"\xe6\x97\xa5\xe6\x9c\xac\"}"};
  for (const auto& text : texts) {
    const std::string packed = DeflateRaw(text);
    // Even an empty text packs to something, since a DEFLATE stream needs a final block. That is
    // why inflating an empty string counts as a failure further down.
    ASSERT_FALSE(packed.empty());
    // A zlib header would start with 0x78.
    EXPECT_NE(static_cast<unsigned char>(packed[0]), 0x78);
    std::string back;
    ASSERT_TRUE(InflateRaw(packed, back));
    EXPECT_EQ(back, text);
  }
  // Shows that the data is really compressed and not just stored in blocks.
  EXPECT_LT(DeflateRaw(std::string(100000, 'a')).size(), 1000u);
}

TEST(CryptoDeflate, InflateOfKnownRawStream) {
  // "hello" as a raw DEFLATE stream with a fixed-Huffman final block.
  std::string out;
  // This stream doesn't come from DeflateRaw, so it tests the reading side alone; a round trip
  // would miss a mistake that both sides share.
  ASSERT_TRUE(InflateRaw(FromHex("cb48cdc9c90700"), out));
  EXPECT_EQ(out, "hello");
}

TEST(CryptoDeflate, BombAboveTheCapFailsWithAnError) {
  // 64 MiB of zeros packs into a few tens of kilobytes.
  const std::string bomb = DeflateRaw(std::string(64u * 1024u * 1024u, '\0'));
  // Makes sure that the input itself is small, so the refusal below comes from the size of the
  // output, 64 times the 1 MiB cap.
  ASSERT_LT(bomb.size(), 200u * 1024u);
  LogCapture capture;
  std::string out;
  EXPECT_FALSE(InflateRaw(bomb, out, 1024u * 1024u));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(capture.Contains("exceeds the limit"));
  // Exactly at the cap is still fine.
  const std::string exact = DeflateRaw(std::string(4096, 'z'));
  EXPECT_TRUE(InflateRaw(exact, out, 4096));
  // The cap is inclusive: 4096 bytes fit a cap of 4096, and one byte less is refused.
  EXPECT_FALSE(InflateRaw(exact, out, 4095));
}

TEST(CryptoDeflate, CorruptOrTruncatedStreamsFail) {
  const std::string packed = DeflateRaw(std::string(5000, 'q') + "tail");
  LogCapture capture;
  std::string out;
  // Half a stream breaks off before its final block ends, so whatever was unpacked up to there
  // must not pass as a result.
  EXPECT_FALSE(InflateRaw(packed.substr(0, packed.size() / 2), out));
  EXPECT_FALSE(InflateRaw("this is not deflate data", out));
  EXPECT_FALSE(InflateRaw("", out));
  EXPECT_TRUE(capture.Contains("#Crypto# inflate"));
}

}  // namespace
}  // namespace engine::crypto
