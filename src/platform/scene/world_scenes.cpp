/*
 * Loads and unloads are queued as requests and carried out one by one: at once between frames, or
 * at the end of the frame that asked. PerformLoad tears down what must go, BuildScene fills the
 * new scene and wakes its components, and the request's operation is finished last. CreateScene
 * skips the queue and builds straight away. While loading_ is above zero new requests only queue,
 * and while deferWake_ is, new components stay asleep until the outermost builder has returned.
 */
#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/startup_hook.h"
#include "platform/scene/world.h"

namespace sb {

void World::SetBuildList(std::vector<std::pair<std::string, SceneBuilder>> scenes) { buildList_ = std::move(scenes); }

namespace {
bool InBuildList(int index, int size) {
    if (index >= 0 && index < size) return true;
    Log("scene " + std::to_string(index) + " is not in the build list, which holds " + std::to_string(size) +
        " scene(s)");
    return false;
}
}  // namespace

void World::LoadScene(int buildIndex) {
    if (!InBuildList(buildIndex, BuildListSize())) return;
    Request(LoadRequest{LoadRequest::Kind::Single, buildIndex, std::make_shared<AsyncOperation>()});
}

// A refused index gives back an operation that is already finished, so a callback passed to OnDone
// runs at once instead of waiting for a load that never comes.
std::shared_ptr<AsyncOperation> World::LoadSceneAdditive(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!InBuildList(buildIndex, BuildListSize())) {
        operation->Finish();
        return operation;
    }
    Request(LoadRequest{LoadRequest::Kind::Additive, buildIndex, operation});
    return operation;
}

// The index is not checked here: PerformLoad logs one that is not loaded, and the operation
// finishes either way.
std::shared_ptr<AsyncOperation> World::UnloadScene(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    Request(LoadRequest{LoadRequest::Kind::Unload, buildIndex, operation});
    return operation;
}

void World::Request(LoadRequest request) {
    loadRequests_.push_back(std::move(request));
    // Between frames a load happens at once; during a frame, or inside another load, it waits.
    if (!inFrame_ && loading_ == 0) ProcessLoadRequests();
}

// Requests made while a batch runs land in the emptied queue and form the next round; what is left
// after the last round stays queued for a later call. Two single loads in one batch, of 1 and then
// 2, are both built in full, and 2 remains.
void World::ProcessLoadRequests() {
    for (int round = 0; round < kMaxLoadRounds && !loadRequests_.empty(); ++round) {
        std::vector<LoadRequest> requests;
        requests.swap(loadRequests_);
        for (const LoadRequest& request : requests) {
            // Held up through the operation's callback too, so a Destroy or a load asked for
            // inside PerformLoad waits until it has returned.
            ++loading_;
            PerformLoad(request);
            --loading_;
            FlushDestroys();  // duplicates that a loaded scene destroys at creation go now
        }
    }
}

void World::PerformLoad(const LoadRequest& request) {
    switch (request.kind) {
        case LoadRequest::Kind::Single: {
            // The old scenes go completely before anything of the new one is made.
            std::vector<Ref<SceneObject>> roots;
            for (auto& scene : scenes_) CollectRoots(*scene, roots);
            Teardown(roots);
            FlushDestroys();
            for (auto& scene : scenes_) TeardownScene(*scene);  // what their last steps made
            scenes_.clear();
            // BuildScene makes a new scene active only when none is, and the old pointer would
            // dangle.
            activeScene_ = nullptr;
            const auto& [name, builder] = buildList_[request.buildIndex];
            BuildScene(name, request.buildIndex, builder);
            break;
        }
        case LoadRequest::Kind::Additive: {
            const auto& [name, builder] = buildList_[request.buildIndex];
            BuildScene(name, request.buildIndex, builder);
            break;
        }
        case LoadRequest::Kind::Unload:
            if (Scene* scene = LoadedScene(request.buildIndex))
                UnloadNow(*scene);
            else
                Log("scene " + std::to_string(request.buildIndex) + " cannot be unloaded: it is not loaded");
            break;
    }
    if (request.operation) request.operation->Finish();
}

Scene& World::CreateScene(std::string name, const SceneBuilder& builder) {
    ++loading_;
    Scene& scene = BuildScene(std::move(name), -1, builder);
    --loading_;
    if (!inFrame_ && loading_ == 0) ProcessLoadRequests();  // loads its creation steps asked for
    return scene;
}

Scene& World::BuildScene(std::string name, int buildIndex, const SceneBuilder& builder) {
    if (!startedUp_) {
        startedUp_ = true;  // first, so that a hook that makes a scene does not run the hooks again
        StartupHook::RunAll(*this);
    }
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    Scene& scene = *scenes_.back();
    if (!activeScene_) activeScene_ = &scene;
    // Nothing of the scene wakes until the builder is done; then creation steps run in execution order.
    ++deferWake_;
    if (builder) builder(scene);
    --deferWake_;
    loadHappened_ = true;
    if (onSceneLoaded_) onSceneLoaded_(scene);
    if (deferWake_ == 0) {
        // Swapped out first, since a creation step may build another scene, which uses deferred_
        // again.
        std::vector<Component*> batch;
        batch.swap(deferred_);
        Wake(batch);
    }
    return scene;
}

Scene* World::LoadedScene(int buildIndex) const {
    for (const auto& scene : scenes_)
        if (scene->BuildIndex() == buildIndex) return scene.get();
    return nullptr;
}

void World::UnloadNow(Scene& scene) {
    TeardownScene(scene);
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }));
    // The scene is freed by now, so only its address is compared.
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void AsyncOperation::OnDone(std::function<void()> callback) {
    if (done_) {
        if (callback) callback();
    } else {
        onDone_ = std::move(callback);
    }
}

// done_ is set before the callback runs, so an OnDone made from inside it is answered at once.
void AsyncOperation::Finish() {
    if (done_) return;
    done_ = true;
    if (auto callback = std::move(onDone_)) callback();
}

}  // namespace sb
