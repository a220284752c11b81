/*
 * Ties JSON type names to element classes in a ComponentRegistry, and JSON property names to their
 * members or setters. The ReadProperty overloads turn the JSON values into enums, offsets and
 * rectangles; a property's own C++ type decides which overload reads it. Small templates add the
 * properties that several elements inherit, so each registration lists just what is its own.
 * RegisterUiComponents runs the graphics, control and layout groups in turn. Some of the stored
 * lambdas hold references to the UiContext or the registry and use them later, when elements are
 * built.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/CutOutMask.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RecycleScrollList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TrailRenderer.h"
#include "platform/ui/UiContext.h"

#include <array>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// Compares the string with each name in table order, exactly and case-sensitively, and assigns
// `out` on a match alone, so a rejected value leaves the earlier setting in place. N is deduced
// from the table the caller passes, which lets one function serve enums of different sizes.
template <typename E, size_t N>
bool ReadEnum(const nlohmann::json& json, E& out, std::string& error,
              const std::array<std::pair<std::string_view, E>, N>& names) {
  // Numbers are refused even though enums are numeric underneath: 1 for an ImageType falls through
  // to the same error as a misspelt name.
  if (json.is_string()) {
    for (const auto& [name, value] : names) {
      if (json.get<std::string>() != name) continue;
      out = value;
      return true;
    }
  }
  // Replaces whatever `error` held, then appends each name after a space. For ImageType, "sliced"
  // yields "expected one of: Simple Sliced Filled".
  error = "expected one of:";
  for (const auto& [name, value] : names) error += " " + std::string(name);
  return false;
}

}  // namespace

// Found by argument-dependent lookup from the registry's property readers.
bool ReadProperty(const nlohmann::json& json, ImageType& out, std::string& error) {
  return ReadEnum(
      json, out, error,
      std::array<std::pair<std::string_view, ImageType>, 3>{
          {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}});
}
bool ReadProperty(const nlohmann::json& json, FillMethod& out, std::string& error) {
  return ReadEnum(
      json, out, error,
      std::array<std::pair<std::string_view, FillMethod>, 3>{{{"Horizontal", FillMethod::Horizontal},
                                                              {"Vertical", FillMethod::Vertical},
                                                              {"Radial360", FillMethod::Radial360}}});
}
bool ReadProperty(const nlohmann::json& json, FillOrigin& out, std::string& error) {
  // One list covers every fill method, and the origin is read on its own: "Left" is accepted here
  // whatever fillMethod the same element has.
  return ReadEnum(json, out, error,
                  std::array<std::pair<std::string_view, FillOrigin>, 4>{{{"Bottom", FillOrigin::Bottom},
                                                                          {"Right", FillOrigin::Right},
                                                                          {"Top", FillOrigin::Top},
                                                                          {"Left", FillOrigin::Left}}});
}
bool ReadProperty(const nlohmann::json& json, TextAnchor& out, std::string& error) {
  using A = TextAnchor;
  return ReadEnum(json, out, error,
                  std::array<std::pair<std::string_view, A>, 9>{{{"UpperLeft", A::UpperLeft},
                                                                 {"UpperCenter", A::UpperCenter},
                                                                 {"UpperRight", A::UpperRight},
                                                                 {"MiddleLeft", A::MiddleLeft},
                                                                 {"MiddleCenter", A::MiddleCenter},
                                                                 {"MiddleRight", A::MiddleRight},
                                                                 {"LowerLeft", A::LowerLeft},
                                                                 {"LowerCenter", A::LowerCenter},
                                                                 {"LowerRight", A::LowerRight}}});
}
bool ReadProperty(const nlohmann::json& json, HorizontalOverflow& out, std::string& error) {
  return ReadEnum(json, out, error,
                  std::array<std::pair<std::string_view, HorizontalOverflow>, 2>{
                      {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}}});
}
bool ReadProperty(const nlohmann::json& json, VerticalOverflow& out, std::string& error) {
  return ReadEnum(json, out, error,
                  std::array<std::pair<std::string_view, VerticalOverflow>, 2>{
                      {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}}});
}
bool ReadProperty(const nlohmann::json& json, GridConstraint& out, std::string& error) {
  return ReadEnum(json, out, error,
                  std::array<std::pair<std::string_view, GridConstraint>, 3>{
                      {{"Flexible", GridConstraint::Flexible},
                       {"FixedColumnCount", GridConstraint::FixedColumnCount},
                       {"FixedRowCount", GridConstraint::FixedRowCount}}});
}
bool ReadProperty(const nlohmann::json& json, FitMode& out, std::string& error) {
  return ReadEnum(
      json, out, error,
      std::array<std::pair<std::string_view, FitMode>, 2>{
          {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}}});
}
bool ReadProperty(const nlohmann::json& json, MovementType& out, std::string& error) {
  return ReadEnum(
      json, out, error,
      std::array<std::pair<std::string_view, MovementType>, 3>{{{"Unrestricted", MovementType::Unrestricted},
                                                                {"Elastic", MovementType::Elastic},
                                                                {"Clamped", MovementType::Clamped}}});
}
// Takes the two horizontal sides first, then the two vertical ones: [8, 10, 4, 12] passes left 8,
// right 10, top 4, bottom 12. There is no shorthand, so a single number or a list of two fails.
bool ReadProperty(const nlohmann::json& json, RectOffset& out, std::string& error) {
  std::vector<float> v;
  // The vector overload may have written its own message about one bad element; it is replaced, so
  // a wrong type and a wrong length both report the expected shape. The size test also keeps v[0]
  // to v[3] in range.
  if (!ReadProperty(json, v, error) || v.size() != 4) {
    error = "expected [left, right, top, bottom]";
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// The four numbers are two corners, not a corner and a size: [0.5, 0, 1, 1] names the right half
// of a texture. As with RectOffset, `out` changes only once all four have been read.
bool ReadProperty(const nlohmann::json& json, Rect& out, std::string& error) {
  std::vector<float> v;
  if (!ReadProperty(json, v, error) || v.size() != 4) {
    error = "expected [u0, v0, u1, v1]";
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

namespace {

// Like TypeBuilder::Property, for members declared in a base class of T.
template <typename T, typename B, typename V, typename Base>
B& Inherited(B& builder, std::string name, V Base::*member) {
  // The type of &Graphic::color names Graphic, not T, so Base is deduced apart from T, and
  // c.*member then reaches the base part of the element. V must be spelled out because a setter's
  // value type can't be deduced from a lambda. The member pointer is captured by value, since the
  // setter runs long after this call has returned.
  return builder.template Setter<V>(std::move(name), [member](T& c, const V& v) { c.*member = v; });
}

// Gives an element the properties every Graphic shares. T comes first because callers must name
// it, while B is deduced. The builder is returned so that the element's own properties can be
// chained straight on.
template <typename T, typename B>
B& GraphicProperties(B& builder) {
  Inherited<T>(builder, "color", &Graphic::color);
  return Inherited<T>(builder, "raycastTarget", &Graphic::raycastTarget);
}

// "interactable" goes through SetInteractable, so the element can react to the change, while the
// three colours are written directly into `colors`. Nothing is returned, so a caller that has more
// to add keeps its builder in a variable, as Toggle does.
template <typename T, typename B>
void SelectableProperties(B& builder) {
  builder.template Setter<bool>("interactable", [](T& s, bool v) { s.SetInteractable(v); })
      .template Setter<Color>("normalColor", [](T& s, Color c) { s.colors.normal = c; })
      .template Setter<Color>("pressedColor", [](T& s, Color c) { s.colors.pressed = c; })
      .template Setter<Color>("disabledColor", [](T& s, Color c) { s.colors.disabled = c; });
}

// Holds what the line groups and the grid have in common. "spacing" stays out because the line
// groups and the grid each declare a member of their own for it.
template <typename T, typename B>
void LayoutProperties(B& builder) {
  Inherited<T>(builder, "padding", &LayoutGroup::padding);
  Inherited<T>(builder, "childAlignment", &LayoutGroup::childAlignment);
}

// Each builder is kept in a named variable because GraphicProperties takes it by non-const
// reference, which a temporary can't bind to.
void RegisterGraphics(ComponentRegistry& registry, UiContext& ui) {
  // Image needs the context in its constructor, so it is registered with a factory; Text and
  // InputField do the same. The lambda keeps a reference to `ui`, not a copy.
  auto image = registry.Register<Image>("Image", [&ui] { return std::make_unique<Image>(ui); });
  // The sprite name is looked up each time the property is applied. An empty or unknown name
  // resolves to null, and that null is handed to SetSprite. "_Value" is no member but a material
  // float, so it needs a setter with the same name repeated inside.
  GraphicProperties<Image>(image)
      .Setter<std::string>("sprite",
                           [&ui](Image& i, const std::string& name) { i.SetSprite(ui.ResolveSprite(name)); })
      .Property("imageType", &Image::type)
      .Property("fillMethod", &Image::fillMethod)
      .Property("fillOrigin", &Image::fillOrigin)
      .Property("fillClockwise", &Image::fillClockwise)
      .Property("fillAmount", &Image::fillAmount)
      .Property("preserveAspect", &Image::preserveAspect)
      .Property("cropToFill", &Image::cropToFill)
      .Setter<float>("_Value", [](Image& i, float v) { i.SetMaterialFloat("_Value", v); });

  auto raw = registry.Register<RawImage>("RawImage");
  GraphicProperties<RawImage>(raw)
      .Property("uvRect", &RawImage::uvRect)
      .Setter<std::string>("texture", [&ui](RawImage& r, const std::string& name) {
        // Only the texture is taken; the sprite's size and border are dropped, and the part shown
        // comes from uvRect. Unlike Image, an unknown name leaves the present texture as it was.
        if (SpriteRef sprite = ui.ResolveSprite(name)) r.texture = sprite->texture;
      });

  auto text = registry.Register<Text>("Text", [&ui] { return std::make_unique<Text>(ui); });
  // The string goes through SetText, while the style properties are assigned straight to their
  // members.
  GraphicProperties<Text>(text)
      .Setter<std::string>("text", [](Text& t, const std::string& s) { t.SetText(s); })
      .Property("fontSize", &Text::fontSize)
      .Property("bold", &Text::bold)
      .Property("alignment", &Text::alignment)
      .Property("horizontalOverflow", &Text::horizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow)
      .Property("lineSpacing", &Text::lineSpacing)
      .Property("outlineWidth", &Text::outlineWidth)
      .Property("outlineColor", &Text::outlineColor)
      .Property("shadow", &Text::shadow)
      .Property("shadowOffset", &Text::shadowOffset)
      .Property("shadowColor", &Text::shadowColor)
      .Property("fitWidth", &Text::fitWidth)
      .Property("minFontSize", &Text::minFontSize);

  auto mask = registry.Register<CutOutMask>("CutOutMask");
  GraphicProperties<CutOutMask>(mask)
      .Property("holePadding", &CutOutMask::holePadding)
      .Property("cornerRadius", &CutOutMask::cornerRadius);

  auto trail = registry.Register<TrailRenderer>("TrailRenderer");
  // The shared "color" is registered beside startColor and endColor; the three are separate
  // values, and setting one here does not alter the others.
  GraphicProperties<TrailRenderer>(trail)
      .Property("time", &TrailRenderer::time)
      .Property("startWidth", &TrailRenderer::startWidth)
      .Property("endWidth", &TrailRenderer::endWidth)
      .Property("startColor", &TrailRenderer::startColor)
      .Property("endColor", &TrailRenderer::endColor)
      .Property("emitting", &TrailRenderer::emitting);

  auto burst = registry.Register<ParticleBurst>("ParticleBurst");
  GraphicProperties<ParticleBurst>(burst)
      .Property("count", &ParticleBurst::count)
      .Property("lifetime", &ParticleBurst::lifetime)
      .Property("speed", &ParticleBurst::speed)
      .Property("size", &ParticleBurst::size)
      .Property("playOnEnable", &ParticleBurst::playOnEnable);
}

void RegisterControls(ComponentRegistry& registry, UiContext& ui) {
  auto button = registry.Register<Button>("Button");
  SelectableProperties<Button>(button);

  auto toggle = registry.Register<Toggle>("Toggle");
  SelectableProperties<Toggle>(toggle);
  // The starting state is applied through the setter without notification, so building a toggle
  // from a template isn't reported as a change. "graphic" is stored as a path; no node is looked
  // up at this point.
  toggle.Setter<bool>("isOn", [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); })
      .Property("graphic", &Toggle::graphicPath);

  registry.Register<ToggleGroup>("ToggleGroup").Property("allowSwitchOff", &ToggleGroup::allowSwitchOff);

  // InputField does not use SelectableProperties: its "interactable" is a plain member, and it has
  // no normalColor, pressedColor or disabledColor property.
  registry.Register<InputField>("InputField", [&ui] { return std::make_unique<InputField>(ui); })
      .Property("characterLimit", &InputField::characterLimit)
      .Property("interactable", &InputField::interactable)
      .Setter<std::string>("text", [](InputField& f, const std::string& s) { f.SetText(s); });

  registry.Register<ScrollRect>("ScrollRect")
      .Property("content", &ScrollRect::contentPath)
      .Property("viewport", &ScrollRect::viewportPath)
      .Property("horizontal", &ScrollRect::horizontal)
      .Property("vertical", &ScrollRect::vertical)
      .Property("movementType", &ScrollRect::movementType)
      .Property("elasticity", &ScrollRect::elasticity)
      .Property("inertia", &ScrollRect::inertia)
      .Property("decelerationRate", &ScrollRect::decelerationRate);

  // The "cell" setter asks for raw JSON, which postpones parsing until the property is applied. A
  // cell that can't be turned into a prefab leaves the list's template unset or as it was. The
  // lambda refers to this very registry, so the registry must stay at the same address after
  // registration.
  registry.Register<RecycleScrollList>("RecycleScrollList")
      .Property("vertical", &RecycleScrollList::vertical)
      .Property("cellSize", &RecycleScrollList::cellSize)
      .Property("spacing", &RecycleScrollList::spacing)
      .Property("paddingStart", &RecycleScrollList::paddingStart)
      .Property("paddingEnd", &RecycleScrollList::paddingEnd)
      .Setter<nlohmann::json>("cell", [&registry](RecycleScrollList& list, const nlohmann::json& cell) {
        // Read when the copy is made, so the cell may use every registered type.
        if (auto prefab = Prefab::FromJson(cell, "RecycleScrollList cell", registry))
          list.SetCellTemplate(*prefab);
      });
}

void RegisterLayout(ComponentRegistry& registry) {
  auto vertical = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  auto horizontal = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  // A generic lambda can't be given T explicitly in an ordinary call, so `tag` carries it:
  // decltype(tag) names the element type and the value itself is never read. The type must
  // therefore be default constructible.
  auto lineProperties = [](auto& builder, auto tag) {
    using T = decltype(tag);
    LayoutProperties<T>(builder);
    using L = HorizontalOrVerticalLayoutGroup;
    Inherited<T>(builder, "spacing", &L::spacing);
    Inherited<T>(builder, "controlChildWidth", &L::controlChildWidth);
    Inherited<T>(builder, "controlChildHeight", &L::controlChildHeight);
    Inherited<T>(builder, "childForceExpandWidth", &L::childForceExpandWidth);
    Inherited<T>(builder, "childForceExpandHeight", &L::childForceExpandHeight);
  };
  lineProperties(vertical, VerticalLayoutGroup{});
  lineProperties(horizontal, HorizontalLayoutGroup{});

  auto grid = registry.Register<GridLayoutGroup>("GridLayoutGroup");
  LayoutProperties<GridLayoutGroup>(grid);
  // These members belong to GridLayoutGroup itself, so plain Property works without Inherited.
  // constraintCount is stored whatever the constraint is, "Flexible" included.
  grid.Property("cellSize", &GridLayoutGroup::cellSize)
      .Property("spacing", &GridLayoutGroup::spacing)
      .Property("constraint", &GridLayoutGroup::constraint)
      .Property("constraintCount", &GridLayoutGroup::constraintCount);

  // Each axis has its own mode, so a text box can keep its width with "Unconstrained" and grow in
  // height with "PreferredSize".
  registry.Register<ContentSizeFitter>("ContentSizeFitter")
      .Property("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Property("verticalFit", &ContentSizeFitter::verticalFit);

  registry.Register<LayoutElement>("LayoutElement")
      .Property("ignoreLayout", &LayoutElement::ignoreLayout)
      .Property("preferredWidth", &LayoutElement::preferredWidth)
      .Property("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace

// The order of the three calls doesn't limit list cells: a cell can hold a VerticalLayoutGroup
// although layout is registered last, provided no list is built before this returns.
void RegisterUiComponents(ComponentRegistry& registry, UiContext& ui) {
  RegisterGraphics(registry, ui);
  RegisterControls(registry, ui);
  RegisterLayout(registry);
}

}  // namespace platform
