/*
 * Drives the local game server in process: signed form bodies go to HandleCall, file paths go to
 * HandleDownload, and the JSON replies, returned bytes and table row counts are compared. A
 * typical test calls Register, which leaves the new player's userId, secret and session in the
 * fixture, and SessionCall then sends commands under that session. Login opens a newer session for
 * the same player, so a test that needs the old one must copy it first. Time is the fixture's now,
 * which tests move forward by hand to cross days and idle limits. Refusals are checked twice where
 * it matters: by the error code, and by reading back that the stored state didn't change.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "platform/signin/SignIn.h"
#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

class GameServerTest : public ServerFixture {
 protected:
  // What the sign-in stand-in proves a platform account with.
  std::string ProofOf(const std::string& platformId) const {
    // The key is read from the open server's own settings, so this can't be called between
    // server.reset() and OpenServer(). A proof belongs to one platform id: the one made for P-2 is
    // refused when it comes with P-1.
    return engine::signin::DesktopSignInProof(server->Settings().signInServiceKey, platformId);
  }
};

TEST_F(GameServerTest, SignatureIsCheckedOverTheRawDataText) {
  const std::string data = R"({"device":"Desk Top","lang":"EN"})";
  const std::string hash = server->Settings().signingHash;
  // With an empty hash the "no hash" digest below would equal the right one, and that case would
  // be accepted.
  ASSERT_FALSE(hash.empty()) << "the settings carry a signing hash";

  struct Case {
    const char* name;
    std::string data2;
    int result;
    int errorCode;
  };
  // The signature is the lower-case MD5 hex of the JSON text with the signing hash appended. It is
  // taken before URL encoding, so escapes such as %7B never enter the digest, and even one added
  // space gives another signature.
  const std::string right = engine::crypto::Md5Hex(data + hash);
  std::string upper = right;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Case cases[] = {
      {"no hash", engine::crypto::Md5Hex(data), 2, ErrorCodes::BadSign},
      {"upper case", upper, 2, ErrorCodes::BadSign},
      {"other text", engine::crypto::Md5Hex(data + " " + hash), 2, ErrorCodes::BadSign},
      {"empty", "", 2, ErrorCodes::BadSign},
      {"right", right, 1, ErrorCodes::None},
  };
  for (const Case& c : cases) {
    // Counted afresh for each case, because the accepted one adds a row. The refused cases must
    // leave the count as it was.
    const int64_t usersBefore = Count("users");
    const Json reply = Json::parse(
        server->HandleCall("User/Register", "data=" + engine::http::UrlEncode(data) + "&data2=" + c.data2));
    EXPECT_EQ(reply["result"], c.result) << c.name;
    EXPECT_EQ(reply["errorCode"], c.errorCode) << c.name;
    EXPECT_EQ(Count("users"), usersBefore + (c.result == 1 ? 1 : 0)) << c.name;
    if (c.result != 1) {
      EXPECT_FALSE(reply.contains("session")) << c.name << ": a refused call serves nothing";
    }
  }
}

TEST_F(GameServerTest, ABadSignatureChangesNoSave) {
  Register();
  ASSERT_EQ(SessionCall("Save/SaveData", {{"data_time", "100"}, {"data_name", "save"}, {"body", "first"}})["result"], 1);
  // Everything but the signature is in order here: the session is good and the time is newer than
  // the stored one. Only the extra "x" on the signing hash can be the reason for the refusal.
  Json forged = {{"session", session}, {"data_time", "200"}, {"data_name", "save"}, {"body", "forged"}};
  const Json reply =
      Json::parse(server->HandleCall("Save/SaveData", SignedForm(forged.dump(), server->Settings().signingHash + "x")));
  EXPECT_EQ(reply["errorCode"], ErrorCodes::BadSign);
  const Json loaded = SessionCall("Save/LoadData", {{"data_name", "save"}});
  EXPECT_EQ(loaded["body"], "first");
  // The login reports the newest save's time, so 200 here would mean that the refused call had
  // still touched the player's record.
  EXPECT_EQ(Login()["player"]["data_save_time"], 100);
}

TEST_F(GameServerTest, RegistrationOpensASessionAndHandsOutTheInstallSecret) {
  const Json reply = Register();
  ASSERT_EQ(reply["result"], 1);
  EXPECT_GE(userId.size(), 9u);
  EXPECT_FALSE(secret.empty());
  EXPECT_FALSE(session.empty());
  // Exact equality holds because the server takes its time from the fixture's now, not from the
  // system clock.
  EXPECT_EQ(reply["time_reference"], now);
  EXPECT_EQ(reply["gameDataBundle"]["bundleName"], server->BundleName());
  EXPECT_EQ(reply["gameDataBundle"]["crc"], server->BundleMd5());
  EXPECT_EQ(reply["player"]["resources"]["gems"], 25) << "the bundle's initial amounts";
  EXPECT_EQ(reply["player"]["data_save_time"], 0);
  EXPECT_EQ(reply["player"]["device"], "Desk Top");

  // Two registrations are two users.
  const std::string first = userId;
  Register();
  EXPECT_NE(userId, first);
}

TEST_F(GameServerTest, LoginNeedsTheInstallSecret) {
  Register();
  struct Case {
    const char* name;
    Json params;
    int errorCode;
  };
  // A missing secret is a malformed call, but an empty one counts as a wrong secret. An unknown id
  // and a wrong secret get the same code, so the reply doesn't tell whether an id exists.
  const Case cases[] = {
      {"no secret", {{"id_user", userId}}, ErrorCodes::BadParameters},
      {"wrong secret", {{"id_user", userId}, {"install_secret", secret + "0"}}, ErrorCodes::UnableToLoadUser},
      {"other user", {{"id_user", "0123456789abcdef0123"}, {"install_secret", secret}}, ErrorCodes::UnableToLoadUser},
      {"bare id", {{"id_user", userId}, {"install_secret", ""}}, ErrorCodes::UnableToLoadUser},
  };
  for (const Case& c : cases) {
    const Json reply = Call("User/Login", c.params);
    EXPECT_EQ(reply["result"], 2) << c.name;
    EXPECT_EQ(reply["errorCode"], c.errorCode) << c.name;
    EXPECT_FALSE(reply.contains("session")) << c.name;
  }
  // The refused attempts above don't lock the player out: the right secret still works straight
  // after them.
  const Json reply = Login();
  EXPECT_EQ(reply["result"], 1);
  EXPECT_EQ(reply["player"]["id_user"], userId);
}

TEST_F(GameServerTest, ALoginElsewhereMakesTheOlderSessionAnswerAnotherDevice) {
  Register();
  // Login overwrites the fixture's session, so the first one has to be copied before the call.
  const std::string older = session;
  Login();
  ASSERT_NE(session, older);
  // A superseded session is told apart from one the server doesn't know, and a call with no
  // session at all is answered like an unknown one. The last check shows that the newer session
  // still works after the older one was refused.
  EXPECT_EQ(Call("GameData/Refresh", {{"session", older}})["errorCode"], ErrorCodes::ResultSessionAnotherDevice);
  EXPECT_EQ(Call("GameData/Refresh", {{"session", "not-a-session"}})["errorCode"], ErrorCodes::ResultSessionNotFound);
  EXPECT_EQ(Call("GameData/Refresh", Json::object())["errorCode"], ErrorCodes::ResultSessionNotFound);
  EXPECT_EQ(Call("GameData/Refresh", {{"session", session}})["result"], 1);
}

TEST_F(GameServerTest, FirstSessionOfDayFollowsTheUtcDay) {
  Register();
  // The registration already counts as the day's first session, so a login a minute later isn't
  // one. This needs a starting now that is more than 60 seconds before midnight UTC.
  now += 60;
  EXPECT_EQ(Login()["first_session_of_day"], false);
  // Adding 86400 seconds, a whole UTC day, lands on the next date whatever the hour was.
  now += 86400;
  EXPECT_EQ(Login()["first_session_of_day"], true);
}

TEST_F(GameServerTest, GameDataIsServedWhole) {
  Register();
  const Json reply = SessionCall("GameData/Refresh", {{"id_user", userId}});
  ASSERT_EQ(reply["result"], 1);
  EXPECT_TRUE(reply["gameData"].contains("zones"));

  const auto bundle = server->HandleDownload(server->BundleName());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(engine::crypto::Md5Hex(*bundle), server->BundleMd5());
  // Opened in binary mode so that no platform translates line ends: the download must match the
  // bundle file byte for byte, not just as text.
  std::ifstream in(server->Settings().gameDataBundle, std::ios::binary);
  std::ostringstream file;
  file << in.rdbuf();
  EXPECT_EQ(*bundle, file.str());
}

TEST_F(GameServerTest, ASaveIsReportedAtLoginAndLoadsBack) {
  Register();
  EXPECT_EQ(SessionCall("Save/SaveData", {{"data_time", "1700000123"}, {"data_name", "save"}, {"body", "eJzLSM3JyQcABiwCFQ=="}})["result"], 1);
  const Json login = Login();
  // The time was sent as a string and comes back as a number, so comparing it with a string would
  // fail.
  EXPECT_EQ(login["player"]["data_save_time"], 1700000123);
  const Json loaded = SessionCall("Save/LoadData", {{"data_name", "save"}});
  ASSERT_EQ(loaded["result"], 1);
  // The body comes back exactly as sent. It isn't decoded or normalised, and its "=" padding
  // survives the form encoding.
  EXPECT_EQ(loaded["body"], "eJzLSM3JyQcABiwCFQ==");
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "other"}})["errorCode"], ErrorCodes::UnableToLoadUser);
}

TEST_F(GameServerTest, TheStorageCopyFollowsThePathRule) {
  Register();
  ASSERT_EQ(SessionCall("Save/SaveData", {{"data_time", 5}, {"data_name", "save"}, {"body", "stored"}})["result"], 1);
  // The folders are made from the id without its entry point prefix, while the full id names the
  // last folder. If the rest of the id starts with "abcd", prefixes is "a/ab/abc/abcd/". An entry
  // point longer than the id would make substr throw.
  const std::string key = userId.substr(server->Settings().entryPoint.size());
  const std::string prefixes =
      key.substr(0, 1) + "/" + key.substr(0, 2) + "/" + key.substr(0, 3) + "/" + key.substr(0, 4) + "/";
  // One save is served under both folder names, with the same body.
  for (const char* folder : {"user_data", "test_user_data"}) {
    const auto body = server->HandleDownload("index/" + std::string(folder) + "/" + prefixes + userId + "/save");
    ASSERT_TRUE(body) << folder;
    EXPECT_EQ(*body, "stored");
  }
  // Each path strays from the served one in a single respect: the save name, the prefix folders,
  // the top folder, a ".." step, a trailing slash, the start of the path, or the user id. The path
  // has to match as a whole, so none of them may reach the stored save.
  const std::string refused[] = {
      "index/user_data/" + prefixes + userId + "/other",
      "index/user_data/x/xx/xxx/xxxx/" + userId + "/save",
      "index/other_data/" + prefixes + userId + "/save",
      "index/user_data/" + prefixes + userId + "/../save",
      "index/user_data/" + prefixes + userId + "/save/",
      "../user_data/" + prefixes + userId + "/save",
      "index/user_data/" + prefixes + "nobody" + "/save",
  };
  for (const auto& path : refused) EXPECT_FALSE(server->HandleDownload(path)) << path;
}

TEST_F(GameServerTest, MalformedCallsGetAnErrorReply) {
  const std::string hash = server->Settings().signingHash;
  // Signs a text correctly whatever it holds, so cases built with it get past the signature check
  // and fail on what they say.
  const auto sign = [&](const std::string& data) { return SignedForm(data, hash); };
  std::string deep;
  // The 300 brackets are closed again below, which leaves well-formed JSON. Only the nesting depth
  // can make the server refuse it.
  for (int i = 0; i < 300; ++i) deep += "[";
  for (int i = 0; i < 300; ++i) deep += "]";
  struct Case {
    const char* name;
    std::string command;
    std::string body;
    int errorCode;
  };
  // The field sent twice carries the same "{}" both times, so repetition alone is enough for a
  // refusal. In "%7&" the escape has one hex digit where two are needed. The "wrong kinds" case
  // has both login fields present, but as a number and an array instead of strings.
  const Case cases[] = {
      {"no fields", "User/Register", "", ErrorCodes::BadParameters},
      {"no signature", "User/Register", "data=%7B%7D", ErrorCodes::BadParameters},
      {"field twice", "User/Register", sign("{}") + "&data=%7B%7D", ErrorCodes::BadParameters},
      {"bad escape", "User/Register", "data=%7&data2=x", ErrorCodes::BadParameters},
      {"not json", "User/Register", sign("hello"), ErrorCodes::BadParameters},
      {"an array", "User/Register", sign("[1,2]"), ErrorCodes::BadParameters},
      {"cut off", "User/Register", sign(R"({"device":)"), ErrorCodes::BadParameters},
      {"too deep", "User/Register", sign(R"({"x":)" + deep + "}"), ErrorCodes::BadParameters},
      {"unknown command", "User/Nothing", sign("{}"), ErrorCodes::BadParameters},
      {"wrong kinds", "User/Login", sign(R"({"id_user":5,"install_secret":[]})"), ErrorCodes::BadParameters},
  };
  for (const Case& c : cases) {
    const Json reply = Json::parse(server->HandleCall(c.command, c.body));
    EXPECT_EQ(reply["result"], 2) << c.name;
    EXPECT_EQ(reply["errorCode"], c.errorCode) << c.name;
  }
  // Most cases go to User/Register, so a row here would mean that a malformed registration had
  // still created a player.
  EXPECT_EQ(Count("users"), 0);
}

TEST_F(GameServerTest, SaveParametersAreChecked) {
  Register();
  // 4294967296 is 2^32, one more than an unsigned 32-bit number can hold. The other entries fail
  // on trailing letters, a sign, a save name that would climb out of its folder, and a missing
  // body.
  const Json bad[] = {
      {{"data_time", "12x"}, {"data_name", "save"}, {"body", "b"}},
      {{"data_time", "-1"}, {"data_name", "save"}, {"body", "b"}},
      {{"data_time", "4294967296"}, {"data_name", "save"}, {"body", "b"}},
      {{"data_time", "1"}, {"data_name", "../save"}, {"body", "b"}},
      {{"data_time", "1"}, {"data_name", "save"}},
  };
  for (const Json& params : bad) {
    EXPECT_EQ(SessionCall("Save/SaveData", params)["errorCode"], ErrorCodes::BadParameters) << params;
  }
  EXPECT_EQ(Count("saves"), 0);
}

// One player can't fill the server's disk: names and bytes are capped, a save that replaces
// one of the player's own is measured without the copy it replaces, and a refusal stores nothing.
TEST_F(GameServerTest, WhatOnePlayerStoresIsCapped) {
  Register();
  const auto& settings = server->Settings();
  // Three saves of this size leave about a quarter of the byte limit free, so the saves below can
  // land just over or just under it.
  const std::string quarter(settings.maxSaveBytes / 4, 'q');
  // SessionCall reads the fixture's session when it runs, so after the second Register this same
  // lambda saves for the second player.
  auto save = [&](const std::string& name, const std::string& body) {
    return SessionCall("Save/SaveData", {{"data_time", "1"}, {"data_name", name}, {"body", body}});
  };
  // Fills every name with one byte. The later steps rewrite save0 to save3, so the name limit has
  // to be at least 4.
  for (int i = 0; i < settings.maxSaveNames; ++i) ASSERT_EQ(save("save" + std::to_string(i), "b")["result"], 1) << i;
  const Json tooMany = save("one-more", "b");
  EXPECT_EQ(tooMany["result"], 2);
  EXPECT_EQ(tooMany["errorCode"], kErrorSaveNamesFull);
  EXPECT_EQ(save("save0", quarter)["result"], 1) << "a stored name can be written again";
  EXPECT_EQ(save("save1", quarter)["result"], 1);
  EXPECT_EQ(save("save2", quarter)["result"], 1);
  // With n names and quarters of q bytes, the other saves hold 3q + (n - 4) bytes. Adding q + 1
  // gives 4q + n - 3, which is over a limit of 4q even after the old "b" of save3 is left out.
  EXPECT_EQ(save("save3", quarter + "x")["errorCode"], kErrorSaveBytesFull) << "the bytes of all saves count";
  // Without the old copy of save2 the total is 3q + n + 1, which fits. Counting both copies would
  // give 4q + n + 1, and the save would be refused.
  EXPECT_EQ(save("save2", quarter + "more")["result"], 1) << "the replaced copy isn't counted";
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save3"}})["body"], "b");

  // Another player has room of its own.
  Register();
  EXPECT_EQ(save("save0", quarter)["result"], 1);
  // The first player's n rows and the second's one. Rewriting a name replaced its row, and neither
  // refusal added one.
  EXPECT_EQ(Count("saves"), settings.maxSaveNames + 1);
}

TEST_F(GameServerTest, AccountLinksBindOnlyTheSessionsOwnAccount) {
  Register();
  const std::string firstUser = userId;
  const std::string firstSession = session;
  const std::string proof = ProofOf("P-1");
  ASSERT_FALSE(proof.empty()) << "the settings carry the sign-in's key";
  EXPECT_EQ(SessionCall("User/CheckLink", {{"id", "P-1"}})["errorCode"], ErrorCodes::SocialNetworkLinkDoesNotExist);
  // The proof is right here, so only idUser, which names somebody other than the session's
  // account, can cause the refusal.
  EXPECT_EQ(SessionCall("User/UpdateLink",
                        {{"id", "P-1"}, {"idUser", "someone-else"}, {"socialNetwork", "GooglePlay"}, {"proof", proof}})["errorCode"],
            ErrorCodes::BadParameters);
  // A bare platform id is only a claim: without the sign-in's proof of that very id nothing links.
  for (const Json& claim : {Json{{"id", "P-1"}, {"socialNetwork", "GooglePlay"}},
                            Json{{"id", "P-1"}, {"socialNetwork", "GooglePlay"}, {"proof", ""}},
                            Json{{"id", "P-1"}, {"socialNetwork", "GooglePlay"}, {"proof", ProofOf("P-2")}},
                            Json{{"id", "P-1"}, {"socialNetwork", "GooglePlay"}, {"proof", proof.substr(1) + "0"}}})
    EXPECT_EQ(SessionCall("User/UpdateLink", claim)["errorCode"], ErrorCodes::BadParameters) << claim;
  // Asked again after the refusals, to show that none of them stored a link.
  EXPECT_EQ(SessionCall("User/CheckLink", {{"id", "P-1"}})["errorCode"], ErrorCodes::SocialNetworkLinkDoesNotExist);
  const Json linked =
      SessionCall("User/UpdateLink", {{"id", "P-1"}, {"idUser", userId}, {"socialNetwork", "GooglePlay"}, {"proof", proof}});
  ASSERT_EQ(linked["result"], 1);
  EXPECT_EQ(linked["player"]["social_network_data"]["GooglePlay"]["id"], "P-1");
  EXPECT_EQ(SessionCall("User/CheckLink", {{"id", "P-1"}})["result"], 1);

  // Another account can't take the link, whatever it asks.
  Register();
  // The second player holds a valid proof and asks for an override, yet the link stays with the
  // account that made it first.
  const Json taken = SessionCall("User/UpdateLink", {{"id", "P-1"}, {"idUser", userId}, {"socialNetwork", "GooglePlay"},
                                                     {"forceOverride", true}, {"proof", proof}});
  EXPECT_EQ(taken["errorCode"], ErrorCodes::SocialNetworkLinkAlreadyExists);
  // The first player's session is still good, because registering another user doesn't supersede
  // it.
  EXPECT_EQ(Call("User/CheckLink", {{"session", firstSession}, {"id", "P-1"}})["result"], 1);

  // A platform id sent with a registration links nothing.
  const Json registered = Call("User/Register", {{"socialNetworkId", "P-2"}, {"socialNetwork", "GooglePlay"}});
  EXPECT_TRUE(registered["player"]["social_network_data"].empty());
  (void)firstUser;
}

// Stored texts are cut to their limits before a character, never inside one: a cut one would
// make every later reply that carries the player's record unwritable.
TEST_F(GameServerTest, LongTextsAreCutBeforeACharacterAndEveryLaterReplyStaysWhole) {
  Register();
  const std::string accent = "\xC3\xA9";         // two bytes
  const std::string face = "\xF0\x9F\x98\x80";  // four bytes
  struct Case {
    std::string sent;
    std::string kept;
  };
  // The limit is 256 bytes. 255 + 2 is 257, so the whole accent goes and 255 bytes stay, while 254
  // + 2 fits exactly. 253 + 4 is 257, so the face is dropped whole. In the last case 252 + 4 fills
  // the limit and only the "b" is cut.
  const Case cases[] = {
      {std::string(255, 'a') + accent, std::string(255, 'a')},
      {std::string(254, 'a') + accent, std::string(254, 'a') + accent},
      {std::string(253, 'a') + face, std::string(253, 'a')},
      {std::string(252, 'a') + face + "b", std::string(252, 'a') + face},
  };
  for (const Case& c : cases) {
    // The same account links P-1 again on each round, which is allowed and replaces the stored
    // name.
    const Json linked =
        SessionCall("User/UpdateLink", {{"id", "P-1"}, {"socialNetwork", "GooglePlay"}, {"realName", c.sent}, {"proof", ProofOf("P-1")}});
    ASSERT_EQ(linked["result"], 1) << linked;
    EXPECT_EQ(linked["player"]["social_network_data"]["GooglePlay"]["real_name"], c.kept);
    // The next state-changing call that carries the record is answered whole, and so is its
    // repeat, from the stored reply.
    const Json link = {{"session", session}, {"id", "P-1"}, {"socialNetwork", "GooglePlay"}, {"realName", c.sent},
                       {"extra", std::to_string(c.kept.size())}, {"proof", ProofOf("P-1")}};
    const Json again = Call("User/UpdateLink", link);
    ASSERT_EQ(again["result"], 1) << again;
    // The repeat is identical to the call before it and must get an equal reply, cut name
    // included.
    EXPECT_EQ(Call("User/UpdateLink", link), again);
  }
}

TEST_F(GameServerTest, TheTokenGoesToTheSessionsUser) {
  Register();
  // The session decides whose token is set. An id_user that names another player is refused, not
  // followed.
  EXPECT_EQ(SessionCall("User/UpdateToken", {{"id_user", "someone-else"}, {"token", "t"}})["errorCode"], ErrorCodes::BadParameters);
  EXPECT_EQ(SessionCall("User/UpdateToken", {{"id_user", userId}, {"token", "t"}, {"language", "English"}})["result"], 1);
}

TEST_F(GameServerTest, AStateChangingCallSentAgainIsAnsweredNotApplied) {
  Register();
  const Json first = {{"session", session}, {"data_time", "100"}, {"data_name", "save"}, {"body", "older"},
                      {"call_id", "5a7e0001"}};
  ASSERT_EQ(Call("Save/SaveData", first)["result"], 1);
  ASSERT_EQ(SessionCall("Save/SaveData",
                        {{"data_time", "200"}, {"data_name", "save"}, {"body", "newer"}, {"call_id", "5a7e0002"}})["result"],
            1);
  // The first save's reply was lost and the game sends that call again.
  now += 30;
  // The repeat is told that it succeeded, but applying it would put "older" and the time 100 back
  // over the newer save. The checks below read the body and the time to show that neither moved.
  EXPECT_EQ(Call("Save/SaveData", first)["result"], 1);
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save"}})["body"], "newer");
  EXPECT_EQ(Login()["player"]["data_save_time"], 200);
}

// A captured call is never applied twice, however late it comes: its id is kept while the
// session that sent it is good, and once that session expired or was superseded the session
// itself refuses it.
TEST_F(GameServerTest, ACapturedCallIsNeverAppliedAgainAndIdleSessionsExpire) {
  Register();
  const int64_t idle = server->Settings().sessionIdleSeconds;
  const Json captured = {{"session", session}, {"data_time", "100"}, {"data_name", "save"}, {"body", "captured"},
                         {"call_id", "ca97001"}};
  ASSERT_EQ(Call("Save/SaveData", captured)["result"], 1);
  ASSERT_EQ(SessionCall("Save/SaveData",
                        {{"data_time", "200"}, {"data_name", "save"}, {"body", "later"}, {"call_id", "ca97002"}})["result"],
            1);
  for (int i = 0; i < 5; ++i) {
    // The step is exactly the idle limit, so the boundary itself still counts as good. Each
    // answered repeat also renews the session's last use, which is why five limits in a row can
    // pass.
    now += idle;  // a session used once per limit stays good
    EXPECT_EQ(Call("Save/SaveData", captured)["result"], 1) << "answered, not applied";
  }
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save"}})["body"], "later");

  // One second past the limit since the last use is enough to expire the session.
  now += idle + 1;
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save"}})["errorCode"], ErrorCodes::ResultSessionNotFound);
  // Sent before the new login on purpose: the session is merely expired here. After the login the
  // same call is answered as superseded instead.
  EXPECT_EQ(Call("Save/SaveData", captured)["errorCode"], ErrorCodes::ResultSessionNotFound);
  ASSERT_EQ(Login()["result"], 1);
  // Counted before any other state-changing call under the new session, which could add a row of
  // its own.
  EXPECT_EQ(Count("applied_calls"), 0) << "the expired session's ids go with it";
  EXPECT_EQ(Call("Save/SaveData", captured)["errorCode"], ErrorCodes::ResultSessionAnotherDevice);
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save"}})["body"], "later");
}

// A database from before sessions expired gains the columns it lacks and keeps its players.
TEST_F(GameServerTest, AnOlderDatabaseIsBroughtUpToDate) {
  Register();
  ASSERT_EQ(SessionCall("Save/SaveData", {{"data_time", "7"}, {"data_name", "save"}, {"body", "old"}})["result"], 1);
  const auto path = server->Settings().DatabasePath();
  // Closes the server before the file is opened directly. The player's id, secret and session live
  // in the fixture and outlast it.
  server.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The index goes first, because SQLite refuses to drop a column that an index still uses.
  for (const char* sql : {"DROP INDEX applied_calls_by_session;", "ALTER TABLE applied_calls DROP COLUMN session;",
                          "ALTER TABLE sessions DROP COLUMN last_used;"})
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);

  OpenServer();
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save"}})["body"], "old") << "its session still good";
  // A save with a call id needs the restored applied_calls columns, so this shows that the table
  // can be written again and not just that the file opens.
  ASSERT_EQ(SessionCall("Save/SaveData", {{"data_time", "8"}, {"data_name", "save"}, {"body", "new"},
                                          {"call_id", "01d0001"}})["result"],
            1);
  ASSERT_EQ(Login()["result"], 1);
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save"}})["body"], "new");
}

TEST_F(GameServerTest, StateSurvivesAReopen) {
  Register();
  ASSERT_EQ(SessionCall("Save/SaveData", {{"data_time", "77"}, {"data_name", "save"}, {"body", "kept"}})["result"], 1);
  // Destroying the server before opening another one on the same settings means that the save can
  // only come from what was stored on disk.
  server.reset();
  OpenServer();
  const Json login = Login();
  ASSERT_EQ(login["result"], 1);
  EXPECT_EQ(login["player"]["data_save_time"], 77);
  EXPECT_EQ(SessionCall("Save/LoadData", {{"data_name", "save"}})["body"], "kept");
}

}  // namespace
}  // namespace zentaro::localserver::testing
