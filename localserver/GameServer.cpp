/*
 * Answers a game client's calls over local HTTP from a data bundle and a SQL database. A POST
 * passes from the handler made in Start through HandleCall, which checks its signature, to
 * Dispatch, which checks the session and runs the command's method; a GET goes to HandleDownload.
 * Dispatch and what it calls run inside one transaction that is kept only if the reply's result is
 * kResultOk, so a command refuses by returning an error reply and undoes nothing itself. Open
 * fills the data the calls read; to listen before it is done, call HoldRequestsUntilOpen, then
 * Start, then Open.
 */
#include "localserver/GameServer.h"

#include <openssl/rand.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "localserver/HttpServer.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "localserver/templates/TemplateCommands.h"
#include "platform/log/Log.h"
#include "platform/signin/SignIn.h"
#include "platform/time/LocalClock.h"

namespace zentaro::localserver {

namespace {

constexpr const char* kTag = "#LocalServer# ";
// The store receipts that bought something, and the first reply to each registration by its
// call id: enciphered under that id, which only its sender holds (the table keeps a digest of
// it), as the reply carries the player's secret and session.
constexpr const char* kOwnSchema = R"SQL(
CREATE TABLE IF NOT EXISTS used_receipts (
  receipt_id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  product TEXT NOT NULL,
  created INTEGER NOT NULL,
  reply TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS registrations (
  call_digest TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  created INTEGER NOT NULL,
  reply TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS registrations_by_user ON registrations(user_id);
)SQL";
// The handler in Start knows this page by its leading "<html" and then sends it as text/html, so
// the text has to keep that beginning.
constexpr const char* kHtmlPage = "<html><head><title>Blocked</title></head><body>Access denied</body></html>";

// Rounds down on both sides of zero, as plain division would put the last day before 1970 into day
// 0: -1 gives (-1 - 86399) / 86400 = -1, while 0 to 86399 give 0 and 86400 gives 1.
int64_t UtcDay(int64_t seconds) { return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400; }

// Keeps empty parts, so n separators make n + 1 parts: "a//b" gives "a", "" and "b", and an empty
// text gives one empty part. The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

GameServer::GameServer(LocalServerSettings settings)
    : settings_(std::move(settings)), clock_([] { return engine::DeviceUnixSeconds(); }) {}

// Stopping here, while the members are still alive, matters because the request handler holds this
// object's pointer and uses its database and templates.
GameServer::~GameServer() { Stop(); }

// Has to be followed by Open or Stop, as the requests that arrive meanwhile block their workers in
// AwaitOpen until one of them changes the state.
void GameServer::HoldRequestsUntilOpen() { requests_.store(kRequestsHeld, std::memory_order_release); }

// The outcome is published only after OpenFiles has returned, so a worker that sees the new state
// also sees the data loaded before it.
bool GameServer::Open(std::string& error) {
  const bool opened = OpenFiles(error);
  int held = kRequestsHeld;
  // Only a held state is replaced. If no hold was asked for, or Stop has already let the requests
  // go, the state stays as it is and nobody needs waking.
  if (requests_.compare_exchange_strong(held, opened ? kRequestsOpened : kRequestsOpenFailed, std::memory_order_acq_rel))
    requests_.notify_all();
  return opened;
}

// Blocks only in the held state. A server on which no hold was set passes straight through, and
// after a failed Open the answer is false at once.
bool GameServer::AwaitOpen() const {
  int state = requests_.load(std::memory_order_acquire);
  // The wait sleeps only while the value is still kRequestsHeld, so a change made between the load
  // and the wait is not missed. The acquiring load pairs with the exchange in Open.
  for (; state == kRequestsHeld; state = requests_.load(std::memory_order_acquire)) requests_.wait(kRequestsHeld);
  return state != kRequestsOpenFailed;
}

// Stops at the first failure with the reason in error. The bundle and prize draws are read before
// the database is touched, and the templates come last because they are handed this object and may
// expect it to be filled.
bool GameServer::OpenFiles(std::string& error) {
  std::ifstream in(settings_.gameDataBundle, std::ios::binary);
  if (!in) {
    error = "the game data bundle " + settings_.gameDataBundle.string() + " can't be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The exact bytes are kept because HandleDownload sends them and the digest in LoginReply is
  // taken over them. Text written again from the parsed JSON could differ in spacing and no longer
  // match.
  bundleText_ = text.str();
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // turns into an error.
  Json bundle = Json::parse(bundleText_, nullptr, false);
  if (bundle.is_discarded() || !bundle.is_object() || !bundle.contains("gameData") || !bundle["gameData"].is_object()) {
    error = "the game data bundle " + settings_.gameDataBundle.string() + " has no \"gameData\" object";
    return false;
  }
  gameData_ = std::move(bundle["gameData"]);
  bundleName_ = settings_.gameDataBundle.filename().string();
  bundleMd5_ = engine::crypto::Md5Hex(bundleText_);
  // A resource without a usable "initial" is listed with 0, so players still get a row for it:
  // {"gold": {"initial": 50}, "gem": {}} gives gold 50 and gem 0.
  initialResources_ = Json::object();
  if (const auto it = gameData_.find("resources"); it != gameData_.end() && it->is_object()) {
    for (const auto& [id, resource] : it->items()) {
      const auto initial = resource.is_object() ? IntParam(resource, "initial") : std::nullopt;
      initialResources_[id] = initial.value_or(0);
    }
  }
  std::ifstream draws(settings_.prizeDraws, std::ios::binary);
  std::ostringstream drawsText;
  drawsText << draws.rdbuf();
  if (!draws || !prizeDraws_.SetDefinition(drawsText.str())) {
    error = "the prize draws " + settings_.prizeDraws.string() + " can't be read";
    return false;
  }
  prizeDraws_.definition.reset();  // the parsed tables are what draws use
  if (!OpenDatabase(error)) return false;
  // Runs at every start; IF NOT EXISTS leaves tables that are already there, and their rows,
  // alone. The transaction makes both tables or neither.
  if (!db_.Transaction([this] { return db_.Execute(kOwnSchema); })) {
    error = "the server's tables can't be made";
    return false;
  }
  templates_ = std::make_unique<TemplateCommands>(*this);
  return templates_->Open(error);
}

// Opens the database, or, where keepDamagedAside_ allows it, moves a damaged one out of the way
// and starts a new one. The damaged file is renamed and not deleted, and its new path is left in
// databaseKeptAside_.
bool GameServer::OpenDatabase(std::string& error) {
  const std::filesystem::path path = settings_.DatabasePath();
  if (db_.Open(path, error, keepDamagedAside_)) return true;
  // Only damage found by the open justifies a new database. After any other failure the file stays
  // in place, as replacing it would lose the players of a database that may open next time.
  if (!keepDamagedAside_ || !db_.OpenFoundDamage()) return false;
  const std::optional<std::filesystem::path> aside = engine::KeepAside(path, ".unreadable");
  if (!aside) {
    error += "; it can't be kept aside (" + engine::DescribeWriteError(errno) + ")";
    return false;
  }
  // Its journal goes with it: left beside the new file, SQLite would play it into that one.
  for (const char* companion : {"-wal", "-journal", "-shm"}) {
    // The suffix is joined with += because / would add a folder level: "game.db" has to become
    // "game.db-wal", the name SQLite gives its companion files.
    std::filesystem::path from = path;
    from += companion;
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::path to = *aside;
    to += companion;
    // The name matching the kept database is tried first, since SQLite finds a journal by the
    // database's name and could then still read the pair. If that fails, the journal is at least
    // moved away under a name of its own.
    if (!engine::RenameNoReplace(from, to) && !engine::KeepAside(from, ".unreadable")) {
      error += "; its journal " + from.string() + " can't be kept aside";
      return false;
    }
  }
  engine::Log::Error(std::string(kTag) + "The database can't be used (" + error + "); kept aside as " + aside->string() +
                     ", and a new one is made");
  databaseKeptAside_ = aside->string();
  // The first failure is in the log by now; left in error, it would accompany a successful open.
  error.clear();
  return db_.Open(path, error);
}

// A server already running is stopped first, and that also lets go of a hold. For a restart with
// held requests, call Stop, then HoldRequestsUntilOpen, then Start.
bool GameServer::Start(int port, std::string& error) {
  Stop();
  HttpLimits limits;
  limits.maxBodyBytes = settings_.maxBodyBytes;
  limits.requestTimeout = std::chrono::milliseconds(settings_.requestTimeoutMs);
  limits.idleTimeout = std::chrono::milliseconds(settings_.idleTimeoutMs);
  limits.writeTimeout = std::chrono::milliseconds(settings_.writeTimeoutMs);
  limits.workers = settings_.workerThreads;
  limits.maxConnections = settings_.maxConnections;
  limits.smallBodyBytes = settings_.smallBodyBytes;
  limits.bodiesInFlightBytes = settings_.bodiesInFlightBytes;
  // Both prefixes are captured by value because the handler outlives this function. With the entry
  // point "game", the path "/game.php/User/Login" leaves the command "User/Login". The storage
  // path must bring its own trailing slash, as HandleDownload compares what is left with the
  // bundle's name directly.
  const std::string callPrefix = "/" + settings_.entryPoint + ".php/";
  const std::string storagePrefix = "/" + settings_.storagePath;
  http_ = std::make_unique<HttpServer>(limits, [this, callPrefix, storagePrefix](const HttpRequest& request) {
    HttpResponse response;
    // A held request occupies its worker here until the outcome is known. After a failed Open it
    // gets an empty 503 instead of running against data that was not loaded.
    if (!AwaitOpen()) {
      response.status = 503;
      response.contentType.clear();
      return response;
    }
    // Searching backwards from position 0 can match only at the start of the path, so this is a
    // plain prefix test. Refused calls are still answered with JSON that carries an error code,
    // not with an HTTP error status.
    if (request.method == "POST" && request.path.rfind(callPrefix, 0) == 0) {
      response.body = HandleCall(std::string_view(request.path).substr(callPrefix.size()), request.body);
      if (response.body.rfind("<html", 0) == 0) response.contentType = "text/html";
      return response;
    }
    std::optional<std::string> content;
    if (request.method == "GET" && request.path.rfind(storagePrefix, 0) == 0)
      content = HandleDownload(std::string_view(request.path).substr(storagePrefix.size()));
    // Other methods, paths outside the storage prefix and saves that do not exist all arrive here
    // without content and get the same 404.
    if (!content) {
      response.status = 404;
      response.contentType.clear();
      return response;
    }
    response.contentType = "application/octet-stream";
    response.body = std::move(*content);
    return response;
  });
  // Dropping the server that failed to start makes a later Stop return at once.
  if (!http_->Start(port, error)) {
    http_.reset();
    port_ = 0;
    return false;
  }
  port_ = http_->Port();
  engine::Log::Info(std::string(kTag) + "Listening on 127.0.0.1:" + std::to_string(port_));
  return true;
}

// Can be called repeatedly, as it does nothing without a server. Stopping while requests are held
// leaves the state at kRequestsOpenFailed, which a later Open does not change;
// HoldRequestsUntilOpen has to be called again before it.
void GameServer::Stop() {
  if (!http_) return;
  // Requests still held for an Open that will not come are let go, or the workers could not end.
  if (int held = kRequestsHeld; requests_.compare_exchange_strong(held, kRequestsOpenFailed)) requests_.notify_all();
  http_->Stop();
  http_.reset();
  port_ = 0;
}

std::string GameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// A fault with an empty command applies to whichever call comes next. Several faults for one
// command are used up in the order they were added.
void GameServer::AddFault(Fault fault) {
  std::lock_guard lock(faultsMutex_);
  faults_.push_back(std::move(fault));
  hasFaults_ = true;
}

void GameServer::ClearFaults() {
  std::lock_guard lock(faultsMutex_);
  faults_.clear();
  hasFaults_ = false;
}

// Hands out the first fault that fits and uses up one of its count: a count of 2 serves two calls
// and is then erased. A count of 0 or less still serves one call, as it is lowered before it is
// tested. hasFaults_ spares calls the lock when nothing is set.
std::optional<Fault> GameServer::TakeFault(std::string_view command) {
  if (!hasFaults_) return std::nullopt;
  std::lock_guard lock(faultsMutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!it->command.empty() && it->command != command) continue;
    // Copied before the count is lowered, because erasing the entry would destroy what is
    // returned.
    Fault fault = *it;
    if (--it->count <= 0) faults_.erase(it);
    hasFaults_ = !faults_.empty();
    return fault;
  }
  return std::nullopt;
}

// The text is twice as long as the bytes asked for: 16 bytes give 32 hex digits. An empty result
// means that the random source failed, and callers must not use it as an id or secret.
std::string GameServer::NewSecret(std::size_t bytes) const {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) return {};
  return engine::crypto::ToHexLower(raw);
}

// Turns one form body into one reply text; refusals and exceptions become error replies too.
// Faults that replace the answer return before the call is looked at, so nothing is applied. Delay
// and CutJson let the call be applied and affect only how its answer arrives, which lets a
// client's re-send be tried out.
std::string GameServer::HandleCall(std::string_view command, std::string_view formBody) {
  if (!command.empty() && command.front() == '/') command.remove_prefix(1);
  const std::optional<Fault> fault = TakeFault(command);
  if (fault) {
    switch (fault->kind) {
      case Fault::eKind::Delay: break;
      case Fault::eKind::HtmlPage: return kHtmlPage;
      case Fault::eKind::GivenResult:
        return ReplyText(Json{{"result", fault->result}, {"errorCode", fault->errorCode}});
      case Fault::eKind::AnotherDevice: return ReplyText(ErrorReply(ErrorCodes::ResultSessionAnotherDevice));
      case Fault::eKind::CutJson: break;
    }
  }

  Json reply;
  try {
    const auto form = ParseForm(formBody, settings_.maxFieldBytes);
    const Command* found = FindCommand(command);
    // Each test guards the next: both fields must be present before at() reads them, and the MD5
    // of data followed by the signing hash must equal data2 before data is parsed.
    if (!form || !form->contains("data") || !form->contains("data2")) {
      reply = ErrorReply(ErrorCodes::BadParameters);
    } else if (!SameDigest(engine::crypto::Md5Hex(form->at("data") + settings_.signingHash), form->at("data2"))) {
      reply = ErrorReply(ErrorCodes::BadSign);
    } else if (auto params = ParseRequest(form->at("data")); !params || !found) {
      // An unknown command gets the same code as parameters that can't be parsed, and only once
      // the signature has matched.
      reply = ErrorReply(ErrorCodes::BadParameters);
    } else {
      CallContext call{command, form->at("data"), std::move(*params), {}, {}};
      // The sessions table holds digests, so only the digest travels on. A missing or empty
      // session leaves it empty, which CheckSession answers with ResultSessionNotFound.
      if (found->needsSession) {
        const auto session = TextParam(call.params, "session");
        if (session && !session->empty()) call.sessionDigest = engine::crypto::Sha256Hex(*session);
      }
      bool applied = false;
      const bool committed = db_.Transaction([&] {
        reply = Dispatch(*found, call);
        applied = reply.value("result", 0) == kResultOk;
        return applied;  // a refused call leaves nothing behind
      });
      // The handler's reply already says success, but nothing was kept; sent as it is, the client
      // would believe in a change that does not exist.
      if (applied && !committed) reply = ErrorReply(ErrorCodes::UnexpectedException);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kTag) + "Call " + std::string(command) + " failed: " + e.what());
    reply = ErrorReply(ErrorCodes::UnexpectedException);
  }

  std::string text = ReplyText(reply);
  // A reply of 100 characters is cut to 50. The transaction has ended by now, so the change stands
  // although the client can't read the answer.
  if (fault && fault->kind == Fault::eKind::CutJson) text.resize(text.size() / 2);
  // Applied at once, answered late: what a client sees when its time-out beats the reply.
  if (fault && fault->kind == Fault::eKind::Delay) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
  return text;
}

// Looks among the built-in commands first, so a template can't replace one of them. Before Open
// has made the templates, a name not in the table gives null, which HandleCall refuses.
const GameServer::Command* GameServer::FindCommand(std::string_view command) const {
  // The flags are needsSession and changesState. The second one means that Dispatch keeps the
  // reply for re-sends, not that the command writes: User/UpdateToken writes, but repeating it
  // stores the same values. Register and Login have no session user to keep a reply under, and
  // Register keeps its own. A new command that must not be applied twice needs both flags set.
  static const std::map<std::string, Command, std::less<>> commands = {
      {"User/Register", {&GameServer::Register, false, false}},
      {"User/Login", {&GameServer::Login, false, false}},
      {"GameData/Refresh", {&GameServer::GameDataRefresh, true, false}},
      {"Save/SaveData", {&GameServer::SaveData, true, true}},
      {"Save/LoadData", {&GameServer::LoadData, true, false}},
      {"User/UpdateToken", {&GameServer::UpdateToken, true, false}},
      {"User/CheckLink", {&GameServer::CheckLink, true, false}},
      {"User/UpdateLink", {&GameServer::UpdateLink, true, true}},
      {"echo", {&GameServer::Echo, false, false}},
      {"User/UsePremium", {&GameServer::UsePremium, true, true}},
      {"Spin/Launch", {&GameServer::SpinLaunch, true, true}},
      {"Quests/Claim", {&GameServer::QuestsClaim, true, true}},
      {"TokenEntity/LevelUp", {&GameServer::TokenEntityLevelUp, true, true}},
      {"TokenEntity/BuyLevelUp", {&GameServer::TokenEntityBuyLevelUp, true, true}},
      {"OfficeRoom/ClaimPrize", {&GameServer::ClaimTierPrize, true, true}},
      {"Buy/InGame", {&GameServer::BuyInGame, true, true}},
      {"Sales/Refresh", {&GameServer::SalesRefresh, true, false}},
      {"InApps/Purchase", {&GameServer::InAppPurchase, true, true}},
  };
  const auto it = commands.find(command);
  if (it != commands.end()) return &it->second;
  return templates_ ? templates_->Find(command) : nullptr;
}

// The session is checked first because it supplies the user id under which replies are kept. As
// the handler's changes and the kept reply share the caller's transaction, neither can be stored
// without the other.
Json GameServer::Dispatch(const Command& command, CallContext& call) {
  if (command.needsSession) {
    if (const int code = CheckSession(call); code != ErrorCodes::None) return ErrorReply(code);
  }
  if (!command.changesState) return Run(command, call);

  // A call names itself with an id of its own, the same on every try: a re-sent one (its
  // first reply lost) is answered with that reply and not applied again. A call without an
  // id is always applied; two calls are never taken for one because their texts match.
  const auto found = call.params.find(kCallIdParameter);
  if (found == call.params.end()) return Run(command, call);
  if (!found->is_string() || !IsSafeName(found->get_ref<const std::string&>()))
    return ErrorReply(ErrorCodes::BadParameters);
  // This refers into call.params and is bound again after the handler has run, so a handler must
  // not remove or replace that parameter.
  const std::string& callId = found->get_ref<const std::string&>();
  const int64_t now = Now();
  {
    auto previous = db_.Prepare("SELECT command, reply FROM applied_calls WHERE user_id = ?1 AND call_id = ?2");
    previous.Bind(1, call.userId).Bind(2, callId);
    if (previous.Next()) {
      // One id names one call: the same id on another command is no re-send.
      if (previous.Text(0) != call.command) return ErrorReply(ErrorCodes::BadParameters);
      // Only successful replies are stored, so a reply returned here makes HandleCall commit; the
      // only change it can then contain is the session's last_used.
      Json stored = Json::parse(previous.Text(1), nullptr, false);
      if (!stored.is_discarded()) return stored;
    }
  }
  Json reply = Run(command, call);
  // A refused call is not remembered, since it changed nothing: the same id may succeed later, for
  // instance once the player can afford the purchase.
  if (reply.value("result", 0) == kResultOk) {
    // Kept as long as the session that sent it lives: a captured call replayed at any time
    // either meets its id here or a session that is no longer good.
    db_.Prepare("INSERT OR REPLACE INTO applied_calls (user_id, call_id, command, created, reply, session) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, call.userId)
        .Bind(2, callId)
        .Bind(3, call.command)
        .Bind(4, now)
        .Bind(5, ReplyText(reply))
        .Bind(6, call.sessionDigest)
        .Run();
  }
  return reply;
}

// Fills in call.userId, which handlers rely on as the player's identity instead of an id named in
// the parameters. A superseded session has its own code, so the client can tell a login elsewhere
// from a session that ran out.
int GameServer::CheckSession(CallContext& call) {
  if (call.sessionDigest.empty()) return ErrorCodes::ResultSessionNotFound;
  const std::string& digest = call.sessionDigest;
  const int64_t now = Now();
  bool used = false;
  {
    // OpenSession inserts a session without last_used, so the later of the two times counts as its
    // last activity.
    auto query =
        db_.Prepare("SELECT user_id, superseded, MAX(created, last_used), last_used FROM sessions WHERE digest = ?1");
    query.Bind(1, digest);
    if (!query.Next()) return ErrorCodes::ResultSessionNotFound;
    if (query.Int(1) != 0) return ErrorCodes::ResultSessionAnotherDevice;
    // The limit itself is still good: with 3600 seconds allowed, a session last active at 1000
    // passes at 4600 and is refused at 4601.
    if (now - query.Int(2) > settings_.sessionIdleSeconds) return ErrorCodes::ResultSessionNotFound;
    call.userId = query.Text(0);
    used = query.Int(3) == now;
  }
  // Written once a second at most: a call that only reads then commits without writing.
  if (!used) db_.Prepare("UPDATE sessions SET last_used = ?2 WHERE digest = ?1").Bind(1, digest).Bind(2, now).Run();
  return ErrorCodes::None;
}

// Returns the session in clear for the reply and stores only its digest. Callers pass an empty
// result on unchecked, so the failure is reported through the database.
std::string GameServer::OpenSession(const std::string& userId) {
  // Older sessions are marked and not deleted, so that CheckSession can still recognise them as
  // replaced. This comes before the clean-up below, which then also drops their applied calls. The
  // clean-up's time limit agrees with CheckSession: a session exactly at the idle limit keeps its
  // ids.
  db_.Prepare("UPDATE sessions SET superseded = 1 WHERE user_id = ?1 AND superseded = 0").Bind(1, userId).Run();
  // The applied ids of sessions no longer good, this user's and any other's: a replay of
  // their calls is refused at the session already.
  db_.Prepare(
         "DELETE FROM applied_calls WHERE NOT EXISTS (SELECT 1 FROM sessions s WHERE s.digest = applied_calls.session "
         "AND s.superseded = 0 AND MAX(s.created, s.last_used) >= ?1)")
      .Bind(1, Now() - settings_.sessionIdleSeconds)
      .Run();
  std::string session = NewSecret(settings_.secretBytes);
  if (session.empty()) {
    db_.MarkFailed("no random bytes for a session");
    return {};
  }
  db_.Prepare("INSERT INTO sessions (digest, user_id, created) VALUES (?1, ?2, ?3)")
      .Bind(1, engine::crypto::Sha256Hex(session))
      .Bind(2, userId)
      .Bind(3, Now())
      .Run();
  return session;
}

// Gives an empty object for an unknown user, not an error. The user's row stays open while the
// other queries run, because its remaining columns are read at the end.
Json GameServer::PlayerRecord(const std::string& userId) {
  Json player = Json::object();
  auto user = db_.Prepare("SELECT nick, device, first_session, data_save_time FROM users WHERE id = ?1");
  user.Bind(1, userId);
  if (!user.Next()) return player;
  player["id_user"] = userId;
  player["nick"] = user.Text(0);
  player["device"] = user.Text(1);
  Json resources = Json::object();
  auto amounts = db_.Prepare("SELECT resource, amount FROM resources WHERE user_id = ?1 ORDER BY rowid");
  amounts.Bind(1, userId);
  while (amounts.Next()) resources[amounts.Text(0)] = amounts.Int(1);
  player["resources"] = std::move(resources);
  // A fixed value, like arena_rank below; neither is read from the database.
  player["elo"] = 0;
  Json social = Json::object();
  auto links = db_.Prepare(
      "SELECT network, platform_id, real_name, email, extra FROM social_links WHERE user_id = ?1 ORDER BY network");
  links.Bind(1, userId);
  while (links.Next()) {
    // Keyed by network, which fits UpdateLink: it refuses a second platform id for the same
    // account and network.
    social[links.Text(0)] = Json{{"id", links.Text(1)},
                                 {"social_network", links.Text(0)},
                                 {"real_name", links.Text(2)},
                                 {"email", links.Text(3)},
                                 {"extra", links.Text(4)}};
  }
  player["social_network_data"] = std::move(social);
  player["first_session"] = user.Int(2);
  player["arena_rank"] = "notRanked";
  player["data_save_time"] = user.Int(3);
  return player;
}

// Shared by registration and login. Callers add missing resources first, or the player record
// would lack them. The bundle name sent here is also the path HandleDownload accepts, and "crc"
// carries the MD5 of the bundle's bytes.
Json GameServer::LoginReply(const std::string& userId, const std::string& session) {
  Json reply = OkReply();
  reply["session"] = session;
  reply["time_reference"] = Now();
  reply["gameDataBundle"] = Json{{"bundleName", bundleName_}, {"crc", bundleMd5_}};
  reply["player"] = PlayerRecord(userId);
  // Every player is assigned the server's sales the first time it is sent its records; later
  // replies only read them.
  AssignSales(userId);
  reply["dynamicData"] = DynamicData(userId);
  reply["chat_history"] = Json::array();
  return reply;
}

// Existing amounts stay as they are: a player with 7 gold keeps 7 when the initial amount is 50,
// and only a resource without a row gets one. That makes it fit to run at every login.
void GameServer::AddMissingResources(const std::string& userId) {
  for (const auto& [id, amount] : initialResources_.items()) {
    db_.Prepare("INSERT OR IGNORE INTO resources (user_id, resource, amount) VALUES (?1, ?2, ?3)")
        .Bind(1, userId)
        .Bind(2, id)
        .Bind(3, amount.get<int64_t>())
        .Run();
  }
}

Json GameServer::Register(CallContext& call) {
  // A registration re-sent after its reply was lost names the same call id: it gets the first
  // reply, not a second player. Kept until the player first logs in, which shows the reply
  // arrived, or for the session's life.
  const auto callId = call.params.find(kCallIdParameter);
  std::string callDigest;
  if (callId != call.params.end()) {
    if (!callId->is_string() || !IsSafeName(callId->get_ref<const std::string&>()))
      return ErrorReply(ErrorCodes::BadParameters);
    const std::string& id = callId->get_ref<const std::string&>();
    // The prefix ties the digest to registrations, so the table does not hold the plain digest of
    // the id.
    callDigest = engine::crypto::Sha256Hex("register:" + id);
    auto first = db_.Prepare("SELECT reply FROM registrations WHERE call_digest = ?1 AND created >= ?2");
    first.Bind(1, callDigest).Bind(2, Now() - settings_.sessionIdleSeconds);
    std::string text;
    // An expired, undecipherable or unparsable entry counts as no entry, and the registration goes
    // on to make a player.
    if (first.Next() && engine::crypto::StringCipherDecrypt(first.Text(0), id, text)) {
      Json reply = Json::parse(text, nullptr, false);
      if (!reply.is_discarded()) return reply;
    }
  }
  Json reply = NewPlayer(call);
  // Without a call id a re-send can't be recognised, so nothing is stored; a failed registration
  // is left free to be tried again.
  if (callDigest.empty() || reply.value("result", 0) != kResultOk) return reply;
  std::string enciphered;
  if (!engine::crypto::StringCipherEncrypt(ReplyText(reply), callId->get_ref<const std::string&>(), enciphered))
    return reply;  // answered all the same; only a re-send would make a second player
  // Clears out the entries of players who never logged in, as Login removes only those of its own
  // user.
  db_.Prepare("DELETE FROM registrations WHERE created < ?1").Bind(1, Now() - settings_.sessionIdleSeconds).Run();
  db_.Prepare("INSERT OR REPLACE INTO registrations (call_digest, user_id, created, reply) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, callDigest)
      .Bind(2, reply["player"].value("id_user", ""))
      .Bind(3, Now())
      .Bind(4, enciphered)
      .Run();
  return reply;
}

// Writes the user and the resources before LoginReply reads them back. The secret is stored only
// as a digest and Login does not send it again, so the client has to keep it from this reply.
Json GameServer::NewPlayer(CallContext& call) {
  const std::string userId = NewSecret(settings_.userIdBytes);
  const std::string secret = NewSecret(settings_.secretBytes);
  // Tested before the first write, so that no user is stored with an empty id or the digest of an
  // empty secret.
  if (userId.empty() || secret.empty()) return ErrorReply(ErrorCodes::UnexpectedException);
  // Serves as both first_session and last_login, so a login later on the same UTC day is not
  // reported as the first of the day. Overlong texts are cut and do not fail the registration.
  const int64_t now = Now();
  // A platform id sent with a registration is only a claim: nothing is linked from it.
  db_.Prepare(
         "INSERT INTO users (id, secret_digest, device, lang, country, first_session, last_login) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)")
      .Bind(1, userId)
      .Bind(2, engine::crypto::Sha256Hex(secret))
      .Bind(3, TextParamCut(call.params, "device", 256))
      .Bind(4, TextParamCut(call.params, "lang", 16))
      .Bind(5, TextParamCut(call.params, "country", 16))
      .Bind(6, now)
      .Run();
  AddMissingResources(userId);
  Json reply = LoginReply(userId, OpenSession(userId));
  reply["install_secret"] = secret;
  return reply;
}

// Replaces the player's earlier session, so another device still using it gets
// ResultSessionAnotherDevice on its next call.
Json GameServer::Login(CallContext& call) {
  const auto userId = TextParam(call.params, "id_user");
  const auto secret = TextParam(call.params, "install_secret");
  if (!userId || userId->empty() || !secret) return ErrorReply(ErrorCodes::BadParameters);
  auto user = db_.Prepare("SELECT secret_digest, last_login FROM users WHERE id = ?1");
  user.Bind(1, *userId);
  // An unknown id and a wrong secret answer alike.
  if (!user.Next() || !SameDigest(user.Text(0), engine::crypto::Sha256Hex(*secret)))
    return ErrorReply(ErrorCodes::UnableToLoadUser);
  const int64_t now = Now();
  // Worked out from the old last_login before the update below. Calendar days count, not elapsed
  // time: 86399 and 86400 are one second apart but fall on days 0 and 1, so the flag is true.
  const bool firstOfDay = UtcDay(user.Int(1)) != UtcDay(now);
  db_.Prepare("UPDATE users SET last_login = ?2 WHERE id = ?1").Bind(1, *userId).Bind(2, now).Run();
  // The registration's reply arrived, or the secret would not be known.
  db_.Prepare("DELETE FROM registrations WHERE user_id = ?1").Bind(1, *userId).Run();
  // A resource the game data gained after the player registered starts at its initial amount.
  AddMissingResources(*userId);
  Json reply = LoginReply(*userId, OpenSession(*userId));
  reply["first_session_of_day"] = firstOfDay;
  return reply;
}

Json GameServer::GameDataRefresh(CallContext&) {
  Json reply = OkReply();
  // Copied and not moved, since later calls are answered from the same gameData_.
  reply["gameData"] = gameData_;
  return reply;
}

// Stores one named save, replacing the text and time kept under that name. The time comes from the
// client and must lie between 0 and 2147483647.
Json GameServer::SaveData(CallContext& call) {
  const auto name = TextParam(call.params, "data_name");
  const auto body = TextParam(call.params, "body");
  const auto time = IntParam(call.params, "data_time");
  if (!name || !IsSafeName(*name) || !body || !time || *time < 0 || *time > INT32_MAX)
    return ErrorReply(ErrorCodes::BadParameters);
  // What the player keeps under its other names, so a save that replaces one of its own is
  // measured without the copy it replaces.
  {
    // LENGTH of a text counts characters, so the body is cast to a blob to count bytes, the unit
    // of body->size() below.
    auto others = db_.Prepare(
        "SELECT COUNT(*), COALESCE(SUM(LENGTH(CAST(body AS BLOB))), 0) FROM saves WHERE user_id = ?1 AND data_name <> ?2");
    others.Bind(1, call.userId).Bind(2, *name);
    if (!others.Next()) return ErrorReply(ErrorCodes::UnexpectedException);
    // With a limit of 5 names, a player who has 5 can still rewrite one, as only 4 others are
    // counted, but a sixth name meets 5 others and is refused.
    if (others.Int(0) >= settings_.maxSaveNames) return ErrorReply(kErrorSaveNamesFull);
    // Reaching the limit exactly is allowed: with 1000 bytes permitted and 900 under other names,
    // a body of 100 bytes fits and one of 101 does not.
    if (static_cast<uint64_t>(others.Int(1)) + body->size() > settings_.maxSaveBytes)
      return ErrorReply(kErrorSaveBytesFull);
  }
  db_.Prepare(
         "INSERT INTO saves (user_id, data_name, data_time, body) VALUES (?1, ?2, ?3, ?4) "
         "ON CONFLICT (user_id, data_name) DO UPDATE SET data_time = excluded.data_time, body = excluded.body")
      .Bind(1, call.userId)
      .Bind(2, *name)
      .Bind(3, *time)
      .Bind(4, *body)
      .Run();
  // Holds the time sent with the most recent save under any name, so it can go back if the client
  // sends an earlier one.
  db_.Prepare("UPDATE users SET data_save_time = ?2 WHERE id = ?1").Bind(1, call.userId).Bind(2, *time).Run();
  return OkReply();
}

Json GameServer::LoadData(CallContext& call) {
  const auto name = TextParam(call.params, "data_name");
  if (!name || !IsSafeName(*name)) return ErrorReply(ErrorCodes::BadParameters);
  auto save = db_.Prepare("SELECT body FROM saves WHERE user_id = ?1 AND data_name = ?2");
  save.Bind(1, call.userId).Bind(2, *name);
  // A name without a save is answered with the code Login uses for an unknown user; the client has
  // to tell the two apart by the command it sent.
  if (!save.Next()) return ErrorReply(ErrorCodes::UnableToLoadUser);
  Json reply = OkReply();
  reply["body"] = save.Text(0);
  return reply;
}

Json GameServer::UpdateToken(CallContext& call) {
  const auto named = TextParam(call.params, "id_user");
  // The id is optional here, but one that is sent must be the session's own.
  if (named && *named != call.userId) return ErrorReply(ErrorCodes::BadParameters);
  const auto token = TextParam(call.params, "token");
  // An overlong token is refused while the language is merely cut, because a shortened token would
  // be a different token.
  if (!token || token->size() > 4096) return ErrorReply(ErrorCodes::BadParameters);
  db_.Prepare("UPDATE users SET push_token = ?2, push_language = ?3 WHERE id = ?1")
      .Bind(1, call.userId)
      .Bind(2, *token)
      .Bind(3, TextParamCut(call.params, "language", 64))
      .Run();
  return OkReply();
}

// Looks only at the session's own links: a platform id linked to another account is answered as if
// the link did not exist.
Json GameServer::CheckLink(CallContext& call) {
  const auto platformId = TextParam(call.params, "id");
  if (!platformId || platformId->empty()) return ErrorReply(ErrorCodes::BadParameters);
  auto link = db_.Prepare("SELECT 1 FROM social_links WHERE user_id = ?1 AND platform_id = ?2");
  link.Bind(1, call.userId).Bind(2, *platformId);
  if (!link.Next()) return ErrorReply(ErrorCodes::SocialNetworkLinkDoesNotExist);
  Json reply = OkReply();
  reply["player"] = PlayerRecord(call.userId);
  return reply;
}

// Links a platform id to the session's account, at most one for each network. Sending an existing
// link again is accepted and refreshes its name, email and extra text.
Json GameServer::UpdateLink(CallContext& call) {
  const auto platformId = TextParam(call.params, "id");
  const auto network = TextParam(call.params, "socialNetwork");
  const auto named = TextParam(call.params, "idUser");
  if (!platformId || platformId->empty() || platformId->size() > 256 || !network || !IsSafeName(*network))
    return ErrorReply(ErrorCodes::BadParameters);
  // Only the session's own account is ever linked, and a link is never taken from another
  // account: "forceOverride" is not honoured.
  if (named && *named != call.userId) return ErrorReply(ErrorCodes::BadParameters);
  // A platform id is only a claim until the sign-in's proof of it comes along.
  const auto proof = TextParam(call.params, "proof");
  const std::string expected = engine::signin::DesktopSignInProof(settings_.signInServiceKey, *platformId);
  // An empty expected proof is refused outright, as an empty proof from the client could otherwise
  // match it.
  if (!proof || expected.empty() || !SameDigest(*proof, expected)) return ErrorReply(ErrorCodes::BadParameters);
  // Looks for two conflicts at once: the platform id held by some account, and another platform id
  // this account already has on the network.
  auto existing = db_.Prepare(
      "SELECT user_id, platform_id FROM social_links WHERE (network = ?1 AND platform_id = ?2) OR "
      "(network = ?1 AND user_id = ?3)");
  existing.Bind(1, *network).Bind(2, *platformId).Bind(3, call.userId);
  // The one row let through is the very link being asked for. If player 1 has id 10, asking for 10
  // again passes, while player 1 asking for 11 or player 2 asking for 10 is refused. The replace
  // below therefore can't take over a different link.
  while (existing.Next()) {
    if (existing.Text(0) != call.userId || existing.Text(1) != *platformId)
      return ErrorReply(ErrorCodes::SocialNetworkLinkAlreadyExists);
  }
  db_.Prepare(
         "INSERT OR REPLACE INTO social_links (user_id, network, platform_id, real_name, email, extra) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, call.userId)
      .Bind(2, *network)
      .Bind(3, *platformId)
      .Bind(4, TextParamCut(call.params, "realName", 256))
      .Bind(5, TextParamCut(call.params, "email", 256))
      .Bind(6, TextParamCut(call.params, "extra", 1024))
      .Run();
  Json reply = OkReply();
  reply["player"] = PlayerRecord(call.userId);
  return reply;
}

// Needs no session, so a client can use it to test signing and transport alone; without "voice"
// the message is empty.
Json GameServer::Echo(CallContext& call) {
  Json reply = OkReply();
  reply["message"] = TextParam(call.params, "voice").value_or("");
  return reply;
}

// Takes the path after the storage prefix and returns no value for whatever is neither the bundle
// nor an existing save.
std::optional<std::string> GameServer::HandleDownload(std::string_view path) {
  if (path == bundleName_) return bundleText_;
  // <entry point>/<user_data|test_user_data>/k/ke/key/key_/<user id>/<data name>
  const auto parts = Split(path, '/');
  // With the entry point "game" and the user id "game1234ab", the key is "1234ab" and the path is
  // game/user_data/1/12/123/1234/game1234ab/<data name>, which makes 8 parts.
  if (parts.size() != 8 || parts[0] != settings_.entryPoint) return std::nullopt;
  // Both folder names lead to the same saves.
  if (parts[1] != "user_data" && parts[1] != "test_user_data") return std::nullopt;
  const std::string_view userId = parts[6];
  const std::string_view name = parts[7];
  // The length test has to come before the key is taken: it guarantees the four characters
  // compared below and keeps substr from throwing on an id shorter than the entry point.
  if (!IsSafeName(userId) || !IsSafeName(name) || userId.size() < settings_.entryPoint.size() + 4) return std::nullopt;
  const std::string_view key = userId.substr(settings_.entryPoint.size());
  // The folders must repeat the first 1, 2, 3 and 4 characters of the key, so a save has one
  // accepted path under each of the two folder names.
  for (size_t i = 0; i < 4; ++i)
    if (parts[2 + i] != key.substr(0, i + 1)) return std::nullopt;
  std::optional<std::string> body;
  // Downloads do not pass through HandleCall, so this read opens its own transaction. It returns
  // true even without a row, because a missing save is no database failure; body just stays empty.
  db_.Transaction([&] {
    auto save = db_.Prepare("SELECT body FROM saves WHERE user_id = ?1 AND data_name = ?2");
    save.Bind(1, userId).Bind(2, name);
    if (save.Next()) body = save.Text(0);
    return true;
  });
  return body;
}

}  // namespace zentaro::localserver
