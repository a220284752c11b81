// SearchComponents: adds the search game's template components to a
// component registry: the picture's root (SearchLevel), its placed elements
// (SearchElement) and the two kinds of search bar slot. Registering twice
// changes nothing.
//
//   RegisterSearchComponents(engine.Components());
//   {"type": "SearchElement", "groupIndex": 104, "searchGrade": 1, "ItemIcon": "..."}
#pragma once

namespace platform {
class ComponentRegistry;
}

void RegisterSearchComponents(platform::ComponentRegistry& registry);
