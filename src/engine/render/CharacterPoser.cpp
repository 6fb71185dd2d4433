/*
 * Poses a character by turning its parts away from the rest pose recorded in Start. Apply picks
 * one motion from the state's name, works out an angle for each part and a lift for the body, then
 * writes them all on top of the rest pose. Enabled posers sit in a live list.
 */
#include "engine/render/CharacterPoser.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderSystem.h"

namespace Engine {
namespace {
enum Part { kBody, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kParts };
const char* const kPartNames[kParts] = {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};

// Matches anywhere in the name and is case-sensitive.
bool Has(const std::string& state, const char* word) { return state.find(word) != std::string::npos; }
}  // namespace

void CharacterPoser::Start() {
    Ref<Transform>* parts[kParts] = {&body, &head, &leftArm, &rightArm, &leftLeg, &rightLeg};
    for (int i = 0; i < kParts; ++i) {
        // A part set beforehand is kept; only empty ones are looked up by name.
        if (!*parts[i]) *parts[i] = transform().Find(kPartNames[i]);
        if (Transform* t = parts[i]->Get()) rest_[i] = {t->localPosition(), t->localRotation()};
    }
    captured_ = true;
}

void CharacterPoser::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<CharacterPoser>::Add(this);
}
void CharacterPoser::OnDisable() { LiveList<CharacterPoser>::Remove(this); }

void CharacterPoser::Apply() {
    // Before Start there is no rest pose to build on.
    if (!captured_) return;
    Ref<Transform>* parts[kParts] = {&body, &head, &leftArm, &rightArm, &leftLeg, &rightLeg};
    Vector3 angle[kParts] = {};  // Euler degrees added to each rest rotation
    float lift = 0;
    const float t = pose.normalizedTime;
    // One full swing per loop: at t 0.25 cycle is 1, so with 35 degrees the left arm and right leg
    // are at +35, their opposites at -35.
    const float cycle = std::sin(t * 6.2831853f);
    const std::string& s = pose.state;
    // The first match wins, so a state named "RunAttack" runs.
    if (Has(s, "Run") || Has(s, "Walk") || Has(s, "Move")) {
        angle[kLeftArm].x = swingDegrees * cycle;
        angle[kRightArm].x = -swingDegrees * cycle;
        angle[kLeftLeg].x = -swingDegrees * cycle;
        angle[kRightLeg].x = swingDegrees * cycle;
        // The absolute value gives two bobs per loop, one for each step.
        lift = bobHeight * std::abs(cycle);
    } else if (Has(s, "Attack") || Has(s, "Melee")) {
        // The arm goes from -120 through -45 halfway to +30, and holds there once t passes 1.
        angle[kRightArm].x = -120 + 150 * Clamp01(t);
        angle[kBody].y = 20 * std::sin(Clamp01(t) * 3.1415927f);
    } else if (Has(s, "Shoot") || Has(s, "Aim")) {
        angle[kLeftArm].x = angle[kRightArm].x = -90;
    } else if (Has(s, "Death") || Has(s, "Die")) {
        angle[kBody].x = -90 * Clamp01(t);
    } else if (Has(s, "Dash")) {
        angle[kBody].x = 25;
        angle[kLeftArm].x = angle[kRightArm].x = 60;
    } else {
        // Stays between 0 and bobHeight, so the body never sinks below its rest height.
        lift = bobHeight * 0.5f * (1 + cycle);
        angle[kHead].x = 3 * cycle;
    }
    for (int i = 0; i < kParts; ++i) {
        Transform* part = parts[i]->Get();
        if (!part) continue;
        // Built from the rest rotation, not the current one, so angles do not add up over frames
        // and parts the motion leaves alone return to rest.
        part->SetLocalRotation(rest_[i].rotation * Euler(angle[i]));
        if (i == kBody) part->SetLocalPosition(rest_[i].position + Vector3{0, lift, 0});
    }
}

void CharacterPoser::Reflect(FieldVisitor& v) {
    Field(v, "swingDegrees", swingDegrees);
    Field(v, "bobHeight", bobHeight);
    Field(v, "body", body);
    Field(v, "head", head);
    Field(v, "leftArm", leftArm);
    Field(v, "rightArm", rightArm);
    Field(v, "leftLeg", leftLeg);
    Field(v, "rightLeg", rightLeg);
}

}  // namespace Engine
