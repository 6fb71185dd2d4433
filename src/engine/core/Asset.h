#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class FieldVisitor;

// Declares a settings asset's type name for the registry and data files.
#define VELMORA_ASSET(Type)                         \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override { return kTypeName; }

// Shared, read-mostly data loaded once from assets/ (tuning values, animator controllers).
class Asset : public Object {
public:
    virtual const char* TypeName() const = 0;
    virtual void Reflect(FieldVisitor&) {}
    // Checks loaded values; returns an error message naming the bad field, or empty.
    virtual std::string Validate() const { return {}; }
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }
    std::string TraceName() const override { return assetPath_; }

private:
    std::string assetPath_;
};

}  // namespace Engine
