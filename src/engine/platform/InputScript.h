#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace Engine {

// Timed input actions for headless runs and tests (times in real seconds):
//   {"at":1.0,"touch":{"id":0,"phase":"began","x":270,"y":200}}
//   {"at":1.0,"drag":{"from":[270,200],"to":[270,320],"duration":0.5}}   (id optional, default 0)
//   {"at":2,"key":{"name":"Left","down":true}}   {"at":5,"focus":false}   {"at":9,"quit":true}
class InputScript {
public:
    enum class Kind { Touch, Drag, Key, Focus, Quit };
    struct Action {
        float at = 0;
        Kind kind = Kind::Touch;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 from{0, 0}, to{0, 0};  // a touch's position is `from`
        float duration = 0;
        Key key = Key::None;
        bool flag = false;  // key down, focus gained
    };

    // Returns false and an error naming the file, the entry index and the field.
    bool LoadFile(const std::string& path, std::string& error);
    bool Parse(const std::string& json, const std::string& sourceName, std::string& error);

    // Feeds every action due by `now` (real seconds) into Input and the application, and moves
    // running drags; call once per frame before Input::BeginFrame.
    void Play(float now);
    const std::vector<Action>& actions() const { return actions_; }

private:
    std::vector<Action> actions_;
    std::vector<size_t> drags_;  // indices of drags that began and have not ended
    size_t next_ = 0;
};

}  // namespace Engine
