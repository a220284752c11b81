/*
 * Rebuilds one quad per draw, so changes to the rect, uvRect or colour show at once.
 */
#include "platform/ui/RawImage.h"

#include "platform/scene/RectTransform.h"

namespace platform {

void RawImage::Draw(DrawContext& context) {
  mesh_.Clear();
  mesh_.Quad(Transform().GetRect(), uvRect, DrawColor());
  DrawLocal(context, texture.get(), mesh_.vertices, mesh_.indices);
}

}  // namespace platform
