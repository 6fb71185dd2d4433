#include "framework/pools/PoolObject.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Room.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Game::Core {

// The objects out of their pools and the pending delayed returns, kept in lists with swap-removal so
// that taking an object out and sending it back allocate nothing once the lists have grown. The
// delayed returns advance with the frame, after LateUpdate, in game time.
struct PoolObjectLists final : Engine::FrameSystem {
    PoolObjectLists() : FrameSystem(Engine::FrameSlot::PoolReturns) {}
    std::vector<Engine::Ref<PoolObject>> used, pending, scratch;
    size_t objects = 0;  // pool objects in existence: the most the lists can hold

    // Room for every pool object, made when the pools fill, so a busy moment later finds it ready.
    void MakeRoom() {
        for (auto* list : {&used, &pending, &scratch}) Engine::KeepRoom(*list, objects);
    }

    static PoolObjectLists& Get() {
        static PoolObjectLists* lists = [] {
            auto* l = new PoolObjectLists;
            Engine::Runtime::AddSystem(*l);
            static const int tag = 0;
            PoolObject::OnDeactivateAllPoolObjects.Add(nullptr, &tag, [] { Get().ReturnAllUsed(); });
            return l;
        }();
        return *lists;
    }

    static void Insert(std::vector<Engine::Ref<PoolObject>>& list, int PoolObject::*slot, PoolObject& object) {
        if (object.*slot >= 0) return;
        object.*slot = static_cast<int>(list.size());
        list.emplace_back(&object);
    }
    static void Erase(std::vector<Engine::Ref<PoolObject>>& list, int PoolObject::*slot, PoolObject& object) {
        const int index = object.*slot;
        if (index < 0) return;
        object.*slot = -1;
        list[static_cast<size_t>(index)] = list.back();
        list.pop_back();
        if (static_cast<size_t>(index) < list.size())
            if (PoolObject* moved = list[static_cast<size_t>(index)].Get()) moved->*slot = index;
    }

    // A snapshot first: returning one object may send others out or back.
    void ReturnAllUsed() {
        scratch = used;
        for (const Engine::Ref<PoolObject>& ref : scratch)
            if (PoolObject* object = ref.Get(); object && object->IsPoolObjectUsed()) object->Destroy();
        scratch.clear();
    }

    void PostLateUpdate() override {
        const double now = Engine::Time::time();
        scratch.clear();
        for (const Engine::Ref<PoolObject>& ref : pending)
            if (PoolObject* object = ref.Get(); object && now >= object->_destroyAt - 1e-6) scratch.push_back(ref);
        for (const Engine::Ref<PoolObject>& ref : scratch) {
            PoolObject* object = ref.Get();
            if (!object || object->_pendingSlot < 0 || now < object->_destroyAt - 1e-6) continue;
            Erase(pending, &PoolObject::_pendingSlot, *object);
            object->Destroy();
        }
        scratch.clear();
    }
};

PoolObject::PoolObject() {
    PoolObjectLists& lists = PoolObjectLists::Get();
    ++lists.objects;
    lists.MakeRoom();
}

PoolObject::~PoolObject() { --PoolObjectLists::Get().objects; }

void PoolObject::ReflectPlayState(Engine::FieldVisitor& v) {
    bool used = _isPoolObjectUsed, pending = HasPendingDestroy();
    Engine::Field(v, "isPoolObjectUsed", used);
    Engine::Field(v, "hasPendingDestroy", pending);
}

void PoolObject::OnObjectReuse() {
    PoolObjectLists& lists = PoolObjectLists::Get();
    PoolObjectLists::Erase(lists.pending, &PoolObject::_pendingSlot, *this);
    PoolObjectLists::Insert(lists.used, &PoolObject::_usedSlot, *this);
    _isPoolObjectUsed = true;
}

void PoolObject::Destroy() {
    PoolObjectLists& lists = PoolObjectLists::Get();
    PoolObjectLists::Erase(lists.used, &PoolObject::_usedSlot, *this);
    PoolObjectLists::Erase(lists.pending, &PoolObject::_pendingSlot, *this);
    gameObject().SetActive(false);
    _isPoolObjectUsed = false;
}

void PoolObject::Destroy(float delay) {
    if (_pendingSlot >= 0) return;
    _destroyAt = static_cast<double>(Engine::Time::time()) + delay;
    PoolObjectLists::Insert(PoolObjectLists::Get().pending, &PoolObject::_pendingSlot, *this);
}

void PoolObject::OnDestroy() {
    PoolObjectLists& lists = PoolObjectLists::Get();
    PoolObjectLists::Erase(lists.used, &PoolObject::_usedSlot, *this);
    PoolObjectLists::Erase(lists.pending, &PoolObject::_pendingSlot, *this);
}

}  // namespace Game::Core
