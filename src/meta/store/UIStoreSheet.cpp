/*
 * Shows one product at a time and passes the player's choice back through a stored callback. Sheet
 * wraps this view as the pair of functions the store calls: Ask opens it in a routine and then
 * fills it in, and Done closes it. Both buttons go through Reply, which uses up the callback.
 */
#include "meta/store/UIStoreSheet.h"

#include "foundation/GameTool.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"

#include <exception>
#include <utility>

namespace {

constexpr const char* kNote = "本机模拟支付，不会产生真实扣款";

}  // namespace

UIStoreSheet::UIStoreSheet() {
  Bind(lblTitle, "lblTitle");
  Bind(lblPrice, "lblPrice");
  Bind(lblState, "lblState");
  Bind(lblPaying, "lblPaying");
  Bind(groupButtons, "groupButtons");
  Bind(btnPay, "btnPay");
  Bind(btnCancel, "btnCancel");
}

void UIStoreSheet::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnPay, [this] { Reply(true); });
  GameTool::SetBtnFunc(btnCancel, [this] { Reply(false); });
}

void UIStoreSheet::Ask(const Product& product, std::function<void(bool accepted)> answer) {
  // A sheet still waiting for an answer is declined by the new one.
  if (answer_) Reply(false);
  answer_ = std::move(answer);
  if (lblTitle) lblTitle->SetText(product.metadata.localizedTitle);
  if (lblPrice) lblPrice->SetText(product.metadata.localizedPriceString);
  if (lblState) lblState->SetText(kNote);
  // Undoes the paying state that an accepted Reply leaves behind, in case the same view is shown
  // again.
  if (groupButtons) groupButtons->SetActive(true);
  if (lblPaying) lblPaying->SetActive(false);
}

void UIStoreSheet::Reply(bool accepted) {
  // Moved out first, so a second press finds no callback and the answer still runs after Close,
  // without touching the view's members.
  std::function<void(bool)> answer = std::move(answer_);
  answer_ = nullptr;
  // A yes leaves the sheet open in its paying state until the store calls Done.
  if (accepted) {
    if (groupButtons) groupButtons->SetActive(false);
    if (lblPaying) lblPaying->SetActive(true);
  } else {
    UIManager::getInstance().Close<UIStoreSheet>();
  }
  if (answer) answer(accepted);
}

LocalStore::Sheet UIStoreSheet::Sheet() {
  LocalStore::Sheet sheet;
  sheet.Ask = [](const Product& product, std::function<void(bool)> answer) {
    platform::Engine* engine = platform::Engine::Get();
    if (!engine) {
      // Answers within the call itself, so the caller must be ready for a reply before Ask
      // returns.
      answer(false);
      return;
    }
    // Product and callback are passed as parameters, not captured: the coroutine keeps its own
    // copies, while captures would go away with the temporary lambda at the first suspension.
    UIManager::getInstance().Start([](Product product, std::function<void(bool)> answer) -> platform::Task<void> {
      UIStoreSheet* view = nullptr;
      try {
        view = co_await UIManager::getInstance().Open<UIStoreSheet>();
      } catch (const std::exception& error) {
        platform::Log::Error("UIStoreSheet: the sheet cannot open ({}); the purchase is cancelled", error.what());
      }
      // A sheet that failed to open counts as a cancel, which lets the store accept purchases
      // again.
      if (view)
        view->Ask(product, std::move(answer));
      else
        answer(false);
    }(product, std::move(answer)), "UIStoreSheet: open the sheet");
  };
  sheet.Done = [] { UIManager::getInstance().Close<UIStoreSheet>(); };
  return sheet;
}
