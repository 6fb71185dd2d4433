/*
 * Each LateUpdate works out where the virtual camera must stand so that the floor's width, and in
 * wide windows its length, fits the screen, then writes the result as offsets from the followed
 * target. The free functions hold the geometry: a screen row becomes an angle below the horizon,
 * and that angle a point on flat ground. Distance is settled first, because the depth of the
 * view's middle depends on it. Awake must have stored the authored offsets before that, since they
 * give the smallest distance and the fallback pose.
 */
#include "game/camera/LevelFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "game/camera/CameraController.h"
#include "game/feel/FeelSettings.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

// A ray `beta` below the view axis meets the ground at view depth cos(beta) * height / sin(pitch + beta),
// where the frustum is depth * aspect * tan(fov / 2) wide either side.
float FitDistance(float halfWidth, float aspect, float fovDegrees, float pitchDegrees, float row) {
    // With a 90 degree field of view, pitch 45, aspect 0.5 and halfWidth 5, row 0 gives 10 and row
    // -1 gives 20: lower rows see nearer, narrower ground and need more distance.
    const float tanHalf = std::tan(fovDegrees * 0.5f * kDegToRad);
    const float pitchRad = pitchDegrees * kDegToRad;
    const float beta = std::atan(-row * tanHalf);
    const float depression = pitchRad + beta;
    // The negated comparisons also reject NaN. LateUpdate turns the infinite result into its
    // minimum distance.
    if (!(aspect > 0) || !(tanHalf > 0) || !(std::sin(pitchRad) > 0) || !(depression > 0) || depression >= 3.14159f)
        return std::numeric_limits<float>::infinity();
    return halfWidth * std::sin(depression) / (std::sin(pitchRad) * std::cos(beta) * aspect * tanHalf);
}

// The ground a screen edge's ray meets lies this far ahead of the view's middle (negative: behind).
float EdgeReach(float distance, float pitchRad, float depression) {
    // At distance 10 and pitch 60, a ray 90 degrees down lands at -5 and one 30 degrees down at
    // 10.
    return distance * std::sin(pitchRad) / std::tan(depression) - distance * std::cos(pitchRad);
}

// How far below the horizon the ray through a screen row looks.
float RowDepression(float pitchRad, float fovDegrees, float row) {
    return pitchRad + std::atan(-row * std::tan(fovDegrees * 0.5f * kDegToRad));
}

float FrameDepth(float wanted, float nearEdge, float farEdge, float distance, float fovDegrees, float pitchDegrees,
                 float bottomRow, float topRow) {
    const float pitchRad = pitchDegrees * kDegToRad;
    // The lowest middle that keeps the bottom row's ground at or beyond nearEdge. A reach of -5
    // and a nearEdge of 0 give 5.
    const float low = nearEdge - EdgeReach(distance, pitchRad, RowDepression(pitchRad, fovDegrees, bottomRow));
    const float top = RowDepression(pitchRad, fovDegrees, topRow);
    // A top row at or above the horizon sees no end: only the near end holds the view.
    if (top <= 0) return std::max(wanted, low);
    const float high = farEdge - EdgeReach(distance, pitchRad, top);
    // With reaches -5 and 10, a level from 0 to 40 allows 5 to 30, so a wanted 2 becomes 5. A
    // level from 0 to 10 gives low 5 and high 0, and the middle goes to 2.5. That case must stay
    // apart because std::clamp needs low <= high.
    return low > high ? (low + high) / 2 : std::clamp(wanted, low, high);
}

float DepthFitDistance(float length, float fovDegrees, float pitchDegrees, float bottomRow, float topRow) {
    const float pitchRad = pitchDegrees * kDegToRad;
    const float top = RowDepression(pitchRad, fovDegrees, topRow),
                bottom = RowDepression(pitchRad, fovDegrees, bottomRow);
    if (top <= 0 || bottom <= top) return 0;
    // Both reaches grow with the distance: the span is the distance times a constant.
    const float spanPerMetre = std::sin(pitchRad) * (1 / std::tan(top) - 1 / std::tan(bottom));
    // Pitch 60, a 60 degree field of view and rows -1 and 1 give 1.5 m of ground per metre of
    // distance, so a length of 15 needs 10. The check above keeps this divisor positive.
    return length / spanPerMetre;
}

void LevelFraming::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "ground", ground);
    Engine::Field(v, "margin", margin);
    Engine::Field(v, "pitch", pitch);
    Engine::Field(v, "fitRow", fitRow);
    Engine::Field(v, "lookAhead", lookAhead);
    Engine::Field(v, "hudBand", hudBand);
}

void LevelFraming::Awake() {
    camera_ = gameObject().GetComponent<Engine::VirtualCamera>();
    // LateUpdate uses camera_ without a null check, so the component must not run without one.
    if (!camera_) {
        Engine::Log::Error("LevelFraming on '{}': needs a VirtualCamera on its object", gameObject().Path());
        SetEnabled(false);
        return;
    }
    if (!ground) Engine::Log::Error("LevelFraming on '{}': field 'ground' names no floor", gameObject().Path());
    // Taken before LateUpdate first overwrites both offsets; read later, they would hold a
    // computed pose.
    baseFollowOffset_ = camera_->followOffset;
    baseLookAtOffset_ = camera_->lookAtOffset;
    minDistance_ = glm::length(baseFollowOffset_ - baseLookAtOffset_);
}

float HudBandPixels(float hudBand) {
    const Engine::Rect safe = Engine::Screen::safeArea(), content = Engine::Screen::contentArea();
    const float uiScale = std::min(content.width / 1080, content.height / 1920);
    // Screen y grows upwards, so height minus yMax is the top inset. A content area of 540 x 1920
    // scales by 0.5, making a band of 170 units 85 pixels.
    return static_cast<float>(Engine::Screen::height()) - safe.yMax() + hudBand * uiScale;
}

// The screen rows between the HUD band and the banner with the bottom inset.
void LevelFraming::FreeRows(float& bottomRow, float& topRow) const {
    const float height = static_cast<float>(Engine::Screen::height());
    // The rows keep the caller's values here, so they must be set before the call.
    if (height < 1) return;
    const float top = HudBandPixels(hudBand), bottom = Engine::Screen::contentArea().y;
    // Pixels become rows from -1 to 1: on a 2000 pixel screen, 200 taken at the top gives 0.8 and
    // 100 at the bottom gives -0.9. The limits keep the rows at least 0.5 apart, which
    // DepthFitDistance needs for a positive span.
    topRow = std::clamp(1 - 2 * top / height, -0.5f, 1.f);
    bottomRow = std::clamp(-1 + 2 * bottom / height, -1.f, topRow - 0.5f);
}

void LevelFraming::LateUpdate() {
    const Engine::Transform* floor = ground.Get();
    const Engine::Transform* target = camera_->follow.Get();
    const CameraController* controller = CameraController::Instance();
    const Engine::Camera* real = controller ? controller->Camera() : nullptr;
    if (!floor || !target || !real || !Game::Feel::CueEnabled(Game::Feel::Cue::FitLevelWidth)) {
        // Written back each time, because an earlier frame may have left computed offsets here.
        camera_->followOffset = baseFollowOffset_;
        camera_->lookAtOffset = baseLookAtOffset_;
        distance_ = minDistance_;
        return;
    }
    const float halfWidth = std::abs(floor->lossyScale().x) * 0.5f + margin;
    const float fit = FitDistance(halfWidth, real->aspect(), camera_->fieldOfView, pitch, fitRow);
    distance_ = std::max(minDistance_, std::isfinite(fit) ? fit : minDistance_);
    const Engine::Vector3 at = target->position(), middle = floor->position();
    const float halfLength = std::abs(floor->lossyScale().z) * 0.5f;
    float bottomRow = -1, topRow = 1;
    FreeRows(bottomRow, topRow);
    // Taking the larger distance keeps the width fit intact; the length can only push the camera
    // further out.
    if (real->aspect() >= 1)
        distance_ = std::max(
            distance_, DepthFitDistance(2 * (halfLength + margin), camera_->fieldOfView, pitch, bottomRow, topRow));
    const float depth = FrameDepth(at.z + lookAhead, middle.z - halfLength - margin, middle.z + halfLength + margin,
                                   distance_, camera_->fieldOfView, pitch, bottomRow, topRow);
    // Offsets are relative to the target, so subtracting its position puts the look point on the
    // floor's middle line, at the target's own height.
    const Engine::Vector3 look{middle.x - at.x, 0, depth - at.z};
    const float p = pitch * kDegToRad;
    camera_->lookAtOffset = look;
    // The added vector has length distance_ and points up and back along the pitch: at 64 degrees
    // and 20 m, about 18 up and 8.8 behind.
    camera_->followOffset = look + Engine::Vector3{0, std::sin(p), -std::cos(p)} * distance_;
}
