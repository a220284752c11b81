/*
 * Gives a handle without a request one shared, empty result.
 */
#include "platform/net/HttpRequestHandle.h"

namespace platform {

const HttpResult& HttpRequestHandle::Result() const {
  static const HttpResult kNone;
  return state_ ? *state_ : kNone;
}

}  // namespace platform
