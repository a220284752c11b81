/*
 * Binds the overlay's widgets and leaves the timing to its owner, which feeds it the seconds and
 * decides when it may be closed. Open hides the reward line and the close button; SetCountdown
 * brings back the first at zero, ShowClose the second. A widget that is null is skipped in these
 * steps.
 */
#include "services/UIAdOverlay.h"

#include "foundation/GameTool.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "ui/UIComponents.h"

#include <fmt/format.h>

UIAdOverlay::UIAdOverlay() {
  Bind(lblSponsor, "lblSponsor");
  Bind(lblCountdown, "lblCountdown");
  Bind(lblRewarded, "lblRewarded");
  Bind(btnAdClose, "btnAdClose");
  Bind(btnAdBody, "btnAdBody");
}

void UIAdOverlay::RegisterComponents(platform::ComponentRegistry& registry) {
  RegisterUIView<UIAdOverlay>(registry, ClassName);
}

void UIAdOverlay::InitView() {
  UIBase::InitView();
  // onClose is looked up at the tap, so it can be set after InitView.
  GameTool::SetBtnFunc(btnAdClose, [this] {
    if (onClose) onClose();
  });
  GameTool::SetBtnFunc(btnAdBody, [this] {
    if (onClick) onClick();
  });
}

void UIAdOverlay::Open(const UIValues&) {
  if (btnAdClose) btnAdClose->GetNode()->SetActive(false);
  if (lblRewarded) lblRewarded->GetNode()->SetActive(false);
}

// 15 gives "15 秒后可领取奖励"; 0 or less gives the reward text.
std::string UIAdOverlay::CountdownText(int seconds) {
  return seconds > 0 ? fmt::format("{} 秒后可领取奖励", seconds) : "奖励已到账";
}

void UIAdOverlay::SetCountdown(int seconds) {
  if (lblCountdown) lblCountdown->SetText(CountdownText(seconds));
  if (lblRewarded) lblRewarded->GetNode()->SetActive(seconds <= 0);
}

void UIAdOverlay::ShowClose() {
  if (btnAdClose) btnAdClose->GetNode()->SetActive(true);
}
