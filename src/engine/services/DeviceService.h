#pragma once
#include <memory>

#include "engine/core/ClassState.h"

namespace Engine {

// The installed backend of a device service: the recording one until the app installs another, and
// the recording one again after the runtime's reset.
template <class Interface, class Recording>
class DeviceService {
public:
    static Interface& Service() {
        auto& service = Slot();
        if (!service) service = std::make_unique<Recording>();
        return *service;
    }
    template <class T>
    static T& Install(std::unique_ptr<T> service) {
        T& installed = *service;
        Slot() = std::move(service);
        return installed;
    }

private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> service;
        static const ClassState reset{[] { service.reset(); }};
        return service;
    }
};

}  // namespace Engine
