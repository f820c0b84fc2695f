/*
 * Keeps the web platform's method names as compile-time text constants and repeats them in one
 * array, which lets code walk the whole set. The constants come in two runs: 140 slash-separated
 * paths, from the aggregation names down to the security one, then 32 bare names without a slash.
 * There is no logic and no changing state, so the strings themselves are what matters. An
 * identifier is not a sure guide to its string, since several are worded differently. A new name
 * takes two edits, the constant and its entry in the array.
 */
#pragma once

#include <array>

namespace pelloria::networking {

// The web platform's method names. Most are paths of the common service (resource, optional
// sub-resource, operation); the rest are bare operation names outside it. Our calls use a few.
class NetworkCallTypes {
 public:
  // A static constexpr member is implicitly inline, so it needs no definition in a source file,
  // and the literal it points to lives as long as the program. Using == on two of these pointers
  // compares addresses, so matching a name built at run time has to compare the text, for example
  // through std::string_view.
  static constexpr const char* AGGREGATION_USER_PURCHASE_STATISTIC_GET_LIST = "Aggregation/UserPurchaseStatistic/GetList";
  // Read in three parts, this is resource Aggregation, sub-resource UserSpentSumStatistic and
  // operation GetList. User/SpentSumStatistic/GetList further down uses nearly the same words but
  // is a different path.
  static constexpr const char* AGGREGATION_USER_SPENT_SUM_STATISTIC_GET_LIST = "Aggregation/UserSpentSumStatistic/GetList";
  static constexpr const char* AGGREGATION_PURCHASED_UNIT_STATISTIC_GET_LIST = "Aggregation/PurchasedUnitStatistic/GetList";
  static constexpr const char* AGGREGATION_BESTSELLERS_STATISTIC_GET_LIST = "Aggregation/BestsellersStatistic/GetList";
  static constexpr const char* ADS_GET_LIST = "Ads/GetList";
  // Plexa/Get is also the beginning of Plexa/GetBase, and other names extend a shorter one in the
  // same way, such as Gift/GetList and Gift/GetListByStatus. Compare whole strings, because a
  // prefix test would take one method for another.
  static constexpr const char* PLEXA_GET = "Plexa/Get";
  static constexpr const char* PLEXA_GET_BASE = "Plexa/GetBase";
  // Four counter resources exist: PlexaCounter and GameCounter here, UserPlexaCounter and
  // UserGameCounter further down. All four have GetList and Increase, and only GameCounter has
  // GetTop as well.
  static constexpr const char* PLEXA_COUNTER_GET_LIST = "PlexaCounter/GetList";
  static constexpr const char* PLEXA_COUNTER_INCREASE = "PlexaCounter/Increase";
  static constexpr const char* CATALOG_ITEM_GET = "CatalogItem/Get";
  static constexpr const char* CATALOG_ITEM_GET_LIST = "CatalogItem/GetList";
  static constexpr const char* CATALOG_ITEM_GET_LIST_BY_CATEGORY = "CatalogItem/GetListByCategory";
  static constexpr const char* CATEGORY_GET_LIST = "Category/GetList";
  static constexpr const char* GAME_GET_LIST = "Game/GetList";
  static constexpr const char* GAME_GET_LIST_WITH_DATA = "Game/GetListWithData";
  // Category is a sub-resource of Game here, while Category/GetList above is a resource of its
  // own. The two identifiers differ only by the GAME_ prefix.
  static constexpr const char* GAME_CATEGORY_GET_LIST = "Game/Category/GetList";
  static constexpr const char* GAME_COUNTER_GET_LIST = "GameCounter/GetList";
  static constexpr const char* GAME_COUNTER_GET_TOP = "GameCounter/GetTop";
  static constexpr const char* GAME_COUNTER_INCREASE = "GameCounter/Increase";
  // This identifier and the next do not follow their paths: LOAD_GAME_DATA is GameData/Get and
  // LIST_GAME_DATA_BY_KEYS is GameData/GetList. Searching the identifiers for GAME_DATA_GET finds
  // only the User/GameData constants.
  static constexpr const char* LOAD_GAME_DATA = "GameData/Get";
  static constexpr const char* LIST_GAME_DATA_BY_KEYS = "GameData/GetList";
  static constexpr const char* GAME_DATA_SAVE = "GameData/Save";
  static constexpr const char* GIFT_ACCEPT = "Gift/Accept";
  static constexpr const char* GIFT_DECLINE = "Gift/Decline";
  static constexpr const char* GIFT_GET = "Gift/Get";
  static constexpr const char* GIFT_GET_LIST = "Gift/GetList";
  static constexpr const char* GIFT_GET_LIST_BY_STATUS = "Gift/GetListByStatus";
  // The path itself says where the gift comes from: PrepareFree, PrepareFromBuy or
  // PrepareFromUserInventory. There is no plain Gift/Prepare, so a caller has to pick one of the
  // three.
  static constexpr const char* GIFT_PREPARE_FREE = "Gift/PrepareFree";
  static constexpr const char* GIFT_PREPARE_FROM_BUY = "Gift/PrepareFromBuy";
  static constexpr const char* GIFT_PREPARE_FROM_USER_INVENTORY = "Gift/PrepareFromUserInventory";
  static constexpr const char* GIFT_RECEIVE = "Gift/Receive";
  static constexpr const char* GIFT_SEND = "Gift/Send";
  // Leaderboard and UniversalLeaderboard below share GetPage, GetRank, SaveIncremental and
  // Value/GetList, so for those only the first segment tells them apart. A plain Save exists only
  // here, DeletePoints and SavePoints only there.
  static constexpr const char* LEADERBOARD_GET_PAGE = "Leaderboard/GetPage";
  static constexpr const char* LEADERBOARD_GET_RANK = "Leaderboard/GetRank";
  static constexpr const char* LEADERBOARD_SAVE = "Leaderboard/Save";
  static constexpr const char* LEADERBOARD_SAVE_INCREMENTAL = "Leaderboard/SaveIncremental";
  static constexpr const char* LEADERBOARD_VALUE_GET_LIST = "Leaderboard/Value/GetList";
  static constexpr const char* MATRIX_GET_LIST = "Matrix/GetList";
  // The batch method is an ordinary entry of the array too, so code that walks the array meets it
  // among the methods.
  static constexpr const char* BATCH_CALL = "Misc/BatchExecute";
  // The unit appears only in the identifier; the path has no Ms in it.
  static constexpr const char* GET_SERVER_TIME_MS = "Misc/GetServerTime";
  static constexpr const char* MISC_PING = "Misc/Ping";
  static constexpr const char* PLAY_HISTORY_CREATE = "PlayHistory/Create";
  static constexpr const char* PLAY_HISTORY_GET = "PlayHistory/Get";
  static constexpr const char* PLAY_HISTORY_SAVE = "PlayHistory/Save";
  static constexpr const char* PLAY_HISTORY_SAVE_VALUE = "PlayHistory/SaveValue";
  static constexpr const char* PROMO_GET_LIST = "Promo/GetList";
  // The plain operations stand for selection by key: Get for one unit and GetList for several
  // keys. Selection by category or by catalog item is spelled out in the path, as
  // GetListByCategoryKey and GetListByCatalogItemKey.
  static constexpr const char* GET_PURCHASABLE_UNIT_BY_KEY = "PurchasableUnit/Get";
  static constexpr const char* GET_PURCHASABLE_UNITS_BY_KEYS = "PurchasableUnit/GetList";
  static constexpr const char* GET_PURCHASABLE_UNITS_BY_CATEGORY = "PurchasableUnit/GetListByCategoryKey";
  static constexpr const char* PURCHASABLE_UNIT_GET_LIST_BY_CATALOG_ITEM_KEY = "PurchasableUnit/GetListByCatalogItemKey";
  static constexpr const char* RATING_GET = "Rating/Get";
  static constexpr const char* RATING_GET_PAGE = "Rating/GetPage";
  static constexpr const char* RATING_GET_USERS = "Rating/GetUsers";
  static constexpr const char* RATING_RESET = "Rating/Reset";
  static constexpr const char* RATING_SAVE = "Rating/Save";
  static constexpr const char* RATING_GET_LIST_FOR_USER = "Rating/GetListForUser";
  static constexpr const char* SALE_GET_LIST = "Sale/GetList";
  // GetListByPU and GetPUList below use nearly the same words in another order but are two
  // methods, so check the path when choosing between them.
  static constexpr const char* SALE_GET_LIST_BY_PU = "Sale/GetListByPU";
  static constexpr const char* SALE_GET_PU_LIST = "Sale/GetPUList";
  // From here down to the UserProfileHistory name each path begins with User/, so it takes the
  // second segment to tell the groups apart.
  static constexpr const char* USER_SHARED_INVENTORY_GET_LIST = "User/SharedInventory/GetList";
  static constexpr const char* USER_SHARED_INVENTORY_GET_LIST_FROM_POOL = "User/SharedInventory/GetListFromPool";
  static constexpr const char* USER_SHARED_INVENTORY_GET_LIST_FROM_POOL_TYPE = "User/SharedInventory/GetListFromPoolType";
  static constexpr const char* USER_SHARED_INVENTORY_SAVE = "User/SharedInventory/Save";
  static constexpr const char* USER_SHARED_INVENTORY_GET = "User/SharedInventory/Get";
  // The three User/PlexaData paths have identifiers that start differently: USER_, LIST_ and
  // SAVE_. Search by path to find them together.
  static constexpr const char* USER_PLEXA_DATA_GET = "User/PlexaData/Get";
  static constexpr const char* LIST_USER_PLEXA_DATA_BY_KEYS = "User/PlexaData/GetList";
  static constexpr const char* SAVE_USER_PLEXA_DATA = "User/PlexaData/Save";
  // User/GameData is separate from the GameData resource above. GameData/Save is even the tail of
  // User/GameData/Save, so a match on the end of a path would confuse the two just as a prefix
  // match can.
  static constexpr const char* USER_GAME_DATA_DELETE = "User/GameData/Delete";
  static constexpr const char* USER_GAME_DATA_GET = "User/GameData/Get";
  static constexpr const char* USER_GAME_DATA_GET_LIST = "User/GameData/GetList";
  static constexpr const char* USER_GAME_DATA_GET_LIST_BY_KEY = "User/GameData/GetListByKey";
  // Singular and plural count here, as does the order: this path ends in ByKeyAndUser, the next in
  // ByUsersAndKeys.
  static constexpr const char* USER_GAME_DATA_GET_LIST_BY_KEY_AND_USER = "User/GameData/GetListByKeyAndUser";
  static constexpr const char* USER_GAME_DATA_GET_LIST_BY_USERS_AND_KEYS = "User/GameData/GetListByUsersAndKeys";
  static constexpr const char* USER_GAME_DATA_SAVE = "User/GameData/Save";
  // GET_INVENTORY stands for GetAll, not for Get or GetList. Those two belong to
  // GET_INVENTORY_BY_KEY and USER_INVENTORY_GET_LIST below, and GET_INVENTORY_BY_CATEGORY_KEY
  // stands for GetCategory.
  static constexpr const char* GET_INVENTORY = "User/Inventory/GetAll";
  static constexpr const char* GET_INVENTORY_BY_CATEGORY_KEY = "User/Inventory/GetCategory";
  // Three save operations share this sub-resource: Save, SaveList and SavePayload. The one for
  // SaveList has the identifier SAVE_INVENTORY_BY_LIST, without the USER_ prefix of the other two.
  static constexpr const char* USER_INVENTORY_SAVE = "User/Inventory/Save";
  static constexpr const char* SAVE_INVENTORY_BY_LIST = "User/Inventory/SaveList";
  static constexpr const char* USER_INVENTORY_SAVE_PAYLOAD = "User/Inventory/SavePayload";
  static constexpr const char* GET_INVENTORY_BY_KEY = "User/Inventory/Get";
  static constexpr const char* USER_INVENTORY_GET_LIST = "User/Inventory/GetList";
  // PublicInventory is a third inventory next to Inventory and SharedInventory. Its operations
  // differ from theirs: it has GiveTo, TakeFrom and Publish but no Save.
  static constexpr const char* USER_PUBLIC_INVENTORY_GET_ALL = "User/PublicInventory/GetAll";
  static constexpr const char* USER_PUBLIC_INVENTORY_GIVE_TO = "User/PublicInventory/GiveTo";
  static constexpr const char* USER_PUBLIC_INVENTORY_PUBLISH = "User/PublicInventory/Publish";
  static constexpr const char* USER_PUBLIC_INVENTORY_TAKE_FROM = "User/PublicInventory/TakeFrom";
  static constexpr const char* USER_GAME_STATISTIC_GET = "User/GameStatistic/Get";
  static constexpr const char* USER_PLEXA_STATISTIC_GET = "User/PlexaStatistic/Get";
  // USER_INFO_GET and GET_USER_INFO near the end are easily swapped. This one is the path
  // User/Info/Get, the other the bare name GetUserInfo.
  static constexpr const char* USER_INFO_GET = "User/Info/Get";
  static constexpr const char* USER_INFO_GET_LIST = "User/Info/GetList";
  static constexpr const char* USER_INFO_SAVE = "User/Info/Save";
  static constexpr const char* USER_INFO_SAVE_UNIQUE = "User/Info/SaveUnique";
  static constexpr const char* USER_SPENT_SUM_STATISTIC_GET_LIST = "User/SpentSumStatistic/GetList";
  // This path and the next have no sub-resource, so code that splits names at the slashes must
  // accept two parts after the three-part User paths above.
  static constexpr const char* USER_GET_LIST = "User/GetList";
  static constexpr const char* USER_GET_LIST_BY_INTERNAL_IDS = "User/GetListByInternalIds";
  static constexpr const char* USER_USER_PROFILE_HISTORY_SAVE = "User/UserProfileHistory/Save";
  static constexpr const char* STORE_BUY = "Store/Buy";
  static constexpr const char* STORE_GET_FREE = "Store/GetFree";
  static constexpr const char* UNIVERSAL_LEADERBOARD_DELETE_POINTS = "UniversalLeaderboard/DeletePoints";
  static constexpr const char* UNIVERSAL_LEADERBOARD_GET_PAGE = "UniversalLeaderboard/GetPage";
  static constexpr const char* UNIVERSAL_LEADERBOARD_GET_RANK = "UniversalLeaderboard/GetRank";
  static constexpr const char* UNIVERSAL_LEADERBOARD_SAVE_INCREMENTAL = "UniversalLeaderboard/SaveIncremental";
  // The identifier turns the words around: POINTS_SAVE stands for SavePoints, while DELETE_POINTS
  // above keeps the order of its path.
  static constexpr const char* UNIVERSAL_LEADERBOARD_POINTS_SAVE = "UniversalLeaderboard/SavePoints";
  static constexpr const char* UNIVERSAL_LEADERBOARD_VALUE_GET_LIST = "UniversalLeaderboard/Value/GetList";
  // UserPlexaCounter is a single segment, not User/PlexaCounter, so a test for the prefix User/
  // does not match it. The same holds for UserGameCounter, UserAchievement and UserGameScore
  // below.
  static constexpr const char* USER_PLEXA_COUNTER_GET_LIST = "UserPlexaCounter/GetList";
  static constexpr const char* USER_PLEXA_COUNTER_INCREASE = "UserPlexaCounter/Increase";
  static constexpr const char* USER_GAME_COUNTER_GET_LIST = "UserGameCounter/GetList";
  static constexpr const char* USER_GAME_COUNTER_INCREASE = "UserGameCounter/Increase";
  static constexpr const char* TOURNAMENT_GET = "Tournament/Get";
  static constexpr const char* TOURNAMENT_GET_LIST = "Tournament/GetList";
  static constexpr const char* TOURNAMENT_GET_LIST_FILTERED = "Tournament/GetListFiltered";
  // Winner is a sub-resource with two listings of its own. GetTournaments sits under it, so it is
  // not a variant of Tournament/GetList.
  static constexpr const char* TOURNAMENT_WINNER_GET_LIST = "Tournament/Winner/GetList";
  static constexpr const char* TOURNAMENT_WINNER_GET_TOURNAMENTS = "Tournament/Winner/GetTournaments";
  // The strings write ABTest with three capitals where the identifiers have AB_TEST. A path
  // derived from the identifier by capitalising each word would read AbTest and not match.
  static constexpr const char* AB_TEST_ASSIGN_USER_TO_GROUP = "ABTest/AssignUserToGroup";
  static constexpr const char* AB_TEST_GET = "ABTest/Get";
  static constexpr const char* AB_TEST_GET_LIST = "ABTest/GetList";
  static constexpr const char* AB_TEST_USER_GROUP_GET = "ABTest/UserGroup/Get";
  static constexpr const char* AB_TEST_USER_TEST_GET_LIST = "ABTest/UserTest/GetList";
  static constexpr const char* ORDER_GET_LIST = "Order/GetList";
  static constexpr const char* MESSAGE_SEND = "Message/Send";
  static constexpr const char* MESSAGE_ACCEPT = "Message/Accept";
  static constexpr const char* MESSAGE_CANCEL = "Message/Cancel";
  // Message pairs Accept with Reject, while Gift above pairs it with Decline, so an operation name
  // cannot be carried over from one resource to the other.
  static constexpr const char* MESSAGE_REJECT = "Message/Reject";
  static constexpr const char* MESSAGE_GET_LIST_SENT = "Message/GetListSent";
  static constexpr const char* MESSAGE_GET_LIST_RECEIVED = "Message/GetListReceived";
  static constexpr const char* USER_ACHIEVEMENT_SAVE = "UserAchievement/Save";
  static constexpr const char* USER_ACHIEVEMENT_DELETE = "UserAchievement/Delete";
  static constexpr const char* USER_ACHIEVEMENT_GET_LIST = "UserAchievement/GetList";
  // GameAchievement has only the two reading operations; Save and Delete exist for UserAchievement
  // alone.
  static constexpr const char* GAME_ACHIEVEMENT_GET_BY_URL = "GameAchievement/GetByUrl";
  static constexpr const char* GAME_ACHIEVEMENT_GET_LIST = "GameAchievement/GetList";
  static constexpr const char* USER_GAME_SCORE_SAVE = "UserGameScore/Save";
  static constexpr const char* USER_GAME_SCORE_DELETE = "UserGameScore/Delete";
  static constexpr const char* USER_GAME_SCORE_GET_LIST = "UserGameScore/GetList";
  // The seven asset methods are told apart by the selectors in their names: type, group, and one
  // key or several. For a type, a group and several keys the path is Asset/GetByTypeByGroupByKeys;
  // with a single key the final s goes. GetByKeys is the only one without a type.
  static constexpr const char* ASSET_GET_BY_TYPE_BY_KEY = "Asset/GetByTypeByKey";
  static constexpr const char* ASSET_GET_BY_TYPE_BY_GROUP_BY_KEY = "Asset/GetByTypeByGroupByKey";
  static constexpr const char* ASSET_GET_BY_TYPE_BY_GROUP = "Asset/GetByTypeByGroup";
  static constexpr const char* ASSET_GET_BY_TYPE = "Asset/GetByType";
  static constexpr const char* ASSET_GET_BY_KEYS = "Asset/GetByKeys";
  static constexpr const char* ASSET_GET_BY_TYPE_BY_GROUP_BY_KEYS = "Asset/GetByTypeByGroupByKeys";
  static constexpr const char* ASSET_GET_BY_TYPE_BY_KEYS = "Asset/GetByTypeByKeys";
  // This is the last name with a slash. Its operation puts the verb at the end and shortens a word
  // to Uniq, so it has to be matched in exactly this spelling.
  static constexpr const char* SECURITY_TRANSACTION_UNIQ_ID_GET = "Security/TransactionUniqIdGet";
  // The bare names start here. They hold no slash, which is a simple way to tell them from the
  // paths above, and splitting one at slashes gives a single part.
  static constexpr const char* APP_REQUEST = "appRequest";
  static constexpr const char* APP_REQUESTS_LIST = "appRequestsList";
  static constexpr const char* APP_REQUEST_GET = "appRequestGet";
  static constexpr const char* APP_REQUEST_DELETE = "appRequestDelete";
  // This name and the next five, down to GetBalance, begin with a capital, while the other 26 bare
  // names begin in lower case. A comparison must therefore keep the case as written.
  static constexpr const char* MULTI_QUERY = "MultiQuery";
  static constexpr const char* GET_USER_INFO = "GetUserInfo";
  static constexpr const char* GET_FRIENDS_COUNT = "GetFriendsCount";
  static constexpr const char* GET_FRIENDS_NOT_APP = "GetFriendsNotApp";
  static constexpr const char* GET_ALL_FRIENDS = "GetAllFriends";
  static constexpr const char* GET_BALANCE = "GetBalance";
  static constexpr const char* ADD_NEWS_WITH_TIMEOUT = "addNewsWithTimeout";
  // Apart from the case of one letter, this name contains the whole of addNewsWithTimeout, so a
  // search that ignores case finds both.
  static constexpr const char* RESET_ADD_NEWS_WITH_TIMEOUT = "resetAddNewsWithTimeout";
  static constexpr const char* ADD_NEWS_TO_USER = "addNewsToUser";
  static constexpr const char* USER_ACTION_OBJECT_SAVE = "userActionObjectSave";
  static constexpr const char* USER_ACTION_OBJECT_DELETE = "userActionObjectDelete";
  static constexpr const char* USER_ACTION_OBJECT_GET_LIST = "userActionObjectGetList";
  // The four purchaseBy names carry the means of payment in the name itself, whereas purchaseItem
  // below names none.
  static constexpr const char* PURCHASE_BY_FB_CREDITS = "purchaseByFBCredits";
  static constexpr const char* PURCHASE_BY_MOBILE = "purchaseByMobile";
  static constexpr const char* PURCHASE_BY_SOCIAL_GOLD = "purchaseBySocialGold";
  static constexpr const char* PURCHASE_BY_SUPER_REWARDS = "purchaseBySuperRewards";
  static constexpr const char* SHOW_FRIENDS_ADD = "showFriendsAdd";
  static constexpr const char* PURCHASE_ITEM = "purchaseItem";
  static constexpr const char* CREATE_SUBSCRIPTION = "createSubscription";
  // modifySubscription and changeSubscription are close in meaning but are two separate names, so
  // they cannot stand in for each other.
  static constexpr const char* MODIFY_SUBSCRIPTION = "modifySubscription";
  static constexpr const char* CHANGE_SUBSCRIPTION = "changeSubscription";
  static constexpr const char* CANCEL_SUBSCRIPTION = "cancelSubscription";
  static constexpr const char* REACTIVATE_SUBSCRIPTION = "reactivateSubscription";
  static constexpr const char* GET_USER_ACCESS_TOKEN = "getUserAccessToken";
  static constexpr const char* EARN_WITH_OFFER_WALL = "earnWithOfferWall";
  static constexpr const char* EARN_WITH_DEAL_SPOT = "earnWithDealSpot";
  // The string has a double c, as the identifier does, and a text comparison has to use that exact
  // spelling.
  static constexpr const char* ACCQUIRE_PERMISSION = "accquirePermission";
  static constexpr const char* ASK_PERMISSION = "askPermission";

  // Lists the constants in the order of their declarations, and has to come after them because a
  // static member's initialiser sees only names declared earlier in the class. The count is
  // written by hand: 140 paths and 32 bare names make 172. When adding a constant, add its entry
  // and raise the count. With too many entries the code does not compile, but with too few the
  // remaining elements are silently null pointers, which would break a loop that reads each one as
  // text.
  static constexpr std::array<const char*, 172> ALL = {
      AGGREGATION_USER_PURCHASE_STATISTIC_GET_LIST,
      AGGREGATION_USER_SPENT_SUM_STATISTIC_GET_LIST,
      AGGREGATION_PURCHASED_UNIT_STATISTIC_GET_LIST,
      AGGREGATION_BESTSELLERS_STATISTIC_GET_LIST,
      ADS_GET_LIST,
      PLEXA_GET,
      PLEXA_GET_BASE,
      PLEXA_COUNTER_GET_LIST,
      PLEXA_COUNTER_INCREASE,
      CATALOG_ITEM_GET,
      CATALOG_ITEM_GET_LIST,
      CATALOG_ITEM_GET_LIST_BY_CATEGORY,
      CATEGORY_GET_LIST,
      GAME_GET_LIST,
      GAME_GET_LIST_WITH_DATA,
      GAME_CATEGORY_GET_LIST,
      GAME_COUNTER_GET_LIST,
      GAME_COUNTER_GET_TOP,
      GAME_COUNTER_INCREASE,
      LOAD_GAME_DATA,
      LIST_GAME_DATA_BY_KEYS,
      GAME_DATA_SAVE,
      GIFT_ACCEPT,
      GIFT_DECLINE,
      GIFT_GET,
      GIFT_GET_LIST,
      GIFT_GET_LIST_BY_STATUS,
      GIFT_PREPARE_FREE,
      GIFT_PREPARE_FROM_BUY,
      GIFT_PREPARE_FROM_USER_INVENTORY,
      GIFT_RECEIVE,
      GIFT_SEND,
      LEADERBOARD_GET_PAGE,
      LEADERBOARD_GET_RANK,
      LEADERBOARD_SAVE,
      LEADERBOARD_SAVE_INCREMENTAL,
      LEADERBOARD_VALUE_GET_LIST,
      MATRIX_GET_LIST,
      BATCH_CALL,
      GET_SERVER_TIME_MS,
      MISC_PING,
      PLAY_HISTORY_CREATE,
      PLAY_HISTORY_GET,
      PLAY_HISTORY_SAVE,
      PLAY_HISTORY_SAVE_VALUE,
      PROMO_GET_LIST,
      GET_PURCHASABLE_UNIT_BY_KEY,
      GET_PURCHASABLE_UNITS_BY_KEYS,
      GET_PURCHASABLE_UNITS_BY_CATEGORY,
      PURCHASABLE_UNIT_GET_LIST_BY_CATALOG_ITEM_KEY,
      RATING_GET,
      RATING_GET_PAGE,
      RATING_GET_USERS,
      RATING_RESET,
      RATING_SAVE,
      RATING_GET_LIST_FOR_USER,
      SALE_GET_LIST,
      SALE_GET_LIST_BY_PU,
      SALE_GET_PU_LIST,
      USER_SHARED_INVENTORY_GET_LIST,
      USER_SHARED_INVENTORY_GET_LIST_FROM_POOL,
      USER_SHARED_INVENTORY_GET_LIST_FROM_POOL_TYPE,
      USER_SHARED_INVENTORY_SAVE,
      USER_SHARED_INVENTORY_GET,
      USER_PLEXA_DATA_GET,
      LIST_USER_PLEXA_DATA_BY_KEYS,
      SAVE_USER_PLEXA_DATA,
      USER_GAME_DATA_DELETE,
      USER_GAME_DATA_GET,
      USER_GAME_DATA_GET_LIST,
      USER_GAME_DATA_GET_LIST_BY_KEY,
      USER_GAME_DATA_GET_LIST_BY_KEY_AND_USER,
      USER_GAME_DATA_GET_LIST_BY_USERS_AND_KEYS,
      USER_GAME_DATA_SAVE,
      GET_INVENTORY,
      GET_INVENTORY_BY_CATEGORY_KEY,
      USER_INVENTORY_SAVE,
      SAVE_INVENTORY_BY_LIST,
      USER_INVENTORY_SAVE_PAYLOAD,
      GET_INVENTORY_BY_KEY,
      USER_INVENTORY_GET_LIST,
      USER_PUBLIC_INVENTORY_GET_ALL,
      USER_PUBLIC_INVENTORY_GIVE_TO,
      USER_PUBLIC_INVENTORY_PUBLISH,
      USER_PUBLIC_INVENTORY_TAKE_FROM,
      USER_GAME_STATISTIC_GET,
      USER_PLEXA_STATISTIC_GET,
      USER_INFO_GET,
      USER_INFO_GET_LIST,
      USER_INFO_SAVE,
      USER_INFO_SAVE_UNIQUE,
      USER_SPENT_SUM_STATISTIC_GET_LIST,
      USER_GET_LIST,
      USER_GET_LIST_BY_INTERNAL_IDS,
      USER_USER_PROFILE_HISTORY_SAVE,
      STORE_BUY,
      STORE_GET_FREE,
      UNIVERSAL_LEADERBOARD_DELETE_POINTS,
      UNIVERSAL_LEADERBOARD_GET_PAGE,
      UNIVERSAL_LEADERBOARD_GET_RANK,
      UNIVERSAL_LEADERBOARD_SAVE_INCREMENTAL,
      UNIVERSAL_LEADERBOARD_POINTS_SAVE,
      UNIVERSAL_LEADERBOARD_VALUE_GET_LIST,
      USER_PLEXA_COUNTER_GET_LIST,
      USER_PLEXA_COUNTER_INCREASE,
      USER_GAME_COUNTER_GET_LIST,
      USER_GAME_COUNTER_INCREASE,
      TOURNAMENT_GET,
      TOURNAMENT_GET_LIST,
      TOURNAMENT_GET_LIST_FILTERED,
      TOURNAMENT_WINNER_GET_LIST,
      TOURNAMENT_WINNER_GET_TOURNAMENTS,
      AB_TEST_ASSIGN_USER_TO_GROUP,
      AB_TEST_GET,
      AB_TEST_GET_LIST,
      AB_TEST_USER_GROUP_GET,
      AB_TEST_USER_TEST_GET_LIST,
      ORDER_GET_LIST,
      MESSAGE_SEND,
      MESSAGE_ACCEPT,
      MESSAGE_CANCEL,
      MESSAGE_REJECT,
      MESSAGE_GET_LIST_SENT,
      MESSAGE_GET_LIST_RECEIVED,
      USER_ACHIEVEMENT_SAVE,
      USER_ACHIEVEMENT_DELETE,
      USER_ACHIEVEMENT_GET_LIST,
      GAME_ACHIEVEMENT_GET_BY_URL,
      GAME_ACHIEVEMENT_GET_LIST,
      USER_GAME_SCORE_SAVE,
      USER_GAME_SCORE_DELETE,
      USER_GAME_SCORE_GET_LIST,
      ASSET_GET_BY_TYPE_BY_KEY,
      ASSET_GET_BY_TYPE_BY_GROUP_BY_KEY,
      ASSET_GET_BY_TYPE_BY_GROUP,
      ASSET_GET_BY_TYPE,
      ASSET_GET_BY_KEYS,
      ASSET_GET_BY_TYPE_BY_GROUP_BY_KEYS,
      ASSET_GET_BY_TYPE_BY_KEYS,
      SECURITY_TRANSACTION_UNIQ_ID_GET,
      APP_REQUEST,
      APP_REQUESTS_LIST,
      APP_REQUEST_GET,
      APP_REQUEST_DELETE,
      MULTI_QUERY,
      GET_USER_INFO,
      GET_FRIENDS_COUNT,
      GET_FRIENDS_NOT_APP,
      GET_ALL_FRIENDS,
      GET_BALANCE,
      ADD_NEWS_WITH_TIMEOUT,
      RESET_ADD_NEWS_WITH_TIMEOUT,
      ADD_NEWS_TO_USER,
      USER_ACTION_OBJECT_SAVE,
      USER_ACTION_OBJECT_DELETE,
      USER_ACTION_OBJECT_GET_LIST,
      PURCHASE_BY_FB_CREDITS,
      PURCHASE_BY_MOBILE,
      PURCHASE_BY_SOCIAL_GOLD,
      PURCHASE_BY_SUPER_REWARDS,
      SHOW_FRIENDS_ADD,
      PURCHASE_ITEM,
      CREATE_SUBSCRIPTION,
      MODIFY_SUBSCRIPTION,
      CHANGE_SUBSCRIPTION,
      CANCEL_SUBSCRIPTION,
      REACTIVATE_SUBSCRIPTION,
      GET_USER_ACCESS_TOKEN,
      EARN_WITH_OFFER_WALL,
      EARN_WITH_DEAL_SPOT,
      ACCQUIRE_PERMISSION,
      ASK_PERMISSION,
  };
};

}  // namespace pelloria::networking
