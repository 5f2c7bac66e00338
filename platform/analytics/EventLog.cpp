/*
 * Appends JSON records to a file, one line each, and moves the file aside when the next line would
 * take it past the byte limit. Append drives the rest: it opens on demand, rotates if needed, then
 * writes and flushes. The handle and the byte count go together, so a failed write closes the
 * handle and the next Append starts with a fresh open and count.
 */
#include "platform/analytics/EventLog.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace engine::analytics {
namespace {

// "<stem>.<n><ext>" beside the file.
std::filesystem::path Rotated(const std::filesystem::path& file, int n) {
  return file.parent_path() / (file.stem().string() + "." + std::to_string(n) + file.extension().string());
}

}  // namespace

int64_t WallClockNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

EventLog::EventLog(std::filesystem::path file, std::uintmax_t maxBytes) : file_(std::move(file)), maxBytes_(maxBytes) {}

EventLog::~EventLog() { Close(); }

void EventLog::Close() {
  if (out_) std::fclose(out_);
  out_ = nullptr;
}

bool EventLog::Open() {
  if (out_) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  out_ = std::fopen(file_.c_str(), "ab");
  if (!out_) return false;
  const auto size = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : size;
  return true;
}

void EventLog::Rotate() {
  Close();
  std::error_code ec;
  // Moves the oldest first so that no file is overwritten before it has moved on: .1 becomes .2,
  // then the live file becomes .1. Errors are ignored, since at first there is no .1.
  for (int n = kKeptFiles; n > 1; --n) std::filesystem::rename(Rotated(file_, n - 1), Rotated(file_, n), ec);
  std::filesystem::rename(file_, Rotated(file_, 1), ec);
  size_ = 0;
}

bool EventLog::Append(const nlohmann::ordered_json& record) {
  // Texts that are not UTF-8 are written with the bad bytes replaced rather than refused.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  bool open = Open();
  // An empty file is not rotated, so a record larger than the whole limit is still written.
  if (open && size_ > 0 && size_ + line.size() > maxBytes_) {
    Rotate();
    open = Open();
  }
  const bool written = open && std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
  if (written) {
    size_ += line.size();
    return true;
  }
  if (!failureLogged_) {
    failureLogged_ = true;
    Log::Warning("#Analytics# Can't write the event log " + file_.string());
  }
  Close();
  return false;
}

}  // namespace engine::analytics
