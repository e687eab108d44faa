#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/mat4.h"
#include "platform/render/environment.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/visible_renderers.h"

namespace sb {

class World;

/// Draws the 3D scene of a world into the bound framebuffer: the sky, the opaque shapes batched by
/// mesh and material (one instanced draw call per batch), then, blended, the see-through shapes
/// (aim lines, the trail, the slash) far to near and the particles.
class WorldRenderer {
public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    ~WorldRenderer();

    /// Builds the shaders and the shape meshes in the current GL context. False, with `error`
    /// saying what failed, when it cannot.
    bool Start(std::string& error);
    /// One frame of `world`, seen by its main camera, at `width` x `height` pixels. Leaves depth
    /// testing off, blending on for straight alpha, and the viewport at the size.
    void Draw(World& world, int width, int height);

    int DrawCalls() const { return drawCalls_; }
    int Triangles() const { return triangles_; }
    const TextureCache& Textures() const { return textures_; }

private:
    struct Instance {
        float model[16];
        float color[4];
    };
    struct Particle {
        float centreSize[4];
        float color[4];
    };
    // A run of instances drawn with one call.
    struct Batch {
        PrimitiveShape shape;
        const Texture* texture;
        bool unlit;
        size_t first, count;
    };
    struct Mesh {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    void DrawSky(const Mat4& viewProjection, Vec3 eye, const SceneLook& look);
    void UseLitProgram(const Mat4& viewProjection, Vec3 eye);
    void BuildBatches(const std::vector<size_t>& order, std::vector<Batch>& batches);
    void DrawBatches(const std::vector<Batch>& batches);
    void DrawParticles(World& world, const Mat4& viewProjection, const Mat4& view);
    void Count(GLsizei indices, GLsizei instances);

    bool started_ = false;
    GLuint litProgram_ = 0, skyProgram_ = 0, particleProgram_ = 0;
    GLuint skyArray_ = 0;
    std::array<Mesh, 4> meshes_{};
    GLuint instanceBuffer_ = 0;
    GLuint particleArray_ = 0, particleBuffer_ = 0, cornerBuffer_ = 0;
    TextureCache textures_;
    uint64_t frame_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;

    // Kept between frames, so that a steady frame allocates nothing.
    std::vector<VisibleRenderer> visible_;
    std::vector<size_t> opaque_, blended_;
    std::vector<float> depth_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<Particle> particles_;
};

}  // namespace sb
