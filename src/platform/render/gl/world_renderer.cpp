/*
 * Draws one frame of a world in layers: the sky, opaque shapes, see-through shapes, then
 * particles. Start builds the programs, meshes and buffers and must succeed before the first Draw,
 * with the same GL context current for both. Draw collects the visible shapes, culls them, sorts
 * them into two index lists and packs them into one instance buffer, which BuildBatches cuts into
 * runs drawn with one instanced call each. The lists, instances and batches are members refilled
 * on every frame. GL state carries over from one pass to the next, so the order of the passes
 * matters.
 */
#include "platform/render/gl/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/camera/camera.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/particle_effect.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/shape_mesh.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

// Start builds meshes for these shapes only, so a new shape needs an entry here before a renderer
// may use it.
constexpr PrimitiveShape kShapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                      PrimitiveShape::Quad};
// Below this alpha a shape is see-through and waits for the blended pass.
constexpr float kOpaqueAlpha = 0.999f;
// Counted in frames: textures are swept on frames 60, 120 and so on, rather than on each one.
constexpr uint64_t kDropTexturesEvery = 60;

// The enum's value is the mesh's place in meshes_, both when Start fills it and when Draw reads
// it.
size_t ShapeIndex(PrimitiveShape shape) { return static_cast<size_t>(shape); }

// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location,
// so a uniform the compiler dropped does no harm.
GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// glUniform writes to the program in use, not to the one passed here for the lookup, so `program`
// must already be current.
void SetVec3(GLuint program, const char* name, Vec3 v) { glUniform3f(Uniform(program, name), v.x, v.y, v.z); }
// Alpha is left out: the uniform is a vec3.
void SetColor(GLuint program, const char* name, Color c) { glUniform3f(Uniform(program, name), c.r, c.g, c.b); }

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// The six planes of the view volume (a x + b y + c z + d >= 0 inside), from the clip matrix.
struct Frustum {
    Vec4 planes[6];

    // A point is in view when each of its clip x, y and z lies between -w and w. Each bound is a
    // plane: w + x >= 0 is row 3 plus row 0, and w - x >= 0 is row 3 minus row 0. Dividing by the
    // normal's length makes the plane's value at a point a distance in world units, which MaySee
    // needs to compare it with a radius.
    explicit Frustum(const Mat4& clip) {
        for (int i = 0; i < 3; ++i) {
            for (int sign : {-1, 1}) {
                Vec4 p{clip(3, 0) + static_cast<float>(sign) * clip(i, 0),
                       clip(3, 1) + static_cast<float>(sign) * clip(i, 1),
                       clip(3, 2) + static_cast<float>(sign) * clip(i, 2),
                       clip(3, 3) + static_cast<float>(sign) * clip(i, 3)};
                const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                if (length > 0) p = p * (1 / length);
                planes[i * 2 + (sign > 0 ? 1 : 0)] = p;
            }
        }
    }

    // Rejects a sphere only when it lies wholly outside one plane: at distance -2 a radius of 3
    // stays and a radius of 1 goes. A sphere just off a corner of the volume can pass though it is
    // out of view, which costs a draw but never loses a shape.
    bool MaySee(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
        return true;
    }
};

// The longest of the matrix's axes: how much it scales a bounding sphere at most.
float LargestScale(const Mat4& m) {
    // Squared lengths are compared so that one root is enough: axes of length 1, 2 and 3 give 9,
    // then 3.
    float largest = 0;
    for (int col = 0; col < 3; ++col) {
        const float x = m(0, col), y = m(1, col), z = m(2, col);
        largest = std::max(largest, x * x + y * y + z * z);
    }
    return std::sqrt(largest);
}

// A renderer without a material counts as lit.
bool Unlit(const VisibleRenderer& r) { return r.material && r.material->unlit; }

}  // namespace

// Deletes GL names, so the context that Start used must be current. Where Start did not get its
// three programs built, no GL call is made here.
WorldRenderer::~WorldRenderer() {
    if (!started_) return;
    for (Mesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &particleArray_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteVertexArrays(1, &skyArray_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(particleProgram_);
}

// Returns false with `error` naming the program that failed. The returns use the comma operator:
// the message is assigned first, then false is the result. Nothing but programs is created until
// all three are built.
bool WorldRenderer::Start(std::string& error) {
    litProgram_ = BuildShaderProgram(shaders::kLitVertex, shaders::kLitFragment, error);
    if (!litProgram_) return error = "the shapes' shader: " + error, false;
    skyProgram_ = BuildShaderProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!skyProgram_) return error = "the sky's shader: " + error, false;
    particleProgram_ = BuildShaderProgram(shaders::kParticleVertex, shaders::kParticleFragment, error);
    if (!particleProgram_) return error = "the particles' shader: " + error, false;
    started_ = true;

    glGenBuffers(1, &instanceBuffer_);
    for (PrimitiveShape shape : kShapes) {
        const ShapeMesh data = BuildShapeMesh(shape);
        Mesh& mesh = meshes_[ShapeIndex(shape)];
        glGenVertexArrays(1, &mesh.vertexArray);
        // Bound before the attributes are set up, because the vertex array records them. The array
        // buffer itself is not recorded; each glVertexAttribPointer call keeps the buffer bound at
        // that moment.
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(ShapeVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(ShapeVertex));
        glEnableVertexAttribArray(shaders::kPosition);
        glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
        glEnableVertexAttribArray(shaders::kNormal);
        glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
        glEnableVertexAttribArray(shaders::kUv);
        glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, u)));
        glGenBuffers(1, &mesh.indices);
        // The index buffer's binding belongs to the bound vertex array, so Draw gets it back by
        // binding the array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        // The instance attributes read from the shared instance buffer; each batch points them at its run.
        for (int a = 0; a < 5; ++a) {
            // Four of these slots carry the model matrix, one column each, and the fifth the
            // colour, so kColor has to be kModel + 4. The divisor of 1 moves them on once per
            // instance instead of once per vertex.
            glEnableVertexAttribArray(static_cast<GLuint>(shaders::kModel + a));
            glVertexAttribDivisor(static_cast<GLuint>(shaders::kModel + a), 1);
        }
    }

    glGenVertexArrays(1, &particleArray_);
    glBindVertexArray(particleArray_);
    // A square of side 1 about the origin, its corners in the order round the edge that the
    // triangle fan in DrawParticles needs.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kCorner);
    glVertexAttribPointer(shaders::kCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto particleStride = static_cast<GLsizei>(sizeof(Particle));
    glEnableVertexAttribArray(shaders::kParticleCentre);
    // Four floats from the start of the record: the centre's x, y and z, then the size, as
    // DrawParticles packs them.
    glVertexAttribPointer(shaders::kParticleCentre, 4, GL_FLOAT, GL_FALSE, particleStride, nullptr);
    glVertexAttribDivisor(shaders::kParticleCentre, 1);
    glEnableVertexAttribArray(shaders::kParticleColor);
    glVertexAttribPointer(shaders::kParticleColor, 4, GL_FLOAT, GL_FALSE, particleStride,
                          reinterpret_cast<const void*>(offsetof(Particle, color)));
    glVertexAttribDivisor(shaders::kParticleColor, 1);

    // Left without attributes, as the sky's three vertices read nothing from a buffer.
    glGenVertexArrays(1, &skyArray_);
    // Unbound so that later buffer and attribute calls cannot alter the last array by accident.
    glBindVertexArray(0);
    textures_.Start();
    return true;
}

// Adds one draw call to the frame's totals: 36 indices drawn for 10 instances make 12 * 10 = 120
// triangles.
void WorldRenderer::Count(GLsizei indices, GLsizei instances) {
    ++drawCalls_;
    triangles_ += indices / 3 * instances;
}

void WorldRenderer::Draw(World& world, int width, int height) {
    ++frame_;
    drawCalls_ = 0;
    triangles_ = 0;
    const SceneLighting* lighting = world.FindSystem<SceneLighting>();
    const Environment* environment = lighting ? lighting->CurrentEnvironment() : nullptr;
    // Without a lighting system or a current environment the look falls back to SceneLook's
    // defaults.
    const SceneLook look = environment ? environment->look : SceneLook{};

    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    // glClear leaves the depth buffer alone while depth writes are masked off, so they must be on
    // by this point.
    glDepthMask(GL_TRUE);
    glClearColor(look.horizonColor.r, look.horizonColor.g, look.horizonColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The main camera may belong to another world; then the frame is only the horizon colour just
    // cleared to.
    Camera* camera = Camera::Main();
    if (camera && &camera->GetWorld() == &world) {
        // The correction below replaces the camera's aspect with the surface's: a 16:9 camera on a
        // 1000 x 1000 surface gets its horizontal scale multiplied by about 1.78.
        Mat4 projection = camera->ProjectionMatrix();
        // The camera knows the screen's aspect; the surface drawn now may be another size (a resize
        // the screen has not heard of yet), and the picture must not stretch.
        projection(0, 0) *= camera->Aspect() * static_cast<float>(height) / static_cast<float>(width);
        const Mat4 view = camera->ViewMatrix();
        const Mat4 viewProjection = projection * view;
        const Vec3 eye = camera->GetTransform().Position();
        DrawSky(viewProjection, eye, look);

        CollectVisibleRenderers(world, visible_);
        const Frustum frustum(viewProjection);
        opaque_.clear();
        blended_.clear();
        // Indexed like visible_. Culled shapes leave their entry unset or stale, which does not
        // matter as their index enters neither list.
        depth_.resize(visible_.size());
        for (size_t i = 0; i < visible_.size(); ++i) {
            const VisibleRenderer& r = visible_[i];
            const Vec3 centre = r.localToWorld.GetPosition();
            if (!frustum.MaySee(centre, ShapeBoundingRadius(r.shape) * LargestScale(r.localToWorld))) continue;
            const Vec3 d = centre - eye;
            // The squared distance sorts the same as the distance and needs no root.
            depth_[i] = d.x * d.x + d.y * d.y + d.z * d.z;
            (r.color.a < kOpaqueAlpha ? blended_ : opaque_).push_back(i);
        }
        // Shapes that share a mesh and a material draw in one call.
        std::sort(opaque_.begin(), opaque_.end(), [this](size_t a, size_t b) {
            const VisibleRenderer& ra = visible_[a];
            const VisibleRenderer& rb = visible_[b];
            if (ra.shape != rb.shape) return ra.shape < rb.shape;
            // std::less orders unrelated pointers consistently, which a bare < does not promise
            // and std::sort relies on.
            if (ra.texture != rb.texture) return std::less<const Texture*>()(ra.texture, rb.texture);
            if (Unlit(ra) != Unlit(rb)) return Unlit(rb);
            // std::sort is not stable; falling back to the index keeps equal shapes in the same
            // order.
            return a < b;
        });
        // See-through shapes far to near, so that each blends over what lies behind it.
        std::sort(blended_.begin(), blended_.end(),
                  [this](size_t a, size_t b) { return depth_[a] != depth_[b] ? depth_[a] > depth_[b] : a < b; });

        instances_.clear();
        batches_.clear();
        BuildBatches(opaque_, batches_);
        const size_t opaqueBatches = batches_.size();
        BuildBatches(blended_, batches_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Both lists share this one upload, so it has to wait until both have been packed.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                     GL_STREAM_DRAW);

        // Makes the lit program current, which the uniform calls below depend on.
        UseLitProgram(viewProjection, eye);
        Vec3 toSun{0, 1, 0};
        // With no sun the light is black, and the upward direction only fills the uniform.
        Color sunColor = Color::Black();
        if (const Light* sun = lighting ? lighting->Sun() : nullptr) {
            toSun = -sun->GetTransform().Forward();
            sunColor = sun->Radiance();
        }
        SetVec3(litProgram_, "uToSun", toSun);
        SetColor(litProgram_, "uSunColor", sunColor);
        Vec3 ambient = Rgb(look.ambientColor);
        int points = 0;
        // Each of these three tables holds four names, so kMaxPointLights cannot go above four
        // without adding to them.
        static const char* const positions[] = {"uPointPosition[0]", "uPointPosition[1]", "uPointPosition[2]",
                                                "uPointPosition[3]"};
        static const char* const colors[] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]", "uPointColor[3]"};
        static const char* const ranges[] = {"uPointRange[0]", "uPointRange[1]", "uPointRange[2]", "uPointRange[3]"};
        static const std::vector<Light*> kNoLights;
        for (const Light* light : lighting ? lighting->Lights() : kNoLights) {
            if (light->kind == Light::Kind::Fill) ambient += Rgb(light->Radiance());
            // Skips rather than stops once the point lights are full, since fill lights further
            // down the list must still add to the ambient colour. Point lights beyond the limit
            // are left out in list order, not by distance.
            if (light->kind != Light::Kind::Point || points == shaders::kMaxPointLights) continue;
            SetVec3(litProgram_, positions[points], light->GetTransform().Position());
            SetColor(litProgram_, colors[points], light->Radiance());
            // The floor keeps a zero or negative range from reaching the shader.
            glUniform1f(Uniform(litProgram_, ranges[points]), std::max(light->range, 1e-3f));
            ++points;
        }
        SetVec3(litProgram_, "uAmbient", ambient);
        glUniform1i(Uniform(litProgram_, "uPointCount"), points);
        SetColor(litProgram_, "uFogColor", look.fogColor);
        glUniform2f(Uniform(litProgram_, "uFogRange"), look.fogStart, look.fogEnd);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // The meshes turn counter-clockwise about their outward normals; the view space is
        // left-handed, so on screen their front faces turn clockwise.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        for (size_t b = 0; b < batches_.size(); ++b) {
            if (b == opaqueBatches) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            const Batch& batch = batches_[b];
            glUniform1i(Uniform(litProgram_, "uUnlit"), batch.unlit ? 1 : 0);
            // Get receives the frame number, the same count DropUnused is later given to judge by.
            glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.texture, frame_));
            const Mesh& mesh = meshes_[ShapeIndex(batch.shape)];
            glBindVertexArray(mesh.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            const auto stride = static_cast<GLsizei>(sizeof(Instance));
            // The draw call has no argument for a first instance, so the attributes are pointed at
            // the batch's run instead: `base` is the byte where it starts. Within an instance the
            // matrix columns lie 16 bytes apart, so the third (a = 2) begins at base + 32.
            const size_t base = batch.first * sizeof(Instance);
            for (int a = 0; a < 4; ++a)
                glVertexAttribPointer(static_cast<GLuint>(shaders::kModel + a), 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(base + static_cast<size_t>(a) * 4 * sizeof(float)));
            glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Instance, color)));
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(batch.count));
            Count(mesh.indexCount, static_cast<GLsizei>(batch.count));
        }
        // Particles are flat quads that are shown from either side. Depth testing stays on from
        // the shapes, so nearer opaque ones hide them, while depth writes go off so that particles
        // do not cut each other out. Blending is set again because a frame without see-through
        // shapes never switched it on.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawParticles(world, viewProjection, view);
    }

    // Reached with or without a camera, so whatever draws next finds the same state: blending on,
    // depth writes on, depth test and culling off.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    if (frame_ % kDropTexturesEvery == 0) textures_.DropUnused(frame_);
}

// Must come before the shapes: it neither tests nor writes depth, so it would paint over them. The
// inverse matrix takes clip space back to the world. Depth writes are restored at the end, but the
// depth test stays off until Draw enables it.
void WorldRenderer::DrawSky(const Mat4& viewProjection, Vec3 eye, const SceneLook& look) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(Uniform(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE, viewProjection.Inverse().m);
    SetVec3(skyProgram_, "uEye", eye);
    SetColor(skyProgram_, "uSkyColor", look.skyColor);
    SetColor(skyProgram_, "uHorizonColor", look.horizonColor);
    glBindVertexArray(skyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(3, 1);
    glDepthMask(GL_TRUE);
}

// Leaves the program in use and texture unit 0 active; the batch loop's uniforms and glBindTexture
// calls count on both.
void WorldRenderer::UseLitProgram(const Mat4& viewProjection, Vec3 eye) {
    glUseProgram(litProgram_);
    glUniformMatrix4fv(Uniform(litProgram_, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    SetVec3(litProgram_, "uEye", eye);
    glUniform1i(Uniform(litProgram_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
}

// Packs shapes in the given order and lengthens the last batch while shape, texture and lighting
// stay the same. Starting from empty lists, box, box, sphere with one texture gives batches of 2
// from instance 0 and 1 from instance 2. Only neighbours join, so box, sphere, box makes three
// batches; this keeps the far-to-near order that blending needs.
void WorldRenderer::BuildBatches(const std::vector<size_t>& order, std::vector<Batch>& batches) {
    for (size_t i : order) {
        const VisibleRenderer& r = visible_[i];
        Instance instance;
        std::copy(std::begin(r.localToWorld.m), std::end(r.localToWorld.m), instance.model);
        instance.color[0] = r.color.r;
        instance.color[1] = r.color.g;
        instance.color[2] = r.color.b;
        instance.color[3] = r.color.a;
        const size_t at = instances_.size();
        instances_.push_back(instance);
        if (!batches.empty() && at == batches.back().first + batches.back().count) {
            Batch& last = batches.back();
            if (last.shape == r.shape && last.texture == r.texture && last.unlit == Unlit(r)) {
                ++last.count;
                continue;
            }
        }
        batches.push_back({r.shape, r.texture, Unlit(r), at, 1});
    }
}

void WorldRenderer::DrawParticles(World& world, const Mat4& viewProjection, const Mat4& view) {
    const ParticleSystem* system = world.FindSystem<ParticleSystem>();
    if (!system) return;
    particles_.clear();
    // sb::Particle is the effect's own record; the plain Particle pushed here is the layout the
    // vertex attributes read.
    for (const ParticleEffect* effect : system->Effects())
        for (const sb::Particle& p : effect->Particles())
            particles_.push_back(
                {{p.position.x, p.position.y, p.position.z, p.size}, {p.color.r, p.color.g, p.color.b, p.color.a}});
    // Leaves before any GL call when no particle is alive.
    if (particles_.empty()) return;
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(Uniform(particleProgram_, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    // The view's rows are the camera's axes in the world.
    SetVec3(particleProgram_, "uCameraRight", {view(0, 0), view(0, 1), view(0, 2)});
    SetVec3(particleProgram_, "uCameraUp", {view(1, 0), view(1, 1), view(1, 2)});
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(Particle)), particles_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(particles_.size()));
    // The fan's four corners make two triangles, counted as the 6 indices they would take.
    Count(6, static_cast<GLsizei>(particles_.size()));
}

}  // namespace sb
