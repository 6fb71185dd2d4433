#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <utility>

#include "engine/core/Room.h"
#include "engine/core/TweenRecord.h"

namespace Engine::TweenEngine {
namespace {
struct Pool {
    std::deque<Record> records;  // a deque: growing never moves a record
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> killed;  // waiting to be recycled
    std::vector<uint32_t> order;   // top-level update order: creation order
    size_t aliveCount = 0;
    int callbackDepth = 0;
    bool recycling = false;
    LogLevel logMinimum = LogLevel::Warning;
};
// Records made up front, so that a busy moment (a chain of blasts, each link a delayed call) finds
// them ready; past this the pool grows.
constexpr uint32_t kReadyRecords = 256;

Pool& P() {
    static Pool pool = [] {
        Pool p;
        p.records.resize(kReadyRecords);
        for (std::vector<uint32_t>* list : {&p.freeSlots, &p.killed, &p.order}) list->reserve(2 * kReadyRecords);
        for (uint32_t slot = kReadyRecords; slot-- > 0;) p.freeSlots.push_back(slot);  // slot 0 is taken first
        return p;
    }();
    return pool;
}

void Recycle() {
    Pool& p = P();
    if (p.callbackDepth > 0 || p.recycling) return;
    p.recycling = true;
    std::erase_if(p.order, [&](uint32_t slot) { return p.records[slot].state != State::Alive; });
    while (!p.killed.empty()) {
        const uint32_t slot = p.killed.back();
        p.killed.pop_back();
        Record& r = p.records[slot];
        // Captures die at the end of this scope, after the record is reset: their destructors may
        // call back into the engine.
        Record released = std::exchange(r, Record{});
        r.generation = released.generation + 1 == 0 ? 1 : released.generation + 1;
        r.children = std::move(released.children);  // keeps its capacity for the next sequence
        r.children.clear();
        p.freeSlots.push_back(slot);
    }
    p.recycling = false;
}
}  // namespace

double Record::playLength() const {
    const int n = effectiveLoops();
    return n < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * n;
}

Record* Find(TweenHandle h) {
    Pool& p = P();
    if (h.generation == 0 || h.slot >= p.records.size()) return nullptr;
    Record& r = p.records[h.slot];
    return r.generation == h.generation && r.state == State::Alive ? &r : nullptr;
}

Record& At(uint32_t slot) { return P().records[slot]; }

Record& Allocate(Kind kind) {
    Pool& p = P();
    uint32_t slot;
    if (!p.freeSlots.empty()) {
        slot = p.freeSlots.back();
        p.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(p.records.size());
        p.records.emplace_back();
        // The slot lists never hold more than there are records: grown with them, they never
        // allocate when a busier moment than any before frees more tweens at once.
        for (std::vector<uint32_t>* list : {&p.freeSlots, &p.killed, &p.order}) KeepRoom(*list, p.records.size());
    }
    Record& r = p.records[slot];
    r.slot = slot;
    r.state = State::Alive;
    r.kind = kind;
    p.order.push_back(slot);
    ++p.aliveCount;
    return r;
}

void MarkKilled(Record& r) {
    r.state = State::Dead;
    P().killed.push_back(r.slot);
    --P().aliveCount;
}

const std::vector<uint32_t>& UpdateOrder() { return P().order; }
size_t AliveCount() { return P().aliveCount; }
void SetLogMinimum(LogLevel level) { P().logMinimum = level; }

CallbackScope::CallbackScope() { ++P().callbackDepth; }
CallbackScope::~CallbackScope() {
    if (--P().callbackDepth == 0) Recycle();
}

void Invoke(const Record& r, const char* what, const TweenCallback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        WriteLog(LogLevel::Exception, fmt::format("Tweens: {} callback (id {}) threw: {}", what, r.id, e.what()));
    } catch (...) {
        WriteLog(LogLevel::Exception, fmt::format("Tweens: {} callback (id {}) threw", what, r.id));
    }
}

float Seconds(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Warn("Tweens: {} {} is not a usable number of seconds; using 0", what, value);
    return 0;
}

void WriteLog(LogLevel level, std::string_view message) {
    if (level >= P().logMinimum) Log::Write(level, message);
}

}  // namespace Engine::TweenEngine
