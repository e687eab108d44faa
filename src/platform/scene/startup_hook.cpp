#include "platform/scene/startup_hook.h"

#include <algorithm>
#include <vector>

namespace sb {

namespace {
// Made on first use, so that hooks made as static objects in any file find it already there.
std::vector<StartupHook*>& Hooks() {
    static std::vector<StartupHook*> hooks;
    return hooks;
}
}  // namespace

StartupHook::StartupHook(std::function<void(World&)> run) : run_(std::move(run)) { Hooks().push_back(this); }

StartupHook::~StartupHook() {
    auto& hooks = Hooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

void StartupHook::RunAll(World& world) {
    // By index: a hook may make another, which runs too.
    auto& hooks = Hooks();
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i]->run_) hooks[i]->run_(world);
}

}  // namespace sb
