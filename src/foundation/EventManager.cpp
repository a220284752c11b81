#include "foundation/EventManager.h"

void EventManager::Add(std::string_view key, const GameEventListener& ac) {
  auto found = mEventDic.find(key);
  if (found == mEventDic.end()) found = mEventDic.emplace(std::string(key), GameEvent{}).first;
  found->second.Add(ac);
}

void EventManager::Remove(std::string_view key, const GameEventListener& ac) {
  auto found = mEventDic.find(key);
  if (found == mEventDic.end()) return;
  found->second.Remove(ac);
  if (found->second.Empty()) mEventDic.erase(found);
}

void EventManager::Call(std::string_view key, const std::any& data) {
  auto found = mEventDic.find(key);
  if (found == mEventDic.end()) return;
  // A copy: a listener may remove the key (and so the stored event) while it runs.
  const GameEvent listeners = found->second;
  listeners.Invoke(data);
}
