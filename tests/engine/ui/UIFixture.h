#pragma once
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

namespace Test {

// Builds UI trees in code on a virtual screen.
struct UIBuilder {
    static Engine::Canvas* MakeCanvas(const char* name, int sortOrder = 0) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::RectTransform>();
        auto* c = go->AddComponent<Engine::Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // An element whose anchors and pivot are `anchor`, at `position` from it, of `size`.
    template <class G = Engine::Image>
    static G* Element(const char* name, Engine::Component& parent, Engine::Vector2 anchor, Engine::Vector2 position,
                      Engine::Vector2 size) {
        Engine::GameObject* go = Engine::GameObject::Create(name, &parent.transform());
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->pivot = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go->AddComponent<G>();
    }
};

}  // namespace Test
