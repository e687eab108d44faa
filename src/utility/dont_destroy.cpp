/*
 * Registers its object with the world at creation, to survive scene loads.
 */
#include "utility/dont_destroy.h"

#include "platform/scene/world.h"

void DontDestroy::OnCreate() { GetWorld().SurviveLoads(Owner()); }
