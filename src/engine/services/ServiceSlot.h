#pragma once
#include <memory>

namespace Engine {

// The one installed implementation of a service interface, made as `Default` on first use.
template <class Interface>
class ServiceSlot {
public:
    template <class Default>
    static Interface& Get() {
        if (!Slot()) Slot() = std::make_unique<Default>();
        return *Slot();
    }
    static void Install(std::unique_ptr<Interface> service) { Slot() = std::move(service); }

private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> service;
        return service;
    }
};

}  // namespace Engine
