#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/feel/ConeMesh.h"

class VisionSector;

namespace Game::Feel {

// How a vision fan looks, beside its VisionSector: calm in one colour with a brighter rim; the fan
// that sees the creature turns to the alarm colour and pulses, and its rim keeps a white arc that
// shrinks to nothing as its blink comes; a faint outline shows where a shut fan is about to open.
// Fans are drawn once per pixel (the material's overlap rank): a seeing fan over calm ones, calm
// ones over outlines, and overlapping fans of one kind never add up.
class ConeLook final : public Engine::Component {
    VELMORA_COMPONENT(ConeLook)
public:
    enum class State { Shut, Outline, Calm, Seeing };

    Engine::Color calmFill{0.55f, 0.93f, 1, 0.24f};
    Engine::Color calmEdge{0.8f, 0.98f, 1, 0.7f};
    Engine::Color seeingFill{1, 0.16f, 0.1f, 0.5f};
    Engine::Color seeingEdge{1, 0.4f, 0.3f, 0.8f};
    Engine::Color countdownArc{1, 1, 1, 0.95f};
    Engine::Color outlineEdge{0.8f, 0.98f, 1, 0.3f};
    float pulseRate = 4;       // pulses per second of the seeing fan
    float pulseDepth = 0.35f;  // the part of the seeing fill's opacity that pulses

    static constexpr int kOutlineRank = 1, kCalmRank = 2, kSeeingRank = 3;

    State state() const { return state_; }
    // The part of the seeing fan's rim still drawn as the countdown arc (0 without one).
    float countdown() const { return countdown_; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    VisionSector* sector_ = nullptr;
    Engine::MeshRenderer* renderer_ = nullptr;
    State state_ = State::Shut;
    float countdown_ = 0;
    ConeMesh::Paint painted_;  // what the mesh's colours show, for paintedRays_ rays
    size_t paintedRays_ = 0;
};

}  // namespace Game::Feel
