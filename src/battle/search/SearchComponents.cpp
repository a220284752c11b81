/*
 * Binds the search game's classes and their fields to the names that templates use, so a registry
 * can build them from data.
 */
#include "battle/search/SearchComponents.h"

#include "battle/search/SearchElement.h"
#include "battle/search/SearchLevel.h"
#include "battle/search/UIBottomSearchItem.h"
#include "battle/search/UIBottomSearchText.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UIComponents.h"

void RegisterSearchComponents(platform::ComponentRegistry& registry) {
  // SearchLevel stands for the whole set: it is registered first, so finding it means this
  // function has run.
  if (registry.Find(SearchLevel::ClassName)) return;
  registry.Register<SearchLevel>(SearchLevel::ClassName)
      .Property("DragOffest", &SearchLevel::DragOffest)
      .Property("ScaleOffest", &SearchLevel::ScaleOffest)
      .Property("MaxScale", &SearchLevel::MaxScale);
  // The grade arrives as a number but is stored as an enum, hence a setter instead of a member
  // pointer.
  registry.Register<SearchElement>(SearchElement::ClassName)
      .Property("groupIndex", &SearchElement::groupIndex)
      .Property("ItemIcon", &SearchElement::ItemIcon)
      .Setter<int>("searchGrade", [](SearchElement& element, int grade) {
        element.searchGrade = static_cast<SearchGrade>(grade);
      });
  RegisterUIView<UIBottomSearchItem>(registry, UIBottomSearchItem::ClassName);
  RegisterUIView<UIBottomSearchText>(registry, UIBottomSearchText::ClassName);
}
