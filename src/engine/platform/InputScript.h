#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace Engine {

// Timed input actions for headless runs and tests (times in real seconds):
//   {"at":1.0,"touch":{"id":0,"phase":"began","x":270,"y":200}}
//   {"at":1.0,"drag":{"from":[270,200],"to":[270,320],"duration":0.5}}   (id optional, default 0)
//   {"at":2,"key":{"name":"Left","down":true}}   {"at":5,"focus":false}   {"at":9,"quit":true}
//   {"at":0,"frames":[0.0167,0.0166,...]}   (each frame's real time step, from the first frame on)
//   {"at":0,"seed":12345}   (the seed of the recorded run)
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
    // The real time step of every frame, when the script recorded them; empty otherwise.
    const std::vector<double>& frameSteps() const { return frameSteps_; }
    // The recorded run's seed, when the script names one.
    const std::optional<unsigned>& seed() const { return seed_; }

private:
    std::vector<Action> actions_;
    std::vector<double> frameSteps_;
    std::optional<unsigned> seed_;
    std::vector<size_t> drags_;  // indices of drags that began and have not ended
    size_t next_ = 0;
};

// Writes what reaches Input (touches, keys) and the focus changes as an input script, each entry at
// the real time of the frame in which it takes effect, with every frame's time step: played back with
// --input, the run sees the same input in the same frames.
class InputRecorder final : public InputObserver {
public:
    InputRecorder() = default;
    ~InputRecorder() override { Stop(); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Records from now on; the script names `seed` as the run's.
    void Start(unsigned seed);
    void Stop();
    // The real time step of the frame about to run, before it runs.
    void AddFrameStep(double seconds) { steps_.push_back(seconds); }
    // Ends the script with a quit at the current frame's real time.
    void AddQuit();
    // The script as JSON text, one entry a line.
    std::string Json() const;

    void OnPointer(int fingerId, PointerChange change, Vector2 position) override;
    void OnKey(Key key, bool down) override;
    void OnBeginFrame() override;

private:
    using Action = InputScript::Action;
    using Kind = InputScript::Kind;
    void OnFocus(bool focused);

    std::vector<Action> actions_;
    size_t stamped_ = 0;     // actions before this index have their time
    std::vector<int> down_;  // fingers down, as the recorded changes leave them
    std::vector<double> steps_;
    unsigned seed_ = 0;
    bool recording_ = false;
};

}  // namespace Engine
