#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/world.h"

namespace sb {

class Animator;

/// The animators of one world, evaluated at the Animation stage of each frame in the order they
/// were created, each by the frame's game time. An animator made during the stage waits for the
/// next frame.
class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world);
    AnimationSystem(const AnimationSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    /// Animators registered (created and not yet destroyed), enabled or not.
    size_t Count() const { return animators_.size() - holes_; }

    /// The Animation stage.
    void Update();

private:
    void Compact();

    World& world_;
    std::vector<Animator*> animators_;  // creation order; null where one has gone
    size_t holes_ = 0;
    bool updating_ = false;
};

}  // namespace sb
