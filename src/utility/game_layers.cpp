#include "utility/game_layers.h"

#include "platform/physics/layers.h"

void UseGameLayers() {
    using namespace GameLayers;
    sb::Layers::SetName(kHead, "Head");
    sb::Layers::SetName(kGround, "Ground");
    sb::Layers::SetName(kObject, "Object");
    sb::Layers::SetName(kEnemy, "Enemy");

    sb::Layers::ResetTouches();
    // A head volume sits inside its own enemy's body and may lie on the ground or in a crate: only
    // blades (on the default layer) matter to it, so it makes no pairs with anything else.
    for (int other : {kHead, kGround, kObject, kEnemy}) sb::Layers::SetTouch(kHead, other, false);
    // The ground is still: two pieces of it never meet anything worth a notice.
    sb::Layers::SetTouch(kGround, kGround, false);
}
