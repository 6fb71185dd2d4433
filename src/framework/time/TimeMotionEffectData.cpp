/*
 * Exposes the scale, phase lengths and easing curves of a time effect by name to the engine's
 * field visitors.
 */
#include "framework/time/TimeMotionEffectData.h"

namespace Game::Core {

void TimeMotionEffectData::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "Scale", Scale);
    Engine::Field(v, "TimeIn", TimeIn);
    Engine::Field(v, "Duration", Duration);
    Engine::Field(v, "TimeOut", TimeOut);
    Engine::Field(v, "CurveIn", CurveIn);
    Engine::Field(v, "CurveOut", CurveOut);
}

}  // namespace Game::Core
