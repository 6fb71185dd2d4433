#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Game::UI {

// Callbacks run in the order they were added. Running empties the chain first, so a callback may
// start a new chain of its own.
class CallbackChain {
public:
    using Callback = std::function<void()>;

    void Add(Callback callback) {
        if (callback) _callbacks.push_back(std::move(callback));
    }
    void Set(Callback callback) {
        _callbacks.clear();
        Add(std::move(callback));
    }
    void Clear() { _callbacks.clear(); }
    bool Empty() const { return _callbacks.empty(); }
    void RunAndClear() {
        std::vector<Callback> running = std::move(_callbacks);
        _callbacks.clear();
        for (Callback& callback : running) callback();
    }

private:
    std::vector<Callback> _callbacks;
};

}  // namespace Game::UI
