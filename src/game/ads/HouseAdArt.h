#pragma once
// Building blocks of the house ads' looks, made of UI shapes and text.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::HouseAdArt {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::ImageShape;
using Engine::Text;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector2;

// A UI element centred `pos` away from its parent's centre.
GameObject& Node(const char* name, Transform& parent, Vector2 pos, Vector2 size);
// A node stretched over its parent.
GameObject& Fill(const char* name, Transform& parent);
Image& Shape(const char* name, Transform& parent, Vector2 pos, Vector2 size, Color color,
             ImageShape shape = ImageShape::Rectangle, float radius = 0);
Text& Label(Transform& parent, Vector2 pos, Vector2 size, std::string text, int fontSize, Color color,
            bool bold = false, TextAnchor alignment = TextAnchor::MiddleCenter);
// A root canvas above the game's that survives scene loads.
GameObject& OverlayCanvas(const char* name, int sortOrder);

// The creature, seen from above, `size` across.
void Creature(Transform& parent, Vector2 pos, float size);
// A night yard seen from above, filling a `size` panel: floor tiles, crates, a barrel, coins, two
// guards with their vision cones and the creature slipping between them. `mirror` flips it left to right.
void Yard(Transform& parent, Vector2 size, bool mirror);

namespace Palette {
inline constexpr Color kNight{0.07f, 0.09f, 0.16f, 1};
inline constexpr Color kGold{0.98f, 0.80f, 0.34f, 1};
inline constexpr Color kOrange{0.96f, 0.56f, 0.13f, 1};
inline constexpr Color kInk{0.10f, 0.07f, 0.03f, 1};
inline constexpr Color kMist{0.82f, 0.86f, 0.95f, 1};
inline constexpr Color kFaint{1, 1, 1, 0.14f};
inline constexpr Color kViolet{0.60f, 0.32f, 0.88f, 1};
}  // namespace Palette

}  // namespace Game::HouseAdArt
