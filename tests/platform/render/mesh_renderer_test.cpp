/*
 * The tests build small scenes and check the draw list that CollectVisibleRenderers makes from
 * them, rather than any drawn picture. Each check goes through Drawn, which collects the list
 * again and looks up one renderer, so a change to a material, an override or an active flag shows
 * at the next call. One test covers how colour and texture are chosen, the other which renderers
 * are listed and with which matrix.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/math_expect.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/visible_renderers.h"
#include "platform/scene/world.h"

using namespace sb;

namespace {

// The world is declared before the scene because members are initialised in order and the scene is
// made from it.
struct MeshRendererTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("renderers");
    std::vector<VisibleRenderer> visible;

    MeshRenderer& MakeRenderer(const char* name, std::shared_ptr<Material> material, Transform* parent = nullptr) {
        MeshRenderer& renderer = scene.CreateObject(name, parent).AddComponent<MeshRenderer>();
        renderer.sharedMaterial = std::move(material);
        return renderer;
    }
    // What the renderer would draw for `renderer` now, or null when it would not draw it.
    const VisibleRenderer* Drawn(const MeshRenderer& renderer) {
        // Collecting replaces the contents of `visible`, so a pointer returned by an earlier call
        // must not be used after the next one.
        CollectVisibleRenderers(world, visible);
        for (const VisibleRenderer& v : visible)
            if (v.renderer == &renderer) return &v;
        return nullptr;
    }
};

}  // namespace

TEST_F(MeshRendererTest, SharedMaterialShowsOnEveryRendererAndAnOverrideOnOne) {
    auto enemyMat = std::make_shared<Material>(Material{"enemy", Color::Red(), nullptr});
    MeshRenderer& first = MakeRenderer("enemy 1", enemyMat);
    MeshRenderer& second = MakeRenderer("enemy 2", enemyMat);

    // The material changes after both renderers were given it, so a colour or texture copied at
    // assignment would fail below.
    enemyMat->color = Color::Blue();
    enemyMat->mainTexture = std::make_shared<Texture>(Texture{"skin", 1, 1, {255, 0, 0, 255}});
    for (const MeshRenderer* r : {&first, &second}) {
        const VisibleRenderer* drawn = Drawn(*r);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->color, Color::Blue());
        EXPECT_EQ(drawn->texture, enemyMat->mainTexture.get());
        EXPECT_EQ(drawn->material, enemyMat.get());
    }

    first.SetColorOverride(Color{0, 1, 0, 0.5f});
    enemyMat->color = Color::Yellow();
    EXPECT_EQ(Drawn(first)->color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(Drawn(first)->texture, enemyMat->mainTexture.get()) << "the override changes the colour only";
    EXPECT_EQ(Drawn(second)->color, Color::Yellow());
    EXPECT_EQ(enemyMat->color, Color::Yellow()) << "the shared material is untouched";

    first.ClearColorOverride();
    EXPECT_EQ(Drawn(first)->color, Color::Yellow());
}

TEST_F(MeshRendererTest, CollectsEnabledRenderersOnActiveObjectsWithWorldMatrices) {
    auto groundMat = std::make_shared<Material>(Material{"ground", Color::Gray(), nullptr});
    SceneObject& level = scene.CreateObject("level");
    level.GetTransform().SetPosition({1, 2, 3});
    level.GetTransform().SetEulerAngles({0, 90, 0});
    level.GetTransform().SetLocalScale({2, 2, 2});
    // The ground gets a scale of its own under a moved, turned and scaled parent, so a matrix
    // built from the local transform alone gives wrong points.
    MeshRenderer& ground = MakeRenderer("ground", groundMat, &level.GetTransform());
    ground.shape = PrimitiveShape::Quad;
    ground.GetTransform().SetLocalPosition({1, 0, 0});
    ground.GetTransform().SetLocalScale({1, 3, 1});
    MeshRenderer& plain = MakeRenderer("no material", nullptr);
    MeshRenderer& disabled = MakeRenderer("disabled", groundMat);
    disabled.SetEnabled(false);
    MeshRenderer& hidden = MakeRenderer("hidden", groundMat);
    hidden.Owner().SetActive(false);
    MeshRenderer& doomed = MakeRenderer("doomed", groundMat);
    // The object is destroyed but no tick has run yet; it must be left out of the list already.
    world.Destroy(doomed.Owner());
    scene.CreateTemplate("blade").AddComponent<MeshRenderer>().sharedMaterial = groundMat;

    CollectVisibleRenderers(world, visible);
    // Only the ground and the renderer without a material remain. The disabled, hidden and doomed
    // ones are left out, and so is the one on a template.
    EXPECT_EQ(visible.size(), 2u);
    const VisibleRenderer* drawn = Drawn(ground);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->shape, PrimitiveShape::Quad);
    const Transform& t = ground.GetTransform();
    EXPECT_TRUE(VecNear(drawn->localToWorld.MultiplyPoint3x4({0, 0, 0}), t.Position(), 1e-5f));
    EXPECT_TRUE(
        VecNear(drawn->localToWorld.MultiplyPoint3x4({0.5f, 0.5f, 0}), t.TransformPoint({0.5f, 0.5f, 0}), 1e-5f));
    // The ground's own y scale of 3 times the parent's 2 makes a unit vector 6 long; rotation does
    // not change the length.
    EXPECT_NEAR(Length(drawn->localToWorld.MultiplyVector({0, 1, 0})), 6, 1e-5f) << "parent and own scale";
    ASSERT_NE(Drawn(plain), nullptr);
    // A renderer without a material is still drawn, in white and with no texture.
    EXPECT_EQ(Drawn(plain)->color, Color::White());
    EXPECT_EQ(Drawn(plain)->texture, nullptr);

    world.Tick(1.0f / 60);
    disabled.SetEnabled(true);
    hidden.Owner().SetActive(true);
    CollectVisibleRenderers(world, visible);
    // Ground, the one without a material, and the two switched back on make four. The template's
    // renderer still does not count.
    EXPECT_EQ(visible.size(), 4u) << "the destroyed one is gone, the others are back";

    // A spawned copy shares the material and keeps its override.
    ground.SetColorOverride(Color::Cyan());
    MeshRenderer& copy = world.Spawn(ground, {0, 0, 9}, Quat::Identity());
    EXPECT_EQ(copy.sharedMaterial, groundMat);
    EXPECT_EQ(Drawn(copy)->color, Color::Cyan());
}
