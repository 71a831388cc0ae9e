/*
 * Maps names to shared storyboards, and scene identifiers to factories that build controllers.
 * Instantiating a scene runs its factory, then marks the result and the controllers inside it with
 * this storyboard. Scenes and segues have to be registered before they are looked up; registering
 * an identifier again replaces the earlier entry.
 */
#include "platform/ui/Storyboard.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/ProcessState.h"
#include "platform/ui/ViewController.h"

#include <cstdio>

namespace platform {

namespace {
std::map<std::string, std::shared_ptr<Storyboard>>& registry() {
    static NoDestructor<std::map<std::string, std::shared_ptr<Storyboard>>> boards;
    [[maybe_unused]] static const bool registered =
        ProcessState::addResetForTesting(&Storyboard::resetForTesting);
    return *boards;
}
} // namespace

std::shared_ptr<Storyboard> Storyboard::named(const std::string& name) {
    // Indexing creates an empty slot for a new name, filled at once, so later calls with that name
    // share one object.
    auto& slot = registry()[name];
    if (!slot) slot = std::shared_ptr<Storyboard>(new Storyboard(name));
    return slot;
}

void Storyboard::resetForTesting() {
    // Drops only the registry's references: a storyboard held elsewhere lives on, but named() then
    // makes a fresh one.
    registry().clear();
}

void Storyboard::registerScene(const std::string& identifier, Factory factory) {
    m_scenes[identifier] = std::move(factory);
}

void Storyboard::registerSegue(const std::string& identifier, std::string destinationScene, SegueKind kind) {
    m_segues[identifier] = {std::move(destinationScene), kind};
}

std::optional<Storyboard::SegueDefinition> Storyboard::segue(const std::string& identifier) const {
    auto it = m_segues.find(identifier);
    if (it == m_segues.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<ViewController>
Storyboard::instantiateViewControllerWithIdentifier(const std::string& identifier) {
    auto it = m_scenes.find(identifier);
    // An empty factory counts as an unknown scene, since calling it would throw.
    if (it == m_scenes.end() || !it->second) {
        Log::warn("Storyboard \"" + m_name + "\": no scene \"" + identifier + "\"");
        return nullptr;
    }
    auto factory = it->second; // the factory may register further scenes
    auto controller = factory();
    if (!controller) return nullptr;
    controller->setStoryboard(weak_from_this(), identifier);
    if (m_hideBottomBar) controller->setHidesBottomBarWhenPushed(true);
    // The controllers a scene contains (a navigation stack's root, tabs) belong to it too.
    std::vector<std::shared_ptr<ViewController>> pending = controller->childViewControllers();
    while (!pending.empty()) {
        auto child = pending.back();
        pending.pop_back();
        // A child that already has a storyboard keeps it, yet its own children are still visited.
        // Contained controllers get an empty identifier, as only the outer one was asked for by
        // name.
        if (!child->storyboard()) child->setStoryboard(weak_from_this(), {});
        for (auto& grandchild : child->childViewControllers())
            pending.push_back(grandchild);
    }
    return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
    // Without an initial scene the result is null, with no warning logged.
    if (m_initial.empty()) return nullptr;
    return instantiateViewControllerWithIdentifier(m_initial);
}

} // namespace platform
