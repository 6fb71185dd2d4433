#include "game/feel/ConeLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/enemies/VisionSector.h"
#include "game/feel/ConeMesh.h"
#include "game/feel/FeelSettings.h"

namespace Game::Feel {

void ConeLook::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "calmFill", calmFill);
    Engine::Field(v, "calmEdge", calmEdge);
    Engine::Field(v, "seeingFill", seeingFill);
    Engine::Field(v, "seeingEdge", seeingEdge);
    Engine::Field(v, "countdownArc", countdownArc);
    Engine::Field(v, "outlineEdge", outlineEdge);
    Engine::Field(v, "pulseRate", pulseRate);
    Engine::Field(v, "pulseDepth", pulseDepth);
}

void ConeLook::Awake() {
    sector_ = gameObject().GetComponent<VisionSector>();
    renderer_ = gameObject().GetComponent<Engine::MeshRenderer>();
    if (!sector_ || !renderer_) {
        Engine::Log::Error("ConeLook on '{}': needs a VisionSector and a MeshRenderer on its object",
                           gameObject().Path());
        SetEnabled(false);
        return;
    }
    // The vertex colours carry the look; the material only passes them through. The sector's mesh has
    // room for the widest fan's, so painting never allocates.
    renderer_->material().SetColor(Engine::Color{1, 1, 1, 1});
}

void ConeLook::LateUpdate() {
    const size_t rays = sector_->rayEnds().size();
    state_ = rays == 0                     ? State::Shut
             : sector_->showsOutline()     ? State::Outline
             : sector_->isPlayerInSector() ? State::Seeing
                                           : State::Calm;
    countdown_ = 0;
    ConeMesh::Paint paint{calmFill, calmEdge, calmEdge};
    int rank = kCalmRank;
    if (state_ == State::Outline) {
        paint = {outlineEdge, outlineEdge, outlineEdge};
        rank = kOutlineRank;
    } else if (state_ == State::Seeing) {
        // Game time: the pulse runs with the blink it leads to.
        const float wave = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * pulseRate * Engine::Time::time());
        paint.fill = seeingFill;
        paint.fill.a *= 1 - pulseDepth * wave;
        paint.edge = seeingEdge;
        paint.arc = countdownArc;
        if (CueEnabled(Cue::ConeCountdown) && sector_->openSpan() > 0 && std::isfinite(sector_->openSpan()))
            countdown_ = std::clamp(sector_->secondsToShut() / sector_->openSpan(), 0.0f, 1.0f);
        paint.arcFraction = countdown_;
        rank = kSeeingRank;
    }
    renderer_->material().SetOverlapRank(rank);
    // Painted again only when the paint or the fan's layout changed: a calm fan keeps its colours.
    const Engine::Mesh& mesh = sector_->mesh();
    if (paint == painted_ && rays == paintedRays_ && mesh.colors().size() == mesh.vertexCount()) return;
    painted_ = paint;
    paintedRays_ = rays;
    ConeMesh::Colour(sector_->mesh(), rays, paint);
}

}  // namespace Game::Feel
