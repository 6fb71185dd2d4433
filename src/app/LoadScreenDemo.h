#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace App {

// Plays each kind of load screen in turn over the scene it wakes in (shown 2 s apart, each hidden
// 1 s after its show began), for watching and for screenshots mid-transition. Its scene lives outside
// the shipped scene list: --assets tests/framework/loadscreens/fixtures --scene LoadScreens.
class LoadScreenDemo : public Engine::Component {
    VELMORA_COMPONENT(LoadScreenDemo)
protected:
    void Start() override;

private:
    Engine::Routine PlayAll();
};

}  // namespace App
