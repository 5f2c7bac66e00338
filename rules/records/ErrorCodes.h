/*
 * Gives names to int32_t values and does nothing else: it holds no state and no table from code to
 * text. As the names are plain integers and not an enum, a code received as a number compares with
 * them directly, but the compiler does not object when codes of two features are mixed. Success
 * has no single value, because the general codes and several features each have their own. A
 * multiple of 100 is not a reliable sign of success either, since some ranges begin with a
 * failure.
 */
#pragma once
// The integer result codes shared by the game, its server and the rule libraries.
// In each feature range the code ending in 00 means no error in that feature.
#include <cstdint>

namespace zentaro {

// The struct serves only as a scope, and no object of it is needed. Its values are all different,
// so one integer tells both the feature and the cause; a new code needs a number that no other
// member has. Changing an existing value would break agreement with the other programs that use
// it.
struct ErrorCodes {
  // General codes.
  static constexpr int32_t None = 99;
  // The one negative code, so a test for values below zero does not find failures in general.
  static constexpr int32_t NotImplemented = -1;
  // Zero is a failure here: a result variable set to zero reads as a fatal error, and a plain test
  // for non-zero lets success and other failures through alike.
  static constexpr int32_t ResultFatalError = 0;
  // General success is 1, distinct from None at 99 and from feature codes such as BuildingsNone at
  // 200. A caller must compare with the value that the operation in question uses.
  static constexpr int32_t ResultOK = 1;
  static constexpr int32_t ResultCallError = 2;
  static constexpr int32_t UnexpectedException = 3;
  static constexpr int32_t ConnectionError = 4;
  static constexpr int32_t ErrorDownloadingGameData = 5;
  static constexpr int32_t UserBanned = 6;
  static constexpr int32_t ProxyError = 7;
  // The numbers 8 and 9 have no name, nor do 14 to 98.
  static constexpr int32_t BadSign = 10;
  static constexpr int32_t BadParameters = 11;
  static constexpr int32_t ClientVersionRequireUpdate = 12;
  static constexpr int32_t ServerUnderMaintenance = 13;
  // 100 is an error although it ends in 00; the two session codes have no success value of their
  // own.
  static constexpr int32_t ResultSessionNotFound = 100;
  static constexpr int32_t ResultSessionAnotherDevice = 101;

  // Buildings.
  static constexpr int32_t BuildingsNone = 200;
  static constexpr int32_t BuildingsNoResources = 201;
  static constexpr int32_t BuildingsInvalidOperation = 202;
  static constexpr int32_t BuildingsInvalidDefinition = 203;
  static constexpr int32_t BuildingsMainBuildingMissing = 204;
  static constexpr int32_t BuildingsInvalidMainBuildingLevel = 205;
  static constexpr int32_t BuildingsMaxQuantityReached = 206;
  static constexpr int32_t BuildingsMaxLevelReached = 207;
  // Some endings recur across features: 11 marks an invalid template id here and at 311, 511, 611,
  // 1811 and 2011, and 13 an invalid instance id at 213, 313, 513, 613 and 1813. The general codes
  // 11 and 13 mean other things, so the last two digits alone do not tell the cause.
  static constexpr int32_t BuildingsInvalidTemplateId = 211;
  static constexpr int32_t BuildingsNoProduction = 212;
  static constexpr int32_t BuildingsInvalidInstanceId = 213;
  static constexpr int32_t BuildingsInvalidId = 214;
  static constexpr int32_t BuildingUsedId = 215;
  static constexpr int32_t BuildingStateInvalid = 216;
  static constexpr int32_t BuildingsWorkerNotAvailable = 217;
  static constexpr int32_t BuildingsMaxWorkersUsed = 218;
  // Invalid times end in 50 in the features that have such a code: 250, 350, 550, 650, 1850 and
  // 2050.
  static constexpr int32_t BuildingsInvalidTime = 250;

  // Items.
  static constexpr int32_t ItemsNone = 300;
  static constexpr int32_t ItemsNotStackable = 301;
  static constexpr int32_t ItemsInvalidOperation = 302;
  static constexpr int32_t ItemsNoQuantity = 304;
  static constexpr int32_t ItemsUnknownError = 310;
  static constexpr int32_t ItemsInvalidTemplateId = 311;
  static constexpr int32_t ItemsInvalidInstanceId = 313;
  static constexpr int32_t ItemsInvalidTime = 350;
  // From here the item codes run on past the time code at 350, up to 354.
  static constexpr int32_t ItemsCraftingInsufficientItems = 351;
  static constexpr int32_t ItemsSourceItemNotFound = 352;
  static constexpr int32_t ItemsCraftingNotEnoughResources = 353;
  static constexpr int32_t ItemsNotUpgradable = 354;

  // Skills.
  static constexpr int32_t SkillsNone = 355;
  // Skills continue the 300 range, with their no-error code at 355. Dividing a code by 100
  // therefore gives 3 for items and skills alike.
  static constexpr int32_t SkillsNotUpgradable = 356;
  static constexpr int32_t SkillsSourceItemNotFound = 357;
  static constexpr int32_t SkillResourceNoQuantity = 358;

  // User loading.
  static constexpr int32_t UnableToLoadUser = 400;

  // Inventory.
  static constexpr int32_t InventoryNone = 500;
  static constexpr int32_t InventoryInvalidItem = 501;
  static constexpr int32_t InventoryFull = 507;
  static constexpr int32_t InventoryInvalidTemplateId = 511;
  static constexpr int32_t InventoryInvalidSlot = 512;
  static constexpr int32_t InventoryInvalidInstanceId = 513;
  static constexpr int32_t InventoryInvalidTime = 550;

  // Characters.
  static constexpr int32_t CharacterNone = 600;
  static constexpr int32_t CharacterNoResources = 601;
  static constexpr int32_t CharacterNoFragments = 602;
  static constexpr int32_t CharacterInvalidDefinition = 603;
  static constexpr int32_t CharacterMaxLevelNeeded = 605;
  static constexpr int32_t CharacterMaxRarityReached = 607;
  static constexpr int32_t CharacterUnknownError = 610;
  static constexpr int32_t CharacterInvalidTemplateId = 611;
  static constexpr int32_t CharacterInvalidInstanceId = 613;
  static constexpr int32_t CharacterInvalidTime = 650;

  // Prize draws and spins.
  static constexpr int32_t GachaNotFound = 700;
  // Draws and spins share this range and have no success code in it: 700 itself is GachaNotFound.
  static constexpr int32_t GachaConfigurationNotFound = 701;
  static constexpr int32_t SpinsConfigurationNotFound = 702;
  static constexpr int32_t SpinNotFound = 703;
  static constexpr int32_t SpinNotEnoughResources = 704;
  static constexpr int32_t SpinNotActive = 705;
  static constexpr int32_t SpinInvalidDate = 706;

  // In-game purchases with game currency.
  static constexpr int32_t InGameNotFound = 801;
  // This group begins at 801, and 800 has no name.
  static constexpr int32_t InGameInsufficientResources = 802;

  // User.
  static constexpr int32_t UsedOrInvalidNick = 900;
  // The range opens with a failure, UsedOrInvalidNick at 900, so 900 must not be taken for
  // success.
  static constexpr int32_t UserAlreadyHasNick = 901;
  static constexpr int32_t UserUnknownResource = 902;
  static constexpr int32_t UserResourcePremiumNotFound = 903;
  static constexpr int32_t UserFillWarehouseInsufficientPremium = 904;
  static constexpr int32_t UserFillAlreadyMax = 905;
  // Grouped with the user codes though it lies outside the 900s; a check for 900 to 999 misses it.
  static constexpr int32_t ResultBIErrorCreatePlayerError = 1000;

  // Quests.
  static constexpr int32_t QuestsNotFound = 1100;
  // Quests have no success code here, as 1100 is QuestsNotFound.
  static constexpr int32_t QuestsNotComplete = 1101;
  static constexpr int32_t QuestsUnableToClaimUnknown = 1102;
  static constexpr int32_t QuestsAlreadyClaimed = 1103;

  // Inbox.
  static constexpr int32_t InBoxOk = 1200;
  // Here the 00 code is named InBoxOk, where other features use a name ending in None.
  static constexpr int32_t InBoxMessageNotFound = 1201;
  static constexpr int32_t InBoxMessageHasNoRewards = 1202;

  // Sales.
  static constexpr int32_t SaleTierNotFound = 1301;
  static constexpr int32_t SaleNotFound = 1302;
  static constexpr int32_t SaleIndexInvalid = 1303;
  // Incremental sales have their own range from 1401 within this group. Neither 1300 nor 1400 has
  // a name, so both kinds of sale lack a success code.
  static constexpr int32_t IncrementalSaleNotFound = 1401;
  static constexpr int32_t IncrementalSaleNotEnoughtResources = 1402;
  static constexpr int32_t IncrementalSalePurchaseLimitReached = 1403;

  // Friends.
  static constexpr int32_t FriendsInvalidUser = 1500;
  // 1500 is the failure FriendsInvalidUser, so the friend codes hold no success value.
  static constexpr int32_t FriendsMaxFriendsReached = 1501;
  static constexpr int32_t FriendsUserAlreadyFriend = 1502;
  static constexpr int32_t FriendsUserAlreadyPending = 1503;
  static constexpr int32_t FriendsUserNotPending = 1504;
  static constexpr int32_t FriendsOtherMaxFriendsReached = 1505;
  static constexpr int32_t FriendsNotFriends = 1506;
  static constexpr int32_t FriendsTodayMaxFriendsReached = 1507;

  // Combat log.
  static constexpr int32_t CombatLogNone = 1600;
  static constexpr int32_t CombatLogInvalidRevengeId = 1601;
  static constexpr int32_t CombatLogCombatCannotBeAvenged = 1602;
  static constexpr int32_t CombatLogRevengeInvalidOpponent = 1603;

  // Clans.
  static constexpr int32_t ClanNone = 1700;
  static constexpr int32_t ClanCreateInvalidName = 1701;
  static constexpr int32_t ClanCreateNameAlreadyUsed = 1702;
  static constexpr int32_t ClanCreateNotEnoughLevel = 1703;
  static constexpr int32_t ClanCreateNotEnoughResources = 1704;
  static constexpr int32_t ClanUserAlreadyBelongsToAClan = 1705;
  static constexpr int32_t ClanUserMustWaitAfterJoinOrBeExpelled = 1706;
  static constexpr int32_t ClanNotInClan = 1707;
  static constexpr int32_t ClanNotEnoughtPermissions = 1708;
  static constexpr int32_t ClanDoesNotExists = 1709;
  static constexpr int32_t ClanJoinMemberLimitReached = 1710;

  // Chests.
  static constexpr int32_t ChestsNone = 1800;
  static constexpr int32_t ChestsNotEnoughResources = 1801;
  static constexpr int32_t ChestsInvalidTemplateId = 1811;
  static constexpr int32_t ChestsInvalidInstanceId = 1813;
  // Ends in 16 like BuildingStateInvalid at 216.
  static constexpr int32_t ChestsInvalidState = 1816;
  static constexpr int32_t ChestsInvalidTime = 1850;

  // Social-network link.
  static constexpr int32_t SocialNetworkLinkNone = 1900;
  static constexpr int32_t SocialNetworkLinkAlreadyExists = 1901;
  static constexpr int32_t SocialNetworkLinkDoesNotExist = 1902;

  // Skins.
  static constexpr int32_t SkinNone = 2000;
  // Ends in 02 like the invalid operations of buildings (202) and items (302); 2001 has no name.
  static constexpr int32_t SkinInvalidOperation = 2002;
  static constexpr int32_t SkinInvalidTemplateId = 2011;
  static constexpr int32_t SkinInvalidTime = 2050;

  // Flash sales.
  static constexpr int32_t FlashSalesNone = 2100;
  static constexpr int32_t FlashSalesInvalidId = 2101;
  static constexpr int32_t FlashSalesInvalidStaticId = 2102;
};

}  // namespace zentaro
