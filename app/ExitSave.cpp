#include "app/ExitSave.h"

#include <chrono>

#include "game/root/GameSystem.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"

namespace vexmoor::app {

void SaveAtExit(engine::Engine& engine, zentaro::vexmoor::game::GameSystem& game, engine::http::IHttpClient* http) {
  // A game not yet playing has nothing to save.
  if (!game.IsPlaying()) return;
  // Forced: the server copy goes even when one went out a moment ago; it is the last chance.
  game.Save(true);
  if (!http) return;
  engine::RunOptions frame;
  frame.headless = true;
  frame.maxFrames = 1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A queued call goes out on the next frame and ends a frame after its reply: wait until
  // nothing has been in flight for a few frames.
  int idle = 0;
  for (int frames = 0; idle < 3 && std::chrono::steady_clock::now() < deadline; ++frames) {
    engine.Run(frame);
    idle = http->PendingCount() == 0 ? idle + 1 : 0;
  }
  if (http->PendingCount() > 0) engine::Log::Warning("#Save# The run ended before the server copy was sent");
}

}  // namespace vexmoor::app
