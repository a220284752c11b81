/*
 * Edits a line held as code points, with the caret an index into them, and derives the UTF-8 text
 * from that. A change to the characters ends in Changed, which re-encodes, refreshes the label and
 * tells the listeners; caret moves and IME compositions only refresh the label. Typed text,
 * compositions and keys have an effect only while the field is focused.
 */
#include "platform/ui/InputField.h"

#include "platform/render/Utf8.h"
#include "platform/scene/DrawContext.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

void InputField::SetText(std::string text) {
  std::u32string chars = Utf8::Decode(text);
  // Set before Changed, because ShowText inserts at the caret and an index past the end of a
  // shorter text would throw.
  caret_ = static_cast<int>(chars.size());
  if (chars == chars_) return;
  chars_ = std::move(chars);
  Changed();
}

void InputField::Changed() {
  text_ = Utf8::Encode(chars_);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  std::u32string shown = chars_;
  shown.insert(caret_, Utf8::Decode(composition_));
  if (Text* label = textComponent.Get()) label->SetText(Utf8::Encode(shown));
  // Judged by the shown text, so a composition hides the placeholder while the text itself is
  // still empty.
  if (UiGraphic* p = placeholder.Get()) p->SetEnabled(shown.empty());
}

void InputField::ActivateInputField() {
  if (!interactable || focused_) return;
  focused_ = true;
  blink_ = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
  // Keeps onEndEdit to once per activation, even if Return ends the edit and the component is
  // disabled afterwards.
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  ShowText();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::ReceiveTextInput(std::string_view utf8) {
  if (!focused_) return;
  composition_.clear();
  bool changed = false;
  for (char32_t c : Utf8::Decode(utf8)) {
    // Checked before the validator is asked. With a limit of 12 and 10 characters present, two
    // more go in and the rest of the input is dropped.
    if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) break;
    if (onValidateInput) c = onValidateInput(text_, caret_, c);
    if (c == 0) continue;
    chars_.insert(chars_.begin() + caret_, c);
    ++caret_;
    text_ = Utf8::Encode(chars_);  // the validator sees the text so far
    changed = true;
  }
  if (changed) {
    Changed();
  } else {
    // Nothing was inserted, but the composition cleared above must still disappear from the label.
    ShowText();
  }
}

void InputField::ReceiveComposition(std::string_view utf8) {
  if (!focused_) return;
  composition_ = std::string(utf8);
  ShowText();
}

void InputField::ReceiveKey(EditKey key) {
  if (!focused_) return;
  int size = static_cast<int>(chars_.size());
  switch (key) {
    case EditKey::Backspace:
      if (caret_ == 0) return;
      chars_.erase(--caret_, 1);
      Changed();
      return;
    case EditKey::Delete:
      if (caret_ >= size) return;
      chars_.erase(caret_, 1);
      Changed();
      return;
    case EditKey::Left:
      caret_ = std::max(0, caret_ - 1);
      break;
    case EditKey::Right:
      caret_ = std::min(size, caret_ + 1);
      break;
    case EditKey::Home:
      caret_ = 0;
      break;
    case EditKey::End:
      caret_ = size;
      break;
    case EditKey::Return:
      DeactivateInputField();
      return;
  }
  // Caret moves get here: restarting the blink shows the bar at once in its new place, and
  // ShowText takes a composition along with it.
  blink_ = 0;
  ShowText();
}

void InputField::Awake() {
  if (!textComponent) textComponent = GetNode()->GetComponentInChildren<Text>(true);
}

void InputField::Update(float deltaTime) {
  blink_ = std::fmod(blink_ + deltaTime, 1.f);
}

void InputField::Draw(DrawContext& context) {
  Text* label = textComponent.Get();
  if (!focused_ || !label || blink_ >= 0.5f) return;
  // The caret follows the text before it, composition included.
  std::u32string before = chars_.substr(0, caret_);
  before += Utf8::Decode(composition_);
  TextStyle style = label->Style();
  style.wrapWidth = 0;
  float x = before.empty() ? 0 : ui_.Text().Measure(Utf8::Encode(before), style).x;
  Rect box = label->TextBox();
  float height = label->fontSize * 1.2f;
  // At font size 20 the bar is 24 high: a box from 0 to 40 puts it at 16 to 40, a box at 0 without
  // height at 0 to 24.
  float top = box.height > 0 ? box.YMax() : box.y + height;
  Vec2 lo{box.x + x, top - height}, hi{box.x + x + 3, top};
  // The label's space, not this node's: the caret sits on the label.
  const Affine2& world = label->Transform().LocalToWorld();
  Color c = label->DrawColor();
  Vertex v[4] = {{world.Apply(lo), c, {}},
                 {world.Apply({hi.x, lo.y}), c, {}},
                 {world.Apply(hi), c, {}},
                 {world.Apply({lo.x, hi.y}), c, {}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  context.DrawTriangles(nullptr, v, kIndices);
}

}  // namespace platform
