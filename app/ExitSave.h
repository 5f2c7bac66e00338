#pragma once
// The end of a run saves the game, as leaving it does; a few more frames let the server copy
// go out (bounded in real time).
namespace engine {
class Engine;
}
namespace engine::http {
class IHttpClient;
}
namespace zentaro::vexmoor::game {
class GameSystem;
}

namespace vexmoor::app {

void SaveAtExit(engine::Engine& engine, zentaro::vexmoor::game::GameSystem& game, engine::http::IHttpClient* http);

}  // namespace vexmoor::app
