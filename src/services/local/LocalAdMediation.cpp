/*
 * Plays one rewarded video at a time as a coroutine and reports its stages through notifications_.
 * ShowRewardedVideo claims the player by setting showing_, and YieldPlay then runs the video from
 * overlay to loading delay. The overlay's callbacks never resume that routine: a close tap sets
 * closeTapped_, which the routine polls. Between them, showing_ and loading_ keep a new video from
 * starting until the delay is over.
 */
#include "services/local/LocalAdMediation.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "services/UIAdOverlay.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

LocalAdMediation::LocalAdMediation(Options options) : options_(options) {}

// Both overlay callbacks capture this, so they are cleared before the object goes, after the
// routine that uses the overlay has stopped.
LocalAdMediation::~LocalAdMediation() {
  playTask_.Stop();
  Detach();
}

void LocalAdMediation::Init(const std::string& appKey) {
  init_ = true;
  // The check only warns: "12ab34cd" passes, "12AB34CD" is logged, and init_ is set either way.
  const bool wellFormed =
      appKey.size() == 8 && std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) {
        return std::isdigit(c) || (c >= 'a' && c <= 'f');
      });
  if (!wellFormed) platform::Log::Warning("LocalAdMediation: the app key is not 8 lower-case hex digits");
  platform::Log::Info("LocalAdMediation: started; rewarded videos {}", options_.available ? "ready" : "off");
}

bool LocalAdMediation::IsRewardedVideoAvailable() const {
  return init_ && options_.available && !showing_ && !loading_;
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placementName) {
  platform::Engine* engine = platform::Engine::Get();
  if (!IsRewardedVideoAvailable() || engine == nullptr) {
    notifications_.onAdShowFailed.Invoke(showing_ ? "a video is already showing" : "no video is ready");
    return;
  }
  // Set before the routine starts, so a second call is refused from here on; a tap left from the
  // last video must not close this one.
  showing_ = true;
  closeTapped_ = false;
  playTask_ = routines_.Start(YieldPlay(placementName), "LocalAdMediation::YieldPlay");
}

platform::Task<void> LocalAdMediation::YieldSeconds(double seconds) {
  // Game time, frame by frame, not counted while the application is away.
  auto now = [] { return platform::Engine::Get()->Clock().GameTime(); };
  double last = now();
  // The small tolerance stops a rounding residue of the repeated subtraction from costing one more
  // frame.
  for (double left = seconds; left > 1e-9;) {
    co_await platform::NextFrame();
    const double time = now();
    if (!paused_) left -= time - last;
    // Moves on during a pause too, so the time away is not subtracted on return.
    last = time;
  }
}

platform::Task<void> LocalAdMediation::YieldPlay(std::string placementName) {
  std::string failure;
  try {
    // A named local, not a temporary of the co_await: GCC 12 mishandles those.
    UIManager& ui = UIManager::getInstance();
    if (!ui.GetView<UIAdOverlay>()) {
      platform::NodeRef layer = OverlayLayer();
      co_await ui.LoadView<UIAdOverlay>(layer, true);
    }
    UIValues values;
    values.emplace_back(placementName);
    UIAdOverlay* opened = co_await ui.Open<UIAdOverlay>(std::move(values));
    overlay_ = opened;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (overlay_ == nullptr) {
    showing_ = false;
    notifications_.onAdShowFailed.Invoke(failure.empty() ? "no overlay" : failure);
    co_return;
  }
  overlay_->onClose = [this] { closeTapped_ = true; };
  overlay_->onClick = [this] { notifications_.onAdClicked.Invoke(); };
  notifications_.onAdOpened.Invoke();
  notifications_.onAdStarted.Invoke();
  // The overlay can vanish during any wait, so each turn tests it again. With 15 seconds it shows
  // 15 down to 1, and 0 follows below.
  for (int left = options_.videoSeconds; left > 0 && overlay_; --left) {
    overlay_->SetCountdown(left);
    co_await YieldSeconds(1);
  }
  if (overlay_) {
    overlay_->SetCountdown(0);
    overlay_->ShowClose();
  }
  notifications_.onAdEnded.Invoke();
  notifications_.onAdRewarded.Invoke(placementName);
  co_await platform::WaitUntil([this] { return closeTapped_ || !overlay_; });
  Detach();
  UIManager::getInstance().Close<UIAdOverlay>();
  showing_ = false;
  // Set before onAdClosed, so a listener that asks at once finds no video ready.
  loading_ = true;
  notifications_.onAdClosed.Invoke();
  co_await YieldSeconds(options_.loadingSeconds);
  loading_ = false;
}

// Above every interface layer, popups included, as a video played by the
// phone over the game: the parent of the views' root.
platform::Node* LocalAdMediation::OverlayLayer() {
  platform::Node* views = UIManager::getInstance().UIRoot();
  if (views == nullptr) return nullptr;
  return views->Parent() ? views->Parent() : views;
}

void LocalAdMediation::Detach() {
  if (UIAdOverlay* overlay = overlay_.Get()) {
    overlay->onClose = nullptr;
    overlay->onClick = nullptr;
  }
  overlay_ = nullptr;
}
