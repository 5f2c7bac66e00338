#include "kernel/compression/ZipWrapper.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"

namespace {

using zentaro::compression::ZipWrapper;

// An inflater of our own over zlib, so the wire form is checked against a standard raw
// decoder and not only against the code that wrote it.
bool InflateWithZlib(const std::string& packed, std::string& out) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  char chunk[256];
  int status = Z_OK;
  out.clear();
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END;
}

TEST(ZipWrapper, RoundTripsAnyText) {
  const std::string texts[] = {
      "",
      "a",
      R"({"zones":[{"id":"LAB_01","level":3}],"money":1234567890})",
      "Comisaría: café, niño, ¿qué? — 警察 🚓",
      std::string(50000, 'x') + "end",
  };
  for (const std::string& text : texts) {
    const std::string packed = ZipWrapper::CompressString(text);
    EXPECT_EQ(ZipWrapper::DecompressToString(packed), text) << text.substr(0, 40);
  }
}

TEST(ZipWrapper, OutputIsOneLineOfBase64OverARawStream) {
  const std::string text = std::string(3000, 'q') + "{\"k\":\"ñ\"}" + std::string(3000, 'r');
  const std::string packed = ZipWrapper::CompressString(text);
  for (char c : packed) {
    const bool base64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || c == '=';
    ASSERT_TRUE(base64) << "character " << static_cast<int>(c);
  }
  EXPECT_EQ(packed.size() % 4, 0u);
  EXPECT_LT(packed.size(), text.size() / 10);

  std::string bytes;
  ASSERT_TRUE(engine::crypto::Base64Decode(packed, bytes));
  // A zlib header would start with 0x78.
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0x78);
  std::string inflated;
  ASSERT_TRUE(InflateWithZlib(bytes, inflated));
  EXPECT_EQ(inflated, text);
}

TEST(ZipWrapper, TextThatIsNotCompressedComesBackUnchanged) {
  engine::LogCapture log;
  const std::string cases[] = {
      R"({"a":1})",           // JSON: not Base64 at all
      "aGVsbG8gd29ybGQ=",     // Base64 of "hello world", which is no DEFLATE stream
      "abc",                  // Base64 alphabet, bad length
      "YWJj=",                // bad padding
      "////",                 // decodes to bytes of a reserved block type
      "   ",
  };
  for (const std::string& text : cases) EXPECT_EQ(ZipWrapper::DecompressToString(text), text) << text;
  // Plain JSON is the expected uncompressed input, not a failure worth a line.
  log.Clear();
  ZipWrapper::DecompressToString(R"({"a":1})");
  EXPECT_EQ(log.Count("#Compression#"), 0u);
}

TEST(ZipWrapper, InflatedBytesThatAreNotUtf8ComeBackUnchanged) {
  const std::string notText = engine::crypto::Base64Encode(engine::crypto::DeflateRaw("ok \xC3\x28 \xED\xA0\x80"));
  EXPECT_EQ(ZipWrapper::DecompressToString(notText), notText);
}

TEST(ZipWrapper, ABombAboveTheCapIsAnsweredUnchangedAndLogged) {
  // A few kilobytes of Base64 that would inflate to 8 MiB.
  const std::string bomb = ZipWrapper::CompressString(std::string(8u * 1024u * 1024u, '\0'));
  ASSERT_LT(bomb.size(), 64u * 1024u);
  engine::LogCapture log;
  EXPECT_EQ(ZipWrapper::DecompressToString(bomb, 1024u * 1024u), bomb);
  EXPECT_EQ(log.Count("#Compression#"), 1u);

  const std::string exact = ZipWrapper::CompressString(std::string(4096, 'z'));
  EXPECT_EQ(ZipWrapper::DecompressToString(exact, 4096), std::string(4096, 'z'));
  EXPECT_EQ(ZipWrapper::DecompressToString(exact, 4095), exact);
}

}  // namespace
