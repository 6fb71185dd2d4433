/*
 * Draws the house ads' pictures out of plain UI objects. Node makes a positioned rectangle, Shape
 * and Label put an image or a text on one, and Creature and Yard stack many of them into a scene.
 * The order of the calls matters, as later shapes lie over earlier ones: large backgrounds come
 * first, details last. Nothing is remembered between calls; the result is the objects left under
 * the given parent.
 */
#include "game/ads/HouseAdArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game::HouseAdArt {

using namespace Engine;

GameObject& Node(const char* name, Transform& parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    // This is the full size while both anchors sit at one point; once Fill spreads them it becomes
    // the difference from the parent's size.
    rt->sizeDelta = size;
    return *go;
}

GameObject& Fill(const char* name, Transform& parent) {
    GameObject& go = Node(name, parent, {0, 0}, {0, 0});
    // With anchors in opposite corners and a size difference of zero, the node matches its parent
    // and follows it when it is resized.
    go.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    return go;
}

Image& Shape(const char* name, Transform& parent, Vector2 pos, Vector2 size, Color color, ImageShape shape,
             float radius) {
    auto* image = Node(name, parent, pos, size).AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    image->cornerRadius = radius;
    // Decoration must not swallow presses; a caller that wants them, such as a button's face,
    // turns this on again.
    image->raycastTarget = false;
    return *image;
}

Text& Label(Transform& parent, Vector2 pos, Vector2 size, std::string text, int fontSize, Color color, bool bold,
            TextAnchor alignment) {
    auto* label = Node("Label", parent, pos, size).AddComponent<Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    // The text stays on one line, which fitting a font to a width relies on.
    label->wrap = false;
    label->raycastTarget = false;
    return *label;
}

GameObject& OverlayCanvas(const char* name, int sortOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortOrder = sortOrder;
    // No scene load removes this canvas, so whoever asked for it has to destroy it.
    DontDestroyOnLoad(*go);
    return *go;
}

void Creature(Transform& parent, Vector2 pos, float size) {
    // All parts scale with `size`: at 140 the glow is 210 across, and the eyes are 42 across, 28
    // to either side and 19.6 above the centre.
    Shape("Glow", parent, pos, Vector2{size * 1.5f}, {0.65f, 0.35f, 0.95f, 0.22f}, ImageShape::Circle);
    Shape("Body", parent, pos, Vector2{size}, Palette::kViolet, ImageShape::Circle);
    Shape("Belly", parent, pos + Vector2{0, -size * 0.12f}, Vector2{size * 0.62f}, {0.72f, 0.48f, 0.95f, 1},
          ImageShape::Circle);
    for (float side : {-1.f, 1.f}) {
        const Vector2 eye = pos + Vector2{side * size * 0.2f, size * 0.14f};
        Shape("Eye", parent, eye, Vector2{size * 0.3f}, {1, 1, 1, 1}, ImageShape::Circle);
        Shape("Pupil", parent, eye + Vector2{side * size * 0.03f, size * 0.04f}, Vector2{size * 0.13f},
              {0.08f, 0.05f, 0.12f, 1}, ImageShape::Circle);
    }
}

namespace {

// A radial fill of 0.13 turns sweeps clockwise from the bottom: its middle points 246.6 degrees from +x.
constexpr float kConeTurns = 0.13f;
constexpr float kConeMiddle = 270 - kConeTurns * 360 / 2;

// A guard from above, its vision cone ahead of it. Facing is a screen angle, counter-clockwise from the right.
void Guard(Transform& parent, Vector2 pos, float facingDegrees, float coneAlpha) {
    // A node without size serves as the pivot: turning it turns the cone, gun and body together.
    Transform& guard = Node("Guard", parent, pos, {0, 0}).transform();
    // For a facing of 210 the node turns by 120, which brings its up direction from 90 to 210.
    guard.SetLocalEulerAngles({0, 0, facingDegrees - 90});  // its local up is where it looks
    Image& cone = Shape("Cone", guard, {0, 0}, {460, 460}, {1, 0.86f, 0.36f, coneAlpha}, ImageShape::Circle);
    cone.type = ImageType::Filled;
    cone.fillMethod = FillMethod::Radial360;
    cone.fillAmount = kConeTurns;
    // A turn of 90 - 246.6 = -156.6 degrees lays the middle of the sweep on the guard's local up.
    cone.transform().SetLocalEulerAngles({0, 0, 90 - kConeMiddle});
    Shape("Gun", guard, {24, 40}, {12, 50}, {0.15f, 0.16f, 0.18f, 1}, ImageShape::Rounded, 4);
    Shape("Shoulders", guard, {0, 0}, {100, 56}, {0.22f, 0.34f, 0.62f, 1}, ImageShape::Rounded, 28);
    Shape("Cap", guard, {0, 2}, {48, 48}, {0.13f, 0.19f, 0.36f, 1}, ImageShape::Circle);
    Shape("Brim", guard, {0, 20}, {30, 14}, {0.10f, 0.14f, 0.28f, 1}, ImageShape::Rounded, 7);
}

void Coin(Transform& parent, Vector2 pos) {
    Shape("Coin", parent, pos, {46, 46}, Palette::kGold, ImageShape::Circle);
    Shape("Shine", parent, pos + Vector2{-4, 4}, {24, 24}, {1, 0.93f, 0.6f, 1}, ImageShape::Circle);
}

void Crate(Transform& parent, Vector2 pos, float size) {
    Shape("Crate", parent, pos, Vector2{size}, {0.50f, 0.34f, 0.20f, 1}, ImageShape::Rounded, 10);
    Shape("Lid", parent, pos, Vector2{size * 0.74f}, {0.64f, 0.45f, 0.27f, 1}, ImageShape::Rounded, 6);
}

}  // namespace

void Yard(Transform& parent, Vector2 size, bool mirror) {
    // Mirroring negates x alone. Angles need their own mirrored value, 180 minus the facing: 210
    // becomes 330 and 20 becomes 160.
    const float m = mirror ? -1.f : 1.f;
    const auto at = [m](float x, float y) { return Vector2{m * x, y}; };
    // Floor tiles inside the panel's rounded corners.
    constexpr int kCols = 8, kRows = 6;
    // A margin of 20 is left on each side. A 920 by 700 panel gives 880 / 8 = 110 by 660 / 6 =
    // 110, so the tiles are square.
    const Vector2 tile{(size.x - 40) / kCols, (size.y - 40) / kRows};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // Measured from the panel's centre: with tiles of 110 the columns run from -385 to 385
            // and the rows from -275 to 275.
            const Vector2 centre{(c + 0.5f) * tile.x - (size.x - 40) / 2, (r + 0.5f) * tile.y - (size.y - 40) / 2};
            const bool dark = (r + c) % 2 == 0;
            Shape("Tile", parent, centre, tile - Vector2{4, 4},
                  dark ? Color{0.12f, 0.20f, 0.25f, 1} : Color{0.14f, 0.23f, 0.28f, 1});
        }
    // The exit, lit green, at the top wall.
    Shape("ExitGlow", parent, at(0, size.y / 2 - 40), {250, 60}, {0.30f, 0.88f, 0.48f, 0.18f}, ImageShape::Rounded, 30);
    Shape("Exit", parent, at(0, size.y / 2 - 40), {170, 22}, {0.30f, 0.88f, 0.48f, 1}, ImageShape::Rounded, 11);
    // From here on the offsets are fixed and suit a panel of 920 by 700; only the tiles and the
    // exit follow `size`.
    Crate(parent, at(-300, -190), 130);
    Crate(parent, at(-170, -250), 90);
    Crate(parent, at(330, 190), 110);
    Shape("Barrel", parent, at(320, -210), {84, 84}, {0.78f, 0.20f, 0.16f, 1}, ImageShape::Circle);
    Shape("BarrelTop", parent, at(320, -210), {56, 56}, {0.93f, 0.34f, 0.24f, 1}, ImageShape::Circle);
    Coin(parent, at(-360, 60));
    Coin(parent, at(-60, 250));
    Coin(parent, at(170, -290));
    // Guard facings are screen angles, counter-clockwise from the right.
    Guard(parent, at(-190, 170), mirror ? 330 : 210, 0.32f);
    Guard(parent, at(190, 80), mirror ? 160 : 20, 0.14f);  // this one is blinking
    // A trail of afterimages: the creature dashing in slow motion.
    for (int i = 3; i > 0; --i)
        Shape("Trail", parent, at(40 - 46.f * i, -150 - 30.f * i), Vector2{140 - 18.f * i},
              {0.60f, 0.32f, 0.88f, 0.10f * (4 - i)}, ImageShape::Circle);
    // Drawn last, over its trail, whose discs grow from 86 across at alpha 0.1 (i = 3) to 122 at
    // 0.3 (i = 1).
    Creature(parent, at(40, -150), 140);
}

}  // namespace Game::HouseAdArt
