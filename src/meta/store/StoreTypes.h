// StoreTypes: the words of the store-purchasing facility: what a product is,
// how a purchase can fail and what the game answers when one completes. The
// game's listener (Purchaser) and every store provider speak them.
//
//   ConfigurationBuilder builder;
//   builder.AddProduct("detective.gift.starter", ProductType::NonConsumable, {"新手礼包", "¥6"});
//   builder.AddProduct("detective.gold.500", ProductType::Consumable, {"金币X500", "¥6"});
#pragma once

#include <string>
#include <vector>

enum class ProductType { Consumable, NonConsumable };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

// Complete: the game has delivered the purchase and saved it. Pending: the
// game delivers later and confirms then (IStoreController::ConfirmPendingPurchase).
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// What a store listing shows for a product.
struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedPriceString;
};

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = true;
  // The store's id of the purchase being delivered, or of the owned one; empty otherwise.
  std::string transactionID;
  bool hasReceipt = false;
};

struct PurchaseEventArgs {
  Product& purchasedProduct;
};

class ConfigurationBuilder {
 public:
  struct Entry {
    ProductDefinition definition;
    ProductMetadata metadata;
  };

  ConfigurationBuilder& AddProduct(std::string id, ProductType type, ProductMetadata metadata = {}) {
    products.push_back({{std::move(id), type}, std::move(metadata)});
    return *this;
  }

  std::vector<Entry> products;
};
