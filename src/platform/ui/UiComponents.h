// UiComponents: registers the interface elements with a ComponentRegistry so
// that templates (content/views/*.prefab) can use them by type name, with
// their properties by name:
//
//   {"type": "Image", "sprite": "AtlasPublic/UI_btn_teal", "color": "#1F4E5A", "imageType": "Sliced"}
//   {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": "Top",
//    "fillClockwise": true, "fillAmount": 0.7, "_Value": 0}
//   {"type": "Text", "text": "侦探事务所", "fontSize": 64, "color": "#3B2F22", "alignment": "MiddleCenter",
//    "bold": true, "outlineWidth": 2, "outlineColor": "#000000", "shadow": false, "lineSpacing": 1.2,
//    "horizontalOverflow": "Wrap", "verticalOverflow": "Truncate"}
//   {"type": "Button", "interactable": true, "normalColor": ..., "pressedColor": ..., "disabledColor": ...}
//   {"type": "Toggle", "isOn": true, "graphic": "Checkmark"}           (graphic: child path)
//   {"type": "VerticalLayoutGroup", "padding": [l, r, t, b], "spacing": 12, "childAlignment": "UpperCenter",
//    "controlChildWidth": true, "controlChildHeight": false, "childForceExpandWidth": true, ...}
//   {"type": "GridLayoutGroup", "cellSize": [200, 240], "spacing": [16, 16], "constraint":
//   "FixedColumnCount",
//    "constraintCount": 4}
//   {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
//    "movementType": "Elastic", "inertia": true, "decelerationRate": 0.135}
//   {"type": "RecycleScrollList", "cellSize": 120, "spacing": 8, "cell": {a node, as in a template}}
//
// Also RawImage, ToggleGroup, InputField, ContentSizeFitter, LayoutElement,
// HorizontalLayoutGroup, CutOutMask, TrailRenderer and ParticleBurst; the
// header of each element lists what its names mean. Sprite names are
// resolved through the UiContext when a copy is made ("Atlas/sprite"
// or a picture's address, see UiContext.h), so it must outlive the registry.
//
//   platform::RegisterSceneComponents(registry);
//   platform::RegisterUiComponents(registry, ui);
#pragma once

namespace platform {

class ComponentRegistry;
class UiContext;

void RegisterUiComponents(ComponentRegistry& registry, UiContext& ui);

}  // namespace platform
