/*
 * Builds a complete small scene in code when the component wakes: camera, light, solid shapes, a
 * moving runner with a trail, a particle fountain and a canvas with a button. Two helpers cover
 * the repeated set-up of shapes and UI elements, and the caller adds whatever else an object
 * needs. After Awake the runner is moved by its own component each frame, and the button's handler
 * links the UI back to the 3D scene by recolouring the crate.
 */
#include "app/RenderDemo.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"

namespace App {

using namespace Engine;

namespace {

// Position and scale are local, so they are relative to parent when one is given. The object is
// returned so that shadows, trails or movers can be added to it.
GameObject* Shape(const char* name, PrimitiveType type, Vector3 position, Vector3 scale, Color color,
                  Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetPrimitive(type);
    go->AddComponent<MeshRenderer>()->material().SetColor(color);
    return go;
}

// Circles the scene's centre so its trail and particles show motion.
class DemoOrbiter final : public Component {
    VELMORA_COMPONENT(DemoOrbiter)
protected:
    // The angle comes from the clock rather than a running sum, so the path does not depend on the
    // frame rate. At 1.5 radians per second a lap takes about 4.2 s. The facing is the direction
    // of travel: at a = 0 the object is at (2.5, 0.6, 0), looking along +z.
    void Update() override {
        const float a = Time::time() * 1.5f;
        transform().SetPosition({std::cos(a) * 2.5f, 0.6f, std::sin(a) * 2.5f});
        transform().SetRotation(LookRotation({-std::sin(a), 0, std::cos(a)}));
    }
};

// One point serves as both anchors and as the pivot, so size is the element's real size and
// position is the gap between matching points of parent and child. The panel's {0, 1} with {16,
// -16} puts its corner 16 units in from the same corner of the canvas.
RectTransform* UIElement(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

}  // namespace

void RenderDemo::Awake() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 7, -7});
    cameraObject->transform().LookAt({0, 0, 0});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.12f, 0.14f, 0.2f, 1};

    GameObject* light = GameObject::Create("Sun");
    light->transform().SetEulerAngles({50, 30, 0});
    light->AddComponent<Light>();

    // Centred at -0.05 and 0.1 thick, the ground has its top at y = 0, where the crate, 1 high and
    // centred at 0.5, stands.
    Shape("Ground", PrimitiveType::Box, {0, -0.05f, 0}, {10, 0.1f, 10}, {0.35f, 0.55f, 0.35f, 1});
    GameObject* crate = Shape("Crate", PrimitiveType::Box, {0, 0.5f, 0}, {1, 1, 1}, {0.8f, 0.2f, 0.15f, 1});
    crate->AddComponent<BlobShadow>()->radius = 0.9f;
    Shape("Pillar", PrimitiveType::Cylinder, {-2.5f, 1, 1.5f}, {0.6f, 1, 0.6f}, {0.8f, 0.8f, 0.75f, 1});
    Shape("Ball", PrimitiveType::Sphere, {2, 0.5f, 1.5f}, {1, 1, 1}, {0.2f, 0.4f, 0.9f, 1})->AddComponent<BlobShadow>();

    GameObject* runner =
        Shape("Runner", PrimitiveType::Capsule, {2.5f, 0.6f, 0}, {0.5f, 0.3f, 0.5f}, {0.95f, 0.8f, 0.2f, 1});
    runner->AddComponent<DemoOrbiter>();
    runner->AddComponent<BlobShadow>()->radius = 0.4f;
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->time = 0.8f;
    trail->startColor = {1, 0.9f, 0.4f, 0.9f};

    GameObject* fountain = GameObject::Create("Sparks");
    // Just above the crate's top face at y = 1.
    fountain->transform().SetPosition({0, 1.05f, 0});
    fountain->transform().SetEulerAngles({-90, 0, 0});
    auto* sparks = fountain->AddComponent<ParticleSystem>();
    sparks->startSpeed = 3;
    sparks->startLifetime = 1.2f;
    sparks->startSize = 0.2f;
    sparks->rateOverTime = 40;
    sparks->gravityModifier = 0.5f;
    sparks->startColor = {1, 0.7f, 0.2f, 1};
    // Alpha ends at 0, so sparks fade out instead of vanishing at the end of their life.
    sparks->endColor = {1, 0.2f, 0.1f, 0};
    sparks->simulationSpace = SimulationSpace::World;

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {540, 960};
    canvasObject->AddComponent<EventSystem>();

    RectTransform* panel = UIElement("Panel", &canvasObject->transform(), {0, 1}, {16, -16}, {300, 150});
    auto* panelImage = panel->gameObject().AddComponent<Image>();
    panelImage->shape = ImageShape::Rounded;
    panelImage->color = {0, 0, 0, 0.6f};

    RectTransform* label = UIElement("Label", &panel->transform(), {0.5f, 1}, {0, -12}, {280, 40});
    auto* text = label->gameObject().AddComponent<RichText>();
    text->alignment = TextAnchor::UpperCenter;
    text->fontSize = 26;
    text->SetText("Clicks: <b>0</b>");

    RectTransform* buttonRect = UIElement("Button", &panel->transform(), {0.5f, 0}, {0, 16}, {200, 60});
    auto* buttonImage = buttonRect->gameObject().AddComponent<Image>();
    buttonImage->shape = ImageShape::Rounded;
    buttonImage->color = {0.25f, 0.6f, 0.95f, 1};
    auto* button = buttonRect->gameObject().AddComponent<Button>();
    RectTransform* caption = UIElement("Caption", &buttonRect->transform(), {0.5f, 0.5f}, {0, 0}, {200, 60});
    caption->gameObject().AddComponent<Text>()->SetText("Paint");
    caption->gameObject().GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
    // The caption is as large as the button, so it is kept out of pointer hits and leaves them to
    // the button's image.
    caption->gameObject().GetComponent<Text>()->raycastTarget = false;

    // The handler outlives this method, so it holds Refs and checks each one at click time, as the
    // crate or label may be gone by then.
    Ref<MeshRenderer> crateRenderer = crate->GetComponent<MeshRenderer>();
    Ref<RichText> counter = text;
    // Shared, so the count lives on after Awake and copies of the handler use the same number.
    auto clicks = std::make_shared<int>(0);
    button->onClick.Add(button, nullptr, [crateRenderer, counter, clicks] {
        ++*clicks;
        // Six colours in turn, from three cosines about a third of a cycle apart. Click 1 gives
        // hue 1/6 and roughly (0.75, 0.76, 0); click 6 gives hue 0 and roughly (1, 0.26, 0.26),
        // and click 7 repeats the first.
        const float hue = static_cast<float>(*clicks % 6) / 6.f;
        if (MeshRenderer* r = crateRenderer.Get())
            r->material().SetColor({0.5f + 0.5f * std::cos(6.2831853f * hue),
                                    0.5f + 0.5f * std::cos(6.2831853f * (hue - 0.33f)),
                                    0.5f + 0.5f * std::cos(6.2831853f * (hue - 0.67f)), 1});
        if (RichText* t = counter.Get()) t->SetText("Clicks: <b>" + std::to_string(*clicks) + "</b>");
    });
}

}  // namespace App
