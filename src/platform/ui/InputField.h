// InputField: an editable line of text. A click focuses it (starting SDL
// text input when a window exists); the engine forwards SDL_TEXTINPUT to
// ReceiveTextInput and SDL_TEXTEDITING (IME composition) to
// ReceiveComposition while it is focused. Each typed character passes
// onValidateInput (text, caret position, character) → the character to
// insert, or 0 to refuse it, then the character limit (in code points, 0 =
// none). The composition is shown at the caret but is not part of the text
// until the IME commits it. The caret is drawn as a thin bar after the
// character it follows, in the text element's colour.
//
//   auto* field = node->AddComponent<platform::InputField>(ui);
//   field->textComponent = node->Find("Text")->GetComponent<platform::Text>();
//   field->characterLimit = 12;
//   field->onValidateInput = [](const std::string&, int, char32_t c) { return c == U' ' ? 0 : c; };
//   field->onEndEdit.AddListener([](const std::string& name) { Save(name); });
#pragma once

#include "platform/input/PointerHandlers.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiGraphic.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Text;
class UiContext;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return };

class InputField : public UiGraphic, public IPointerClickHandler {
 public:
  using Validator = std::function<char32_t(const std::string& text, int position, char32_t character)>;

  explicit InputField(UiContext& ui) : ui_(ui) { raycastTarget = false; }

  Ref<Text> textComponent;
  Ref<UiGraphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;
  bool interactable = true;
  Validator onValidateInput;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Replaces the text (not validated), caret at its end; raises onValueChanged when it differs.
  void SetText(std::string text);
  int CaretPosition() const { return caret_; }  // in code points
  const std::string& Composition() const { return composition_; }
  bool IsFocused() const { return focused_; }

  void ActivateInputField();
  // Ends editing and raises onEndEdit.
  void DeactivateInputField();
  void ReceiveTextInput(std::string_view utf8);
  void ReceiveComposition(std::string_view utf8);
  void ReceiveKey(EditKey key);

  void OnPointerClick(PointerEventData& event) override;
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDisable() override;
  void Draw(DrawContext& context) override;

 private:
  void ShowText();
  void Changed();

  UiContext& ui_;
  std::u32string chars_;
  std::string text_;
  std::string composition_;
  int caret_ = 0;
  bool focused_ = false;
  float blink_ = 0;
};

}  // namespace platform
