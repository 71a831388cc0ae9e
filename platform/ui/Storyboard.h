// A storyboard: a named registry of scenes (scene identifier -> factory), an initial scene and
// segues (identifier -> destination scene and kind). Controllers build their own views in code;
// the registry only decides which controller class a scene identifier makes.
//
//     auto main = Storyboard::named("Main");
//     main->registerScene("logon", [] { return NavigationController::create(LoginController::create()); });
//     main->setInitialScene("launch");
//     main->registerSegue("province", "selectArea", SegueKind::Push);
//     auto logon = main->instantiateViewControllerWithIdentifier("logon");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class ViewController;

enum class SegueKind { Push, Modal };

class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    using Factory = std::function<std::shared_ptr<ViewController>()>;
    struct SegueDefinition {
        std::string destination;
        SegueKind kind = SegueKind::Push;
    };

    // The storyboard of that name, created empty on first use.
    static std::shared_ptr<Storyboard> named(const std::string& name);
    // Forgets every storyboard (tests).
    static void resetForTesting();

    const std::string& name() const { return m_name; }
    void registerScene(const std::string& identifier, Factory factory);
    bool hasScene(const std::string& identifier) const { return m_scenes.count(identifier) != 0; }
    void setInitialScene(const std::string& identifier) { m_initial = identifier; }
    const std::string& initialScene() const { return m_initial; }
    void registerSegue(const std::string& identifier, std::string destinationScene,
                       SegueKind kind = SegueKind::Push);
    std::optional<SegueDefinition> segue(const std::string& identifier) const;
    // When set, every controller this storyboard makes hides a tab bar once it is pushed on a
    // tab's navigation stack (a tab's own root keeps the bar).
    void setScenesHideBottomBarWhenPushed(bool hide) { m_hideBottomBar = hide; }

    // A new controller of the scene, marked with this storyboard and the identifier (the
    // controllers it contains get the storyboard too); nullptr (with a message on stderr) for an
    // unknown identifier.
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(const std::string& identifier);
    std::shared_ptr<ViewController> instantiateInitialViewController();
    template <typename T> std::shared_ptr<T> instantiate(const std::string& identifier) {
        return std::dynamic_pointer_cast<T>(instantiateViewControllerWithIdentifier(identifier));
    }

private:
    explicit Storyboard(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    std::map<std::string, Factory> m_scenes;
    std::map<std::string, SegueDefinition> m_segues;
    std::string m_initial;
    bool m_hideBottomBar = false;
};

} // namespace platform
