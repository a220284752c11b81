// InternetReachability: whether the device can reach the internet, asked by
// the engine once per frame. On the desktop it is always reachable unless a
// test (or a debug switch) says otherwise; a phone platform derives from it.
//
//   platform::InternetReachability reachability;
//   reachability.SetReachable(false);   // a test takes the network away
//   if (!reachability.IsReachable()) ShowOfflineHint();
#pragma once

namespace platform {

class InternetReachability {
 public:
  virtual ~InternetReachability() = default;

  virtual bool IsReachable() const { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_ = true;
};

}  // namespace platform
