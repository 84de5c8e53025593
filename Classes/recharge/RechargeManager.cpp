/*
 * Drives a purchase from the chosen offer to the confirmed receipt. In the order half,
 * requestOrderNum fills a record, showAndBuyProduct sends it to the main server and getOrder
 * passes the numbered order to the store. In the receipt half, sendToPHP keeps the purchase text
 * enciphered and sends it, and sendToPHPDone settles the outcome. The halves share orderNumber_,
 * which status reports name. Failed orders and handled receipts finish in endPay, which resets the
 * pay state and refreshes the mall. orderPending_ lets either the reply or the request's end
 * callback settle an order, not both.
 */
#include "recharge/RechargeManager.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/Base64.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TeaCipher.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "network/Differentplatforms.h"
#include "network/JavaBridge.h"
#include "network/Model.h"
#include "network/PurchaseNotices.h"
#include "recharge/RechargeReplies.h"

#ifndef IRONVALE_PAY_RECORD_KEY
#error "IRONVALE_PAY_RECORD_KEY (32 hex digits) must be defined by the build"
#endif
#ifndef IRONVALE_PREPAY_RECORD_KEY
#error "IRONVALE_PREPAY_RECORD_KEY (32 hex digits) must be defined by the build"
#endif

namespace {

constexpr const char* kTag = "RechargeManager";
constexpr float kToastSeconds = 2.0f;
// No cover; a refused reply still reaches the callback.
constexpr auto kOrderSync = static_cast<Model::Sync>(Model::SYNC_ERROR_CALLBACK);
// Cover, touches blocked, time-out event, refused replies reach the callback; or without cover.
constexpr auto kReceiptSyncCovered = static_cast<Model::Sync>(15);
constexpr auto kReceiptSyncQuiet = static_cast<Model::Sync>(12);

// Null until installHallSceneTest has run; sendToPHPDone then shows no error toast.
RechargeManager::HallSceneTest g_hallSceneTest = nullptr;

// A record key from its 32 hex digits (the build checks their form).
TeaKey recordKey(const char* hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  std::array<unsigned char, 16> bytes{};
  // Two digits make one byte, the high one first: "3f" gives 3 * 16 + 15 = 63. A text that ends
  // early leaves the remaining bytes zero.
  for (size_t i = 0; i < bytes.size() && hex[2 * i] != '\0' && hex[2 * i + 1] != '\0'; ++i) {
    bytes[i] = static_cast<unsigned char>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
  }
  return Util_tea_key(bytes.data());
}

// sizeof counts the literal's closing zero, so 32 digits give 33. A wrong length stops the build
// here instead of yielding a key padded with zero bytes.
static_assert(sizeof(IRONVALE_PAY_RECORD_KEY) == 33, "IRONVALE_PAY_RECORD_KEY must be 32 hexadecimal digits");
static_assert(sizeof(IRONVALE_PREPAY_RECORD_KEY) == 33, "IRONVALE_PREPAY_RECORD_KEY must be 32 hexadecimal digits");

// Built on the first call and kept afterwards, so the digits are converted once.
const TeaKey& payRecordKey() {
  static const TeaKey key = recordKey(IRONVALE_PAY_RECORD_KEY);
  return key;
}
const TeaKey& prePayRecordKey() {
  static const TeaKey key = recordKey(IRONVALE_PREPAY_RECORD_KEY);
  return key;
}

// The text in a zero-filled buffer of `capacity` bytes, its ⌈n/8⌉ blocks
// enciphered, as Base64 of those blocks; false for a text that does not fit.
bool storeRecord(const char* key, size_t capacity, const TeaKey& teaKey, const std::string& text) {
  // A text that fills the buffer exactly is accepted: no closing zero is needed, because
  // readRecord also stops at the buffer's end.
  if (text.size() > capacity) {
    IV_LOGW(kTag, "purchase record of %zu bytes is longer than its %zu-byte buffer: not kept", text.size(), capacity);
    return false;
  }
  std::vector<char> buffer(capacity, '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  // Rounds up to whole 8-byte blocks: 13 bytes give (13 + 7) / 8 * 8 = 16, the last three coming
  // from the zero fill. The result stays inside the buffer because both record capacities are
  // multiples of 8; a new capacity must be one too.
  const size_t enciphered = (text.size() + 7) / 8 * 8;
  teaEncryptInPlace(buffer.data(), enciphered, teaKey.data());
  std::string stored;
  Util_Base64_Encode(reinterpret_cast<const unsigned char*>(buffer.data()), enciphered, stored);
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  settings.setStringForKey(key, stored);
  settings.flush();
  return true;
}

// The kept text: Base64 decoded into the buffer, its ⌈m/8⌉ blocks deciphered,
// up to the first zero byte or the buffer's end.
std::string readRecord(const char* key, size_t capacity, const TeaKey& teaKey) {
  const std::string stored = engine::SettingsStore::getInstance().getStringForKey(key);
  if (stored.empty()) return std::string();
  std::vector<char> buffer(capacity, '\0');
  // Goes in as the room available and comes back as the number of bytes decoded.
  size_t length = capacity;
  if (Util_Base64_Decode(stored, reinterpret_cast<unsigned char*>(buffer.data()), &length) != 1) {
    IV_LOGW(kTag, "kept purchase record \"%s\" (%zu characters) does not fit its buffer", key, stored.size());
    return std::string();
  }
  // Whole blocks only: a decoded length that is no multiple of 8 cannot come
  // from this store, and deciphering past the buffer is never done.
  const size_t blocks = (length + 7) / 8 * 8;
  teaDecryptInPlace(buffer.data(), blocks <= capacity ? blocks : length / 8 * 8, teaKey.data());
  // Drops the zero fill again: of the 16 bytes deciphered for a 13-byte text, the first 13 are
  // returned.
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  return std::string(buffer.begin(), end);
}

void dispatchRefresh() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RechargeManager::kMallRefreshEvent);
}

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// A payment's end reaches the purchase flow, created on first use.
class RechargePurchaseNotices final : public PurchaseNotices {
 public:
  // The manager is looked up at each call, so this object holds no pointer to it that could go
  // stale.
  void endPay() override { RechargeManager::instance(true)->endPay(); }
};

}  // namespace

// The notice is returned autoreleased, so a caller that wants to keep it has to retain it.
RechargeNotice* RechargeNotice::create(std::map<std::string, std::string> values) {
  auto* notice = new RechargeNotice();
  notice->values_ = std::move(values);
  notice->autorelease();
  return notice;
}

RechargeManager::RechargeManager() = default;

// The shared flag is set to false as well as released, so a callback that still holds a locked
// copy sees that the manager is going. The HTTP client is touched only if one exists.
RechargeManager::~RechargeManager() {
  *alive_ = false;
  // No reply reaches a dropped manager.
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

// Gathers the offer and the player's data into a fresh record. The order number, order time and
// hook keep their defaults here, because they are known only once getOrder has the server's reply.
void RechargeManager::requestOrderNum(const RechargeInfo::RechargeItemInfo& offer) {
  if (payStatus_ == kOrdering) return;
  // An offer that names no store product (a shop item whose price currency
  // is 0 or missing) has nothing the store could sell: no order leaves.
  if (offer.productId.empty()) {
    IV_LOGW(kTag, "offer of level %d (item %d) has no product id: no order asked for", offer.level, offer.rewardId);
    MessageTip::addShowErrorTip(language("common_sysError").c_str(), 1, kToastSeconds);
    return;
  }
  PlayerInfo* player = PlayerInfo::instance(true);
  _RechargeData record;
  record.productId = offer.productId;
  record.productName = offer.productName;
  record.cash = offer.price;
  record.coinCount = offer.count;
  record.currencyType = static_cast<int16_t>(offer.cashType);
  record.packActivityId = offer.activityId;
  record.index = offer.level;
  record.userId = player->getUserId();
  record.pUid = player->getThreePUid();
  record.userLv = player->getMilitaryRank();
  record.userName = player->getNick();
  record.serverId = player->getServerId();
  showAndBuyProduct(record);
}

void RechargeManager::startPay() { payStatus_ = kOrdering; }

void RechargeManager::showAndBuyProduct(const _RechargeData& record) {
  // The state is set before anything is sent, so a second touch during the wait finds kOrdering
  // and returns from requestOrderNum.
  startPay();
  productId_ = record.productId;
  cash_ = record.cash;
  // Kept because the order reply is read only for its number, time and hook; getOrder takes the
  // product and currency from this copy. productId_ also serves the later status reports.
  current_ = record;

  Differentplatforms* platforms = Differentplatforms::instance(true);
  PlayerInfo* player = PlayerInfo::instance(true);
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("Channel");
  // Channel and platform id are held as text and converted here, so the order request carries them
  // as numbers.
  writer.Int(javaDecimal(platforms->getChannel()));
  writer.Key("UserId");
  writer.Int64(player->getUserId());
  writer.Key("ServerId");
  writer.Int(player->getServerId());
  writer.Key("PlayerId");
  writer.Int64(player->getPlayerId());
  writer.Key("PlatformId");
  writer.Int(javaDecimal(platforms->getPlatformId()));
  writer.Key("Cash");
  writer.Double(static_cast<double>(record.cash));
  writer.Key("CashType");
  writer.Int(record.currencyType);
  writer.Key("ProductId");
  writer.String(record.productId.c_str(), static_cast<rapidjson::SizeType>(record.productId.size()));
  writer.Key("IsItl");
  writer.Int(record.isInsideRecharge ? 1 : 0);
  writer.Key("PackActivityId");
  writer.Int(record.packActivityId);
  writer.EndObject();

  // Set before the request is made, so a callback that ran during the call itself would already
  // find the order pending.
  orderPending_ = true;
  Model* model = Model::RequestMainServerWithCallBack(
      this, kOrderRequest, body.GetString(), [this](const std::string& reply) { getOrder(reply); }, kOrderSync);
  // A reply that never reaches getOrder (empty, failed, timed out) ends the
  // order too, so the pay state never stays set; a refusal's text has been
  // shown by then, so it ends without a toast of its own.
  std::weak_ptr<bool> alive = alive_;
  model->setEndCallback([this, alive](Model::eNetResult result) {
    const std::shared_ptr<bool> living = alive.lock();
    // The flag is tested before orderPending_, which is a member and must not be read once the
    // manager is gone. After a reply that getOrder has handled, orderPending_ is false and nothing
    // more happens.
    if (!living || !*living || !orderPending_) return;
    failOrder(result != Model::NET_ERROR);
  });
}

// Clears orderPending_ first, so an end callback arriving after a failed reply does not fail the
// same order a second time. The toast is left out where the server's own text has already been
// shown.
void RechargeManager::failOrder(bool toast) {
  orderPending_ = false;
  setChrysanthemnm(false);
  if (toast) MessageTip::addShowErrorTip(language("pay_gen_order_fail").c_str(), 1, kToastSeconds);
  endPay();
}

void RechargeManager::getOrder(const std::string& text) {
  // A reply to an order that has already been ended is dropped, so it cannot send a purchase to
  // the store.
  if (!orderPending_) return;
  const OrderReply reply = readOrderReply(text);
  if (reply.unreadable) {
    if (!text.empty()) IV_LOGW(kTag, "order reply (%zu bytes) is not a JSON object", text.size());
    failOrder(true);
    return;
  }
  // A refusal: Model has shown the server's text already.
  if (reply.refused) {
    failOrder(false);
    return;
  }
  if (reply.orderNumber.empty()) {
    // No order to match a store payment to: the payment would be lost.
    IV_LOGW(kTag, "order reply to \"%s\" carries no order number", kOrderRequest);
    failOrder(true);
    return;
  }
  orderPending_ = false;
  // Names the purchase in later status reports until sendToPHPDone or onNotify clears it, or
  // sendToPHP replaces it with the number in the purchase text.
  orderNumber_ = reply.orderNumber;
  orderNumberCopy_ = reply.orderNumber;
  // Only the product, currency, price and order fields are filled in for the store; the others
  // keep their defaults, such as index -1.
  _RechargeData record;
  record.productId = current_.productId;
  record.productName = current_.productName;
  record.currencyType = current_.currencyType;
  record.cash = cash_;
  record.orederNum = orderNumberCopy_;
  record.orderTime = reply.orderTime;
  record.sdkHook = reply.sdkHook;
  // Handed over: the store's result comes later, and a store that never
  // answers must not block the next purchase.
  payStatus_ = kNoPayment;
  Differentplatforms::instance(true)->toRequestRecharge(record);
}

// The state is reset before the event goes out, so a listener that reads it or starts a new
// purchase finds no payment in progress.
void RechargeManager::endPay() {
  payStatus_ = kNoPayment;
  dispatchRefresh();
}

// Passing fromRecord as true keeps the text from being stored again and makes the request run
// without a cover.
void RechargeManager::checkLocalPR() {
  const std::string text = readPayRecord();
  if (!text.empty()) sendToPHP(text, true, false);
}

std::string RechargeManager::readPayRecord() const {
  return readRecord(kPayRecordKey, kPayRecordBytes, payRecordKey());
}

void RechargeManager::sendToPHP(const std::string& json, bool fromRecord, bool quiet) {
  rapidjson::Document document;
  if (engine::JsonReader::parse(json, document) && document.IsObject()) {
    // These three members feed the next status report. For an unreadable text they are cleared
    // below, so the values of an earlier purchase are not reported with this one.
    orderNumber_ = JsonSafeGetUtil<std::string>::get(document, "OrdersNum");
    tradeNumber_ = JsonSafeGetUtil<std::string>::get(document, "TradeNum");
    receipt_ = JsonSafeGetUtil<std::string>::get(document, "TokenInfo", "Receipt");
  } else {
    IV_LOGW(kTag, "purchase text for \"%s\" (%zu bytes) is not a JSON object", kReceiptRequest, json.size());
    orderNumber_.clear();
    tradeNumber_.clear();
    receipt_.clear();
  }
  // Stored before the request leaves, so if no answer comes, checkLocalPR can send the same text
  // again. A text that is too long to keep is still sent.
  if (!fromRecord) savePayRecord(json);
  // The cover is used only when both flags are false, that is for a fresh purchase not marked
  // quiet; each other combination runs quietly.
  Model::RequestMainServerWithCallBack(
      this, kReceiptRequest, json, [this](const std::string& reply) { sendToPHPDone(reply); },
      !fromRecord && !quiet ? kReceiptSyncCovered : kReceiptSyncQuiet);
}

void RechargeManager::sendToPHPDone(const std::string& text) {
  // Confirmed drops the records. Refused reports the failure and drops them too, while
  // RefusedForDoubleCheck and Unanswered report the failure but leave the record for another
  // checkLocalPR.
  const ReceiptReply reply = readReceiptReply(text);
  if (reply.outcome == ReceiptReply::Confirmed) {
    MessageTip::addShowNormalTip(language("tag_shop_success").c_str(), 1, kToastSeconds);
    removePayRecord(orderNumber_);
  } else {
    sendPurchasingStatusToServer(AppleIAPPurchaseVerifyFailed);
    if (g_hallSceneTest != nullptr && g_hallSceneTest()) {
      MessageTip::addShowErrorTip(reply.content.c_str(), 1, kToastSeconds);
    }
    // Only an explicit refusal drops the record of a paid purchase; a reply
    // that says nothing (empty, not JSON, no status) keeps it for a later check.
    if (reply.outcome == ReceiptReply::Refused) removePayRecord(orderNumber_);
  }
  // Cleared only now, because the failure report above still names the order.
  orderNumber_.clear();
  endPay();
}

// Builds the report from what the last order and receipt left in the members, so it has to be
// called before they are cleared. Members not yet set go out as empty strings.
void RechargeManager::sendPurchasingStatusToServer(AppleIAPPurchaseResponeStatus step) {
  Differentplatforms* platforms = Differentplatforms::instance(true);
  PlayerInfo* player = PlayerInfo::instance(true);
  auto text = [](rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& value) {
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  };
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("OrdersNum");
  text(writer, orderNumber_);
  writer.Key("Step");
  writer.Int(step);
  writer.Key("ProductId");
  text(writer, productId_);
  writer.Key("Channel");
  // Sent as text, whereas the order request sends the channel as a number.
  text(writer, platforms->getChannel());
  writer.Key("TradeNum");
  text(writer, tradeNumber_);
  writer.Key("UserId");
  writer.Int64(player->getUserId());
  writer.Key("PlayerId");
  writer.Int64(player->getPlayerId());
  writer.Key("ServerId");
  writer.Int(player->getServerId());
  writer.Key("Cash_Idt");
  text(writer, engine::SettingsStore::getInstance().getStringForKey(kLocalCashKey));
  writer.Key("Alisa");
  text(writer, ClientInfo::instance(true)->getUDID());
  // Without a receipt the whole object is left out rather than sent empty.
  if (!receipt_.empty()) {
    writer.Key("Paramter");
    writer.StartObject();
    writer.Key("Receipt");
    text(writer, receipt_);
    writer.EndObject();
  }
  writer.EndObject();
  // The reply goes to sendStatusToPHPDone, which does nothing, so the purchase flow does not wait
  // for a report.
  Model::RequestMainServerWithCallBack(
      this, kStepRequest, body.GetString(), [this](const std::string& reply) { sendStatusToPHPDone(reply); },
      Model::SYNC_NONE);
}

// The two records differ in settings key, cipher key and size: 4096 bytes here, 12288 for the pay
// record. Reading one back needs the same three values it was stored with.
bool RechargeManager::savePrePayRecord(const std::string& text) {
  return storeRecord(kPrePayRecordKey, kPrePayRecordBytes, prePayRecordKey(), text);
}

bool RechargeManager::savePayRecord(const std::string& text) {
  return storeRecord(kPayRecordKey, kPayRecordBytes, payRecordKey(), text);
}

// Both records are emptied together, with a single flush for the two.
void RechargeManager::removePayRecord(const std::string&) {
  engine::SettingsStore& settings = engine::SettingsStore::getInstance();
  settings.setStringForKey(kPayRecordKey, "");
  settings.setStringForKey(kPrePayRecordKey, "");
  settings.flush();
}

// A null object, an object of another class, a notice without "flag" and one with a value other
// than 1 or 2 are all ignored, leaving the records and the pay state as they were.
void RechargeManager::onNotify(engine::Object* object) {
  const auto* notice = dynamic_cast<const RechargeNotice*>(object);
  if (notice == nullptr) return;
  const auto flag = notice->values().find("flag");
  if (flag == notice->values().end()) return;
  const int32_t value = javaDecimal(flag->second);
  if (value != 1 && value != 2) return;
  removePayRecord(orderNumber_);
  orderNumber_.clear();
  setChrysanthemnm(false);
  // Called last, so listeners to the refresh event find the records already emptied and the pay
  // state reset.
  endPay();
}

// A later call replaces the earlier test, and null switches the toast off again.
void RechargeManager::installHallSceneTest(HallSceneTest test) { g_hallSceneTest = test; }

void RechargeManager::installAsPurchaseNotices() {
  // Static, so the address given to install stays valid after this function returns.
  static RechargePurchaseNotices notices;
  PurchaseNotices::install(&notices);
}
