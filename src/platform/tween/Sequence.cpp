/*
 * Forwards the building calls of a sequence handle to its core, picking the time at which the new
 * item goes in. The handle locks its weak reference for the length of a call, so a call on an
 * empty or expired handle does nothing. Whether an edit is still allowed is decided by the core,
 * and a refusal is not reported back through the chained return value.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/SequenceCore.h"

#include <cmath>
#include <utility>

namespace platform {

std::shared_ptr<SequenceCore> Sequence::Editable() const {
  // Only Tweener::CreateSequence makes non-empty Sequence handles.
  return std::static_pointer_cast<SequenceCore>(core_.lock());
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto core = Editable()) core->Insert(core->duration, tween.core_.lock());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto core = Editable()) core->Insert(core->LastInsertTime(), tween.core_.lock());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (auto core = Editable()) core->Insert(atSeconds, tween.core_.lock());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto core = Editable()) {
    // A negative, NaN or infinite interval counts as 0, so the time line keeps its length.
    core->ExtendTo(core->duration + (std::isfinite(seconds) && seconds > 0 ? seconds : 0));
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto core = Editable()) core->InsertCallback(core->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto core = Editable()) core->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

}  // namespace platform
