#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"

// Distance from the point looked at to a camera pitched `pitchDegrees` down, with the vertical field
// of view `fovDegrees` and the width-to-height `aspect`, at which the ground row seen at `row` (-1 the
// bottom of the screen, 0 the middle, 1 the top) shows `halfWidth` either side. Infinite when that row
// does not meet the ground.
float FitDistance(float halfWidth, float aspect, float fovDegrees, float pitchDegrees, float row);

// Where along the level the view's middle goes: `wanted`, moved so that the ground seen from the
// screen row `bottomRow` to the row `topRow` (-1 and 1: the screen's edges) stays within
// [nearEdge, farEdge] (the middle of both when the level is shorter than the view). The camera is
// `distance` from the middle, pitched as above.
float FrameDepth(float wanted, float nearEdge, float farEdge, float distance, float fovDegrees, float pitchDegrees,
                 float bottomRow = -1, float topRow = 1);

// The distance at which the ground seen between the rows `bottomRow` and `topRow` is `length` long;
// 0 when the top row sees past the horizon (any distance shows it all).
float DepthFitDistance(float length, float fovDegrees, float pitchDegrees, float bottomRow, float topRow);

// Pixels along the screen's top that the HUD takes: the safe area's top inset and `hudBand` units of
// the level canvas, which scales its 1080 x 1920 reference to fit the content area.
float HudBandPixels(float hudBand = 170);

// Beside the game's virtual camera that follows the creature: keeps the level's whole width in view at
// any window shape. The camera looks down at a steep pitch (walls hide little behind them) from over
// the level's middle line, at the creature's depth plus a look-ahead (kept so that the screen shows no
// space beyond the level's near and far ends), from as far as the window's aspect needs and never
// nearer than the level's own framing. A window at least as wide as tall also shows the level's whole
// length, so the exit and the guards ahead are in view. The ground framed lies between the HUD band
// along the top and the banner along the bottom, so the far wall with its door is never under the HUD.
// Off (the "fitLevelWidth" choice), the virtual camera keeps its offsets from the level data.
class LevelFraming final : public Engine::Component {
    VELMORA_COMPONENT(LevelFraming)
public:
    Engine::Ref<Engine::Transform> ground;  // the level's floor: its x scale is the width, its x the middle
    float margin = 0.5f;                    // metres shown beyond each side
    float pitch = 64;                       // degrees below the horizon
    float fitRow = -0.55f;                  // the screen row whose ground width must fit
    float lookAhead = 1.5f;                 // metres the view's middle lies ahead of the creature
    float hudBand = 170;  // height of the HUD along the top, in the level canvas's units (HudBandPixels)

    float distance() const { return distance_; }
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FreeRows(float& bottomRow, float& topRow) const;

    Engine::VirtualCamera* camera_ = nullptr;
    Engine::Vector3 baseFollowOffset_{0}, baseLookAtOffset_{0};
    float minDistance_ = 0;
    float distance_ = 0;
};
