/*
 * Checks both kinds of event in EventManager: typed events that hold GameAction callbacks, and a
 * bus keyed by name that passes its data as std::any. Both remove a callback by its identity, so
 * much of what is tested is when two callbacks count as the same. The events are static and shared
 * by all tests in the process, so each test that adds listeners also takes them off again.
 */
#include "foundation/EventManager.h"
#include "foundation/EventNames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Listeners write to one shared list, which they don't own, so the order between them can be
// checked.
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void OnNet(bool isHaveNet) { calls->push_back(name + (isHaveNet ? ":on" : ":off")); }
};

}  // namespace

TEST(EventManagerTest, TypedEventKeepsSubscriptionIdentity) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  // Builds a new GameAction on each call. They still compare as equal, because a bound callback is
  // identified by its object and method.
  auto bindA = [&] { return GameAction<bool>::Bind(&a, &Listener::OnNet); };
  auto& event = EventManager::ActionOnHaveNetChange;

  event.Add(bindA());
  event.Add(GameAction<bool>::Bind(&b, &Listener::OnNet));
  event.Add(bindA());  // the same callback again: runs twice
  EventManager::TriggerActionOnHaveNetChange(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:on", "b:on", "a:on"}));

  // One removal leaves one subscription; the last one is the one removed.
  EXPECT_TRUE(event.Remove(bindA()));
  calls.clear();
  EventManager::TriggerActionOnHaveNetChange(false);
  // Taking away the first subscription of a instead would have given b:off before a:off.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:off", "b:off"}));

  // A callback never added changes nothing; a lambda's identity is its own.
  Listener c{&calls, "c"};
  EXPECT_FALSE(event.Remove(GameAction<bool>::Bind(&c, &Listener::OnNet)));
  // This lambda is a new one, so it matches nothing that was added.
  EXPECT_FALSE(event.Remove(GameAction<bool>([](bool) {})));
  EXPECT_EQ(event.Count(), 2u);

  event.Remove(bindA());
  event.Remove(GameAction<bool>::Bind(&b, &Listener::OnNet));
  EXPECT_TRUE(event.Empty());
}

TEST(EventManagerTest, LambdaCopiesShareOneIdentity) {
  int runs = 0;
  GameAction<> tick([&] { ++runs; });
  GameAction<> copy = tick;
  // Same body as tick but a separate lambda, so removing the copy of tick must leave this one in
  // place; it accounts for the single run.
  GameAction<> other([&] { ++runs; });
  EventManager::ActionOnStartGame.Add(tick);
  EventManager::ActionOnStartGame.Add(other);
  EXPECT_TRUE(EventManager::ActionOnStartGame.Remove(copy));
  EventManager::TriggerActionOnStartGame();
  EXPECT_EQ(runs, 1);
  EventManager::ActionOnStartGame.Remove(other);
}

TEST(EventManagerTest, ThrowingListenerStopsTheRaiseAndReachesTheRaiser) {
  std::vector<int> seen;
  GameAction<const std::vector<int>&> first([&](const std::vector<int>& ids) { seen = ids; });
  GameAction<const std::vector<int>&> boom([](const std::vector<int>&) { throw std::runtime_error("boom"); });
  // Would append -1 to seen if it were reached.
  GameAction<const std::vector<int>&> later([&](const std::vector<int>&) { seen.push_back(-1); });
  auto& event = EventManager::ActionOnEliminateActor;
  event.Add(first);
  event.Add(boom);
  event.Add(later);
  EXPECT_THROW(EventManager::TriggerActionOnEliminateActor({-3, -7}), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<int>{-3, -7}));  // `later` never ran
  // The exception does not unsubscribe anyone, so all three have to be removed by hand.
  event.Remove(first);
  event.Remove(boom);
  event.Remove(later);
}

TEST(EventManagerTest, RaisingWithoutListenersIsHarmless) {
  EXPECT_NO_THROW(EventManager::TriggerActionOnRankReward(true));
  EXPECT_NO_THROW(EventManager::Call("NoSuchKey", 3));
}

TEST(EventManagerTest, NameKeyedBusDropsKeyWithItsLastListener) {
  std::vector<bool> paused;
  // any_cast needs the exact type: the caller must pass a bool, and an int would throw.
  GameEventListener onPause([&](const std::any& data) { paused.push_back(std::any_cast<bool>(data)); });
  const char* key = EventNames::APPLICATION_PAUSE;

  EventManager::Add(key, onPause);
  EventManager::Add(key, onPause);
  EventManager::Call(key, true);
  EXPECT_EQ(paused, (std::vector<bool>{true, true}));

  EventManager::Remove(key, GameEventListener([](const std::any&) {}));  // never added
  // The listener was added twice, so the first removal leaves one entry and the key; the second
  // drops both.
  EventManager::Remove(key, onPause);
  EXPECT_TRUE(EventManager::HasKey(key));
  EventManager::Remove(key, onPause);
  EXPECT_FALSE(EventManager::HasKey(key));

  EventManager::Call(key, false);
  EXPECT_EQ(paused.size(), 2u);
  EventManager::Remove("NeverAdded", onPause);  // an unknown key is ignored
}

TEST(EventManagerTest, ListenerMayRemoveItselfDuringCall) {
  int runs = 0;
  // Declared before it is assigned, because the lambda refers to this variable in order to remove
  // itself. By the time it runs, the variable holds the finished listener.
  GameEventListener once;
  once = GameEventListener([&](const std::any&) {
    ++runs;
    EventManager::Remove(EventNames::OnSelectHeadChange, once);
  });
  EventManager::Add(EventNames::OnSelectHeadChange, once);
  // The first call runs the listener, which removes itself and with it the key; the second finds
  // nobody.
  EventManager::Call(EventNames::OnSelectHeadChange, 7);
  EventManager::Call(EventNames::OnSelectHeadChange, 7);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(EventManager::HasKey(EventNames::OnSelectHeadChange));
}
