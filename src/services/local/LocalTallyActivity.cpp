#include "services/local/LocalTallyActivity.h"

#include <stdexcept>

void LocalTallyActivity::InitTallySDK(const std::string& key) {
  if (key.empty()) throw std::invalid_argument("InitTallySDK: no app key");
  key_ = key;
  // The key itself never goes into a file: its last four characters tell which one it was.
  sink_.Append("InitTallySDK", "****" + KeyTail());
}

void LocalTallyActivity::TallyEvent(const std::string& key) {
  RequireInit("TallyEvent");
  sink_.Append(key, "");
}

void LocalTallyActivity::TallyEvent(const std::string& key, const std::string& value) {
  RequireInit("TallyEvent");
  sink_.Append(key, value);
}

void LocalTallyActivity::RequireInit(const std::string& call) const {
  if (!IsInit()) throw std::logic_error(call + " before InitTallySDK");
}
