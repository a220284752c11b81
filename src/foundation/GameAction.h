// GameAction: one callback with an identity, so that it can be subscribed to
// an event and later removed again.
//
// Two kinds of identity:
//   - a method bound to an object (GameAction::Bind): every Bind of the same
//     object and method is the same callback, wherever it was made;
//   - any other callable: the GameAction made from it is a new callback, and
//     its copies are that same callback. Keep the copy to remove it later.
//
//   GameAction<bool> onNet = GameAction<bool>::Bind(this, &GameManager::OnActionOnHaveNetChange);
//   EventManager::ActionOnHaveNetChange.Add(onNet);
//   EventManager::ActionOnHaveNetChange.Remove(GameAction<bool>::Bind(this,
//   &GameManager::OnActionOnHaveNetChange));
//
//   GameAction<> tick([&] { ++ticks; });
//   EventManager::ActionOnStartGame.Add(tick);
//   EventManager::ActionOnStartGame.Remove(tick);   // the copy still knows who it is
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

template <typename... Args>
class GameAction {
 public:
  using Function = std::function<void(Args...)>;

  // Empty: calls nothing and is never subscribed.
  GameAction() = default;

  template <typename F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, GameAction> && std::is_invocable_v<F&, Args...>)
      GameAction(F&& callable)  // NOLINT(google-explicit-constructor): lambdas read as callbacks
      : function_(std::make_shared<const Function>(std::forward<F>(callable))) {}

  template <typename T, typename Method>
  static GameAction Bind(T* object, Method method) {
    GameAction action([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
    action.target_ = object;
    static_assert(sizeof method <= sizeof(MethodBytes), "a member pointer fits in MethodBytes");
    std::memcpy(action.method_.data(), &method, sizeof method);
    return action;
  }

  explicit operator bool() const { return static_cast<bool>(function_); }

  void operator()(Args... args) const {
    if (function_) (*function_)(std::forward<Args>(args)...);
  }

  bool operator==(const GameAction& other) const {
    if (target_ != nullptr || other.target_ != nullptr)
      return target_ == other.target_ && method_ == other.method_;
    return function_ == other.function_;
  }

 private:
  std::shared_ptr<const Function> function_;
  const void* target_ = nullptr;  // the bound object, for Bind
  // The bound method's bytes, for Bind; held in place, so that copying an
  // action (every raise snapshots its listeners) allocates nothing.
  using MethodBytes = std::array<char, 2 * sizeof(void*)>;
  MethodBytes method_{};
};
