/*
 * Looks through the live vision sectors each frame and shows the cue while at least one holds the
 * creature. LateUpdate picks the holder with the longest time left, passes the result to Show,
 * which switches the objects and raises the events, then redraws the ring through BuildRing and
 * places the mark. The holder is found anew each time, so the cue can pass from one fan to another
 * without hiding, and the countdown then follows the new one.
 */
#include "game/feel/SpottedCue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "framework/audio/AudioManager.h"
#include "game/camera/CameraController.h"
#include "game/camera/LevelFraming.h"
#include "game/enemies/VisionSector.h"
#include "game/feel/FeelSettings.h"

namespace Game::Feel {

namespace {
constexpr int kRingSegments = 64;
constexpr float kRingHeight = 0.03f;

// Grows past its size and settles back.
float EaseOutBack(float x) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float t = std::clamp(x, 0.0f, 1.0f) - 1;
    // At x 0 the terms cancel to 0, near x 0.58 they peak at about 1.1, and at x 1 they give
    // exactly 1.
    return 1 + c3 * t * t * t + c1 * t * t;
}
}  // namespace

void SpottedCue::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "mark", mark);
    Engine::Field(v, "ring", ring);
    Engine::Field(v, "sound", sound);
    Engine::Field(v, "ringRadius", ringRadius);
    Engine::Field(v, "ringWidth", ringWidth);
    Engine::Field(v, "ringTrack", ringTrack);
    Engine::Field(v, "ringArc", ringArc);
    Engine::Field(v, "popTime", popTime);
    Engine::Field(v, "markHeight", markHeight);
    Engine::Field(v, "markLift", markLift);
    Engine::Field(v, "referenceDistance", referenceDistance);
}

void SpottedCue::Awake() {
    if (Engine::MeshFilter* filter = ring.Get()) filter->SetSharedMesh(&ringMesh_);
    BuildRing(1);  // the largest ring: its buffers never grow in play
    Show(false);
}

// Goes through Show so that a cue switched off while visible still raises OnHidden.
void SpottedCue::OnDisable() {
    holder_ = nullptr;
    Show(false);
}

void SpottedCue::OnDestroy() {
    if (Engine::MeshFilter* filter = ring.Get()) filter->SetSharedMesh(nullptr);
}

void SpottedCue::LateUpdate() {
    holder_ = nullptr;
    // Below zero, so that a fan with 0 seconds left can still be the holder; of equal times the
    // first found stays.
    float longest = -1;
    for (VisionSector* s : Engine::LiveList<VisionSector>::All())
        if (s->isPlayerInSector() && s->secondsToShut() > longest) {
            longest = s->secondsToShut();
            holder_ = s;
        }
    const bool wasShown = shown_;
    Show(holder_ != nullptr);
    if (!shown_) return;
    if (!wasShown) {
        // The start time and the sound belong to the first shown frame only; a change of holder
        // neither pops the mark nor sounds again.
        shownAt_ = Engine::Time::unscaledTime();
        if (CueEnabled(Cue::SpottedMark))
            if (auto* audio = Game::Audio::AudioManager::ExistingInstance()) audio->PlaySound(sound);
    }
    // The floor ring and the mark stay upright and unturned whatever the creature does.
    transform().SetRotation(Engine::kIdentity);
    const float span = holder_->openSpan();
    // An endless or zero span has no countdown, so the ring stays full; a 4 s span with 1 s left
    // gives 0.25.
    remaining_ = std::isfinite(span) && span > 0 ? std::clamp(holder_->secondsToShut() / span, 0.0f, 1.0f) : 1.0f;
    BuildRing(CueEnabled(Cue::ConeCountdown) ? remaining_ : 0);
    if (Engine::Transform* m = mark.Get()) {
        const float grow = popTime > 0 ? EaseOutBack((Engine::Time::unscaledTime() - shownAt_) / popTime) : 1;
        const float scale = MarkScale();
        m->SetLocalScale(Engine::Vector3(scale * grow));
        // Lifted towards the screen's top, so that from a steep camera it clears the creature.
        if (const Engine::Camera* camera = MainCamera()) {
            const Engine::Transform& eye = camera->transform();
            const Engine::Vector3 over =
                transform().position() + Engine::Vector3{0, markHeight, 0} + eye.up() * (markLift * scale);
            // Near the far wall the mark would sit against the HUD: it drops below the creature instead.
            const float top = camera->WorldToScreenPoint(over + eye.up() * (0.5f * scale)).y;
            const float limit = static_cast<float>(Engine::Screen::height()) - HudBandPixels();
            // The test takes a point half the scale above the mark's position; screen y grows
            // upwards, so a value over the limit reaches into the HUD's band.
            m->SetPosition(top <= limit ? over : transform().position() - eye.up() * (markLift * scale));
            m->SetRotation(eye.rotation() *
                           Engine::Euler(Engine::Vector3{0, 180, 0}));  // square to the screen, facing it
        }
    }
}

const Engine::Camera* SpottedCue::MainCamera() {
    const CameraController* controller = CameraController::Instance();
    return controller ? controller->Camera() : nullptr;
}

void SpottedCue::Show(bool shown) {
    const bool changed = shown != shown_;
    shown_ = shown;
    // Set on each call, not only on a change, so that the mark follows its cue setting while
    // shown.
    if (Engine::Transform* m = mark.Get()) m->gameObject().SetActive(shown && CueEnabled(Cue::SpottedMark));
    if (Engine::MeshFilter* filter = ring.Get()) filter->gameObject().SetActive(shown);
    if (!shown) remaining_ = 0;
    // Raised last, when shown_ and the objects already have their new state.
    if (changed) (shown ? OnShown : OnHidden).Invoke();
}

float SpottedCue::MarkScale() const {
    const Engine::Camera* camera = MainCamera();
    if (!camera || !(referenceDistance > 0)) return 1;
    const float distance = glm::length(camera->transform().position() - transform().position());
    // With 13 as the reference, a camera 26 m away gives 2; nearer than 13 stays at 1 and farther
    // than 39 at 3.
    return std::clamp(distance / referenceDistance, 1.0f, 3.0f);
}

// A faint full circle and over it the arc still to run, clockwise from the far side.
void SpottedCue::BuildRing(float part) {
    const float scale = MarkScale();
    const float outer = ringRadius * scale, inner = std::max(ringRadius * scale - ringWidth * scale, 0.0f);
    const Engine::Vector3 floor{0, kRingHeight, 0};
    constexpr float kFarSide = std::numbers::pi_v<float> / 2;
    auto addArc = [&](float fraction, const Engine::Color& colour) {
        // Rounded up, so a sliver of arc keeps one segment: 0.25 gives 16 of 64, 0.01 gives 1, and
        // 0 gives none, which Add skips.
        const int segments = static_cast<int>(std::ceil(fraction * kRingSegments));
        arcs_.Add(floor, kFarSide, -2 * std::numbers::pi_v<float> * fraction, inner, outer, segments, colour);
    };
    arcs_.Begin();
    addArc(1, ringTrack);
    addArc(part, ringArc);
    arcs_.Upload(ringMesh_);
}

}  // namespace Game::Feel
