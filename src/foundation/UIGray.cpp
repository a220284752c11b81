/*
 * Raises the image's grey value to 1 when the component wakes; a node without an image gets a
 * warning and stays as it was.
 */
#include "foundation/UIGray.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

void UIGray::Awake() {
  MonoBase::Awake();
  auto* image = GetNode()->GetComponent<platform::Image>();
  if (image == nullptr) {
    platform::Log::Warning("UIGray: {} has no image to grey", GetNode()->Path());
    return;
  }
  if (image->GetMaterialFloat(kGreyValue) < 1) image->SetMaterialFloat(kGreyValue, 1);
}
