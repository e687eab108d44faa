#pragma once

#include <functional>

namespace sb {

class World;

/// Code that runs once in each world, before the first scene it builds (loaded from the build list
/// or made in place): settings and services that every scene's creation steps expect. Hooks run in
/// the order they were made; a hook made after a world's first scene waits for the next world.
/// Made as a static object it lasts for the process; one made in a test lasts for its scope.
class StartupHook {
public:
    explicit StartupHook(std::function<void(World&)> run);
    ~StartupHook();
    StartupHook(const StartupHook&) = delete;
    StartupHook& operator=(const StartupHook&) = delete;

    /// Runs every hook for `world`; the world calls it before building its first scene.
    static void RunAll(World& world);

private:
    std::function<void(World&)> run_;
};

}  // namespace sb
