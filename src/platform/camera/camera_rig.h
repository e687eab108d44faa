#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace sb {

class CameraBrain;
class VirtualCamera;

/// The follow camera rig of one world: its enabled virtual cameras and brains. After every late
/// update of the frame (FrameStage::AfterLateUpdate) each enabled brain moves its camera toward
/// the live virtual camera, so the camera sees the frame's final poses.
class CameraRig : public WorldSystem {
public:
    explicit CameraRig(World& world);
    static CameraRig& Of(World& world) { return world.System<CameraRig>(); }

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    /// The enabled virtual camera of highest priority, the last enabled among equals; or null.
    VirtualCamera* Live() const;

private:
    void Step();

    struct Entry {
        Ref<VirtualCamera> camera;
        uint64_t enabledAt;
    };
    World& world_;
    std::vector<Entry> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    uint64_t enables_ = 0;
};

}  // namespace sb
