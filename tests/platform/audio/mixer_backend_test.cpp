/*
 * Opens the real mixer backend under the dummy audio driver, plays a generated WAV as music and as
 * an effect, and watches the log for warnings. The loaded library is state of the whole process,
 * so the check that it is absent has to run before anything calls Open. The backend is gone before
 * the folder with its sound is removed.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"

namespace engine::audio {
namespace {

bool MixerInProcess() {
  // RTLD_NOLOAD gives a handle only for a library already loaded, so the check doesn't load it.
  // The handle still counts as a reference and has to be closed.
  void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (library) ::dlclose(library);
  return library != nullptr;
}

// Two seconds of 8-bit mono silence at 8 kHz.
std::filesystem::path WriteWav(const std::filesystem::path& file) {
  const uint32_t rate = 8000, bytes = 2 * rate;
  auto le32 = [](std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto le16 = [](std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 36 of header plus 16000 of samples
  // gives 16036.
  le32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  le32(out, 16);
  le16(out, 1);
  le16(out, 1);
  le32(out, rate);
  le32(out, rate);
  le16(out, 1);
  le16(out, 8);
  out.write("data", 4);
  le32(out, bytes);
  // 8-bit samples are unsigned, so silence is 0x80 and not 0.
  out << std::string(bytes, static_cast<char>(0x80));
  return file;
}

struct Warnings {
  Warnings()
      : sink(Log::AddSink([this](eLogLevel level, std::string_view text) {
          if (level >= eLogLevel::Warning) lines.emplace_back(text);
        })) {}
  ~Warnings() { Log::RemoveSink(sink); }
  // Declared before sink, so the list exists before the sink that writes to it is added.
  std::vector<std::string> lines;
  int sink;
};

// The mixer and its codecs stay out of a process that never opens sound; the first Open
// loads them and the backend plays through them.
TEST(SdlMixerBackend, LoadsTheMixerLibraryOnlyWhenSoundOpens) {
  EXPECT_FALSE(MixerInProcess());
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vexmoor-mixer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    Warnings warnings;
    std::unique_ptr<SdlMixerBackend> backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr) << (warnings.lines.empty() ? "" : warnings.lines.front());
    EXPECT_TRUE(MixerInProcess());
    std::shared_ptr<AudioClip> clip = LoadClip(WriteWav(folder / "tone.wav"), "tone");
    ASSERT_NE(clip, nullptr);
    backend->SetGroupVolume(eMixerGroup::Music, 0.5f);
    backend->PlayMusic(*clip);
    EXPECT_TRUE(backend->IsMusicPlaying());
    backend->PauseMusic();
    EXPECT_FALSE(backend->IsMusicPlaying());
    backend->StopMusic();
    backend->PlayEffect(*clip);
    // The message is evaluated only on failure, so front() isn't reached with an empty list.
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();

    // Built by hand, past LoadClip, so the absent file comes to light only when it is played.
    AudioClip missing{"missing", folder / "missing.wav", 1.0f};
    backend->PlayEffect(missing);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("#Audio# Can't play missing"), std::string::npos) << warnings.lines[0];
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::audio
