#pragma once

namespace Game::Core {

// Marks a component that runs the app's start itself and then loads the start scene: a "_Loader"
// scene that holds one does not go straight on to the game scene.
class IStartSequence {
public:
    virtual ~IStartSequence() = default;
};

}  // namespace Game::Core
