// The platform/ service calls, answered by the current engine.
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/SettingsStore.h"
#include "platform/AddressOpener.h"
#include "platform/Log.h"
#include "platform/SceneFlow.h"
#include "platform/Services.h" // the opener is one of them
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace ly {

namespace {
// The calls below need a current engine, since this does not test for one; only Log::line makes
// its own check.
Engine& E() { return *Engine::current(); }
std::string str(std::string_view s) { return std::string(s); }
} // namespace

// Stores what Scene::resumeSequences reads later: the frame number prevents a second run in the
// same frame, and resumeAt is compared with the engine's time, not its unscaled time. A wait of
// 0.5 begun at 10.0 ends in the first pass at 10.5 or later.
void detail::markWait(Sequence::promise_type& p, Sequence::WaitKind kind, float seconds) {
    p.waitKind = kind;
    p.suspendedFrame = E().time().frameCount;
    p.resumeAt = E().time().time + seconds;
}

// --- Time ------------------------------------------------------------------------------------
float Time::deltaTime() { return E().time().deltaTime; }
float Time::unscaledDeltaTime() { return E().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return E().time().fixedDeltaTime; }
double Time::time() { return E().time().time; }
double Time::unscaledTime() { return E().time().unscaledTime; }
float Time::timeScale() { return E().time().timeScale; }
// A negative scale becomes 0: time can be stopped but not reversed.
void Time::setTimeScale(float s) { E().time().timeScale = s < 0 ? 0 : s; }
long Time::frameCount() { return E().time().frameCount; }
bool Time::inPhysicsStep() { return E().time().inPhysicsStep; }

// --- Log -------------------------------------------------------------------------------------
void Log::line(std::string_view text) {
    // Without an engine the line is dropped, so this may be called before one exists or after it
    // is gone.
    if (Engine* e = Engine::current()) e->log(text);
}

// --- Input -----------------------------------------------------------------------------------
bool Input::held(Key k) { return E().input().held(k); }
bool Input::pressed(Key k) { return E().input().pressed(k); }
bool Input::released(Key k) { return E().input().released(k); }
float Input::axis(std::string_view name) { return E().input().axis(name); }
void Input::setVirtualAxis(std::string_view name, float v) { E().input().setVirtualAxis(str(name), v); }
float Input::virtualAxis(std::string_view name) { return E().input().virtualAxis(str(name)); }
Vec2 Input::pointerPosition() { return E().input().pointerPosition(); }
bool Input::pointerLocked() { return E().input().pointerLocked; }
void Input::setPointerLocked(bool l) { E().input().pointerLocked = l; }
bool Input::pointerVisible() { return E().input().pointerVisible; }
void Input::setPointerVisible(bool v) { E().input().pointerVisible = v; }

// --- Stored settings -------------------------------------------------------------------------
std::string Settings::getString(std::string_view k, std::string_view fb) {
    return E().settings().getString(str(k), str(fb));
}
int32_t Settings::getInt(std::string_view k, int32_t fb) { return E().settings().getInt(str(k), fb); }
void Settings::setString(std::string_view k, std::string_view v) { E().settings().setString(str(k), str(v)); }
void Settings::setInt(std::string_view k, int32_t v) { E().settings().setInt(str(k), v); }
bool Settings::hasKey(std::string_view k) { return E().settings().has(str(k)); }
void Settings::deleteKey(std::string_view k) { E().settings().remove(str(k)); }
void Settings::deleteAll() { E().settings().clear(); }
void Settings::flush() { E().settings().flush(); }

// --- Scene flow ------------------------------------------------------------------------------
void SceneFlow::load(int index) {
    auto& list = E().buildList();
    // The sign is tested first, because a negative index cast to size_t would turn into a huge
    // number. A bad index is logged and the current scene stays.
    if (index < 0 || size_t(index) >= list.size()) {
        E().log("Scene " + std::to_string(index) + " is not in the build list");
        return;
    }
    E().requestLoad(list[index]);
}
// The name goes on as it is; only the index form above checks against the build list.
void SceneFlow::load(std::string_view name) { E().requestLoad(str(name)); }
void SceneFlow::reloadActive() {
    // Asks for the current scene again by name; without a scene nothing happens.
    if (E().scene()) E().requestLoad(E().scene()->name());
}
std::string SceneFlow::activeName() { return E().scene() ? E().scene()->name() : ""; }
// -1 stands for no scene, an index that load(int) refuses and nameAt answers with an empty string.
int SceneFlow::activeIndex() { return E().scene() ? E().scene()->buildIndex() : -1; }
int SceneFlow::sceneCount() { return int(E().buildList().size()); }
std::string SceneFlow::nameAt(int i) {
    auto& l = E().buildList();
    return i >= 0 && size_t(i) < l.size() ? l[i] : "";
}
void SceneFlow::quit() { E().requestQuit(); }
bool SceneFlow::quitRequested() { return E().quitRequested(); }

void SceneFlow::openURL(std::string_view url) {
    // The opener is an optional service; without one the request ends in the log.
    if (auto* opener = Services::get<AddressOpener>()) opener->open(url);
    else E().log("No address opener: \"" + str(url) + "\" stays closed");
}

const std::vector<std::string>& Quality::names() { return E().qualityNames(); }
int Quality::level() { return E().qualityLevel(); }
void Quality::setLevel(int i) { E().setQualityLevel(i); }

// --- World -----------------------------------------------------------------------------------
Node* World::instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Node* parent) {
    Scene* scene = E().scene();
    // Having no scene and having an empty prefab both give nullptr without a log line.
    if (!scene || !prefab) return nullptr;
    SceneLoader loader;
    // The loader gathers its errors in a list, which is checked after building and again after
    // resolving.
    std::unique_ptr<Node> tree = loader.buildPrefab(prefab.path);
    Node* root = nullptr;
    if (loader.errors.empty()) {
        // Adopting sets scene and active flags without calling hooks. The tree is thus part of the
        // scene while its references are resolved, yet no component has run.
        root = scene->adopt(std::move(tree), parent);
        // Placed before awaken, so that creation hooks already see the final pose. The values are
        // world values, even under a parent.
        root->setPositionAndRotation(position, rotation);
        loader.resolve(*scene);
    }
    if (!loader.errors.empty()) {
        for (auto& e : loader.errors) E().log(e);
        // After a failed resolve the scene already owns the tree, so it has to be removed from
        // there. If building failed, root is still null and the local pointer frees whatever was
        // built.
        if (root) scene->destroyImmediately(root); // nothing in it came alive yet
        return nullptr;
    }
    // Comes last: onCreate and onEnable run on a tree that is complete, placed and resolved.
    scene->awaken(root);
    return root;
}

Node* World::createNode(std::string name, Node* parent) {
    Scene* scene = E().scene();
    if (!scene) return nullptr;
    // A child takes its scene and active state from the parent; without a parent the node becomes
    // a root of the current scene.
    if (parent) return parent->addChild(std::move(name));
    return scene->adopt(std::make_unique<Node>(std::move(name)));
}

void World::destroy(Object* target, float delay) {
    // Only places an order. The object stays until Scene::flushDestroyed finds it due, so callers
    // may go on using it for the rest of their hook.
    if (E().scene()) E().scene()->orderDestroy(target, delay);
}

Node* World::findWithTag(std::string_view tag) {
    // Gives nullptr both without a scene and when no active node has the tag.
    return E().scene() ? E().scene()->findWithTag(tag) : nullptr;
}

void World::sendMessage(Node& node, std::string_view method, const MethodArg& arg) {
    // Each component that has the method gets the call, not just the first; |= does not stop early
    // as || would. The count is read again on each pass, so a component added by one of the calls
    // is asked as well. Having no receiver is logged but is no error for the caller.
    bool received = false;
    for (size_t i = 0; i < node.componentCount(); ++i)
        received |= invokeMethod(node.component(i), method, arg);
    if (!received)
        E().log("SendMessage " + str(method) + " has no receiver on " + node.path());
}

} // namespace ly
