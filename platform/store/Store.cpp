/*
 * Reads the desktop store's key and price list from JSON and completes purchases with signed
 * receipts. The readers never report failure to their caller except through an empty result, so a
 * bad settings file shows up later, as a purchase that fails. DesktopStore works from what its
 * setters were given, and so needs both key and catalogue before the first purchase. A purchase
 * settles its result first, then builds and signs the receipt, and calls back before it returns.
 */
#include "platform/store/Store.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine::store {

// The signature field itself is not part of the signed text, so the receipt can be passed before
// it is filled. The 32 derived bytes become 64 hex digits. Changing the order or form of the
// fields invalidates every signature compared with the old form.
std::string DesktopReceiptSignature(std::string_view key, const Receipt& receipt) {
  if (key.empty()) return {};
  // One round of PBKDF2-HMAC-SHA256 is the HMAC of the receipt's fields, each on a line of its
  // own so that no two receipts read alike.
  const std::string text = "receipt:" + receipt.product + "\n" + receipt.player + "\n" + receipt.id + "\n" +
                           std::to_string(receipt.time);
  std::string digest;
  if (!crypto::Pbkdf2(key, text, 1, 32, crypto::eHmac::Sha256, digest)) return {};
  return crypto::ToHexLower(digest);
}

std::string ReadReceiptKey(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Warning("#Store# No store settings at " + path + ": nothing can be bought");
    return {};
  }
  // The final false turns parse exceptions off: malformed text yields a discarded value, which is
  // not an object and so takes the same exit as a missing key.
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (!settings.is_object() || !settings.contains("receiptKey") || !settings["receiptKey"].is_string()) {
    Log::Warning("#Store# The store settings at " + path + " name no receipt key");
    return {};
  }
  return settings["receiptKey"].get<std::string>();
}

std::string FormatStorePrice(double amount, const std::string& currency) {
  // Rounding to whole cents before splitting lets a carry reach the units: 1.999 gives 200 and
  // "2.00", while 0.05 gives 5 and "0.05". The amount must not be negative, which
  // ReadStoreCatalogue ensures.
  const long long cents = std::llround(amount * 100.0);
  const long long tail = cents % 100;
  return std::to_string(cents / 100) + "." + (tail < 10 ? "0" : "") + std::to_string(tail) + " " + currency;
}

StoreCatalogue ReadStoreCatalogue(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Warning("#Store# No store catalogue at " + path + ": nothing can be bought");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto file = json_limits::ParseOrDiscard<nlohmann::json>(text.str());
  if (!file.is_object() || !file.contains("products") || !file["products"].is_array()) {
    Log::Warning("#Store# The store catalogue at " + path + " lists no products");
    return {};
  }
  const std::string currency =
      file.contains("currency") && file["currency"].is_string() ? file["currency"].get<std::string>() : "USD";
  StoreCatalogue catalogue;
  for (const auto& product : file["products"]) {
    // The order of the tests matters: reading a key that a const JSON object lacks is undefined,
    // so contains comes before each lookup, and a product without an id never has its price looked
    // at.
    const bool named = product.is_object() && product.contains("id") && product["id"].is_string() &&
                       !product["id"].get<std::string>().empty();
    const bool priced = named && product.contains("price") && product["price"].is_number() &&
                        std::isfinite(product["price"].get<double>()) && product["price"].get<double>() >= 0.0;
    if (!priced) {
      Log::Warning("#Store# The store catalogue at " + path + " has a product without an id or a price; left out");
      continue;
    }
    // A repeated id overwrites the earlier entry, so the last price listed wins.
    catalogue[product["id"].get<std::string>()] = FormatStorePrice(product["price"].get<double>(), currency);
  }
  return catalogue;
}

std::string DesktopStore::PriceText(const std::string& productId) const {
  const auto it = prices_.find(productId);
  return it == prices_.end() ? std::string() : it->second;
}

void DesktopStore::Purchase(const std::string& productId, const std::string& playerId, OnPurchase onPurchase) {
  // Recorded before the outcome is known, so failed and cancelled purchases are listed too.
  purchased_.push_back(productId);
  ePurchaseResult result = ePurchaseResult::Purchased;
  // A scripted result is used up by this call whatever follows. A scripted Purchased still has to
  // pass the catalogue and receipt checks below; a scripted Failed or Cancelled skips them.
  if (!scripted_.empty()) {
    result = scripted_.front();
    scripted_.pop_front();
  }
  if (result == ePurchaseResult::Purchased && !prices_.contains(productId)) {
    Log::Error("#Store# The store sells no product " + productId);
    result = ePurchaseResult::Failed;
  }
  Receipt receipt;
  if (result == ePurchaseResult::Purchased) {
    receipt.product = productId;
    receipt.player = playerId;
    receipt.id = crypto::RandomHex(16);
    receipt.time = clock_ ? clock_()
                          : std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    // Signed last, since the signature covers the four fields set above.
    receipt.signature = DesktopReceiptSignature(key_, receipt);
    if (receipt.signature.empty() || playerId.empty() || receipt.id.empty()) {
      Log::Error("#Store# The purchase of " + productId + " can't be made: " +
                 (playerId.empty() ? "no player to name" : "no receipt key"));
      // Cleared so that a failed purchase never hands out a partly filled receipt.
      receipt = {};
      result = ePurchaseResult::Failed;
    }
  }
  // No member is touched after this call, so the callback may itself start another purchase.
  if (onPurchase) onPurchase(result, receipt);
}

}  // namespace engine::store
