#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sb {

class SceneObject;
class Transform;
class World;

/// One loaded scene: its root objects, in order, and the spawn templates it holds.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex)
        : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// Position in the build list; -1 for the scene of objects that survive loads.
    int BuildIndex() const { return buildIndex_; }
    World& GetWorld() const { return *world_; }

    /// A new live object, at the root or under `parent`.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// A new spawn template: a pattern to copy, whose components never run.
    SceneObject& CreateTemplate(std::string name);

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    const std::vector<SceneObject*>& Templates() const { return templates_; }

private:
    friend class World;
    World* world_;
    std::string name_;
    int buildIndex_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> templates_;
};

}  // namespace sb
