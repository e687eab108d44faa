#pragma once

// The renderer's GLSL, one set for OpenGL ES 3.0 and WebGL2 (#version 300 es). Attribute
// locations are fixed here so that every vertex array agrees with them.

namespace sb::shaders {

// Per vertex of a shape mesh.
constexpr int kPosition = 0;
constexpr int kNormal = 1;
constexpr int kUv = 2;
// Per instance: the model matrix's four columns, then the colour.
constexpr int kModel = 3;
constexpr int kColor = 7;
// Per particle: its centre and size, and its colour; per corner of the billboard.
constexpr int kParticleCentre = 0;
constexpr int kParticleColor = 1;
constexpr int kCorner = 2;

constexpr int kMaxPointLights = 4;

/// Shapes with a sun, an ambient and fill term, point lights and distance fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// The sky: a gradient from the horizon up, drawn behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Particles: round, soft-edged billboards facing the camera.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace sb::shaders
