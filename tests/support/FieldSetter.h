#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

namespace Test {

// Sets a component's settings the way a scene would, without a scene file: derive, override the
// visits for the fields to set, and pass it to Reflect. Every other field is left alone.
class FieldSetter : public Engine::FieldVisitor {
public:
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Engine::Vector2&) override {}
    void Visit(std::string_view, Engine::Vector3&) override {}
    void Visit(std::string_view, Engine::Vector4&) override {}
    void Visit(std::string_view, Engine::Quaternion&) override {}
    void Visit(std::string_view, Engine::Color&) override {}
    void Visit(std::string_view, Engine::AnimationCurve&) override {}
    void VisitEnum(std::string_view, int&, const Engine::EnumInfo&) override {}
    void VisitRef(std::string_view, Engine::ObjectId&, const Engine::RefTarget&) override {}
    void VisitAsset(std::string_view, Engine::Asset*&, const Engine::AssetType&) override {}
    void VisitList(std::string_view, Engine::ListAccess&) override {}
    void VisitRecord(std::string_view, Engine::RecordAccess&) override {}
};

}  // namespace Test
