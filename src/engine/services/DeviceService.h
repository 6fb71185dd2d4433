#pragma once
#include <memory>

#include "engine/core/Instances.h"

namespace Engine {

// The installed backend of a device service: the recording one until the app installs another, and
// the recording one again after the runtime's reset.
template <class Interface, class Recording>
class DeviceService {
    using Slot = ServiceSlot<Interface, SlotLife::Run>;

public:
    static Interface& Service() { return Slot::template Get<Recording>(); }
    template <class T>
    static T& Install(std::unique_ptr<T> service) {
        T& installed = *service;
        Slot::Install(std::move(service));
        return installed;
    }
};

}  // namespace Engine
