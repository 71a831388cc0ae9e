// Stands in for a screen that has not been built yet: a titled page that says so. It lets the
// scenes that open it be exercised end to end; each real screen replaces its registration.
#pragma once

#include "platform/ui/ViewController.h"

namespace veltrox {

class PlaceholderViewController : public platform::ViewController {
public:
    static std::shared_ptr<PlaceholderViewController> create(std::string sceneId);
    const std::string& sceneId() const { return m_sceneId; }

    // Properties openers set before a push (url, pId, newsId, ...), kept for inspection.
    void setProperty(const std::string& key, std::string value);
    std::string property(const std::string& key) const;
    // Hands an opened scene a property: a placeholder keeps it for inspection; a built screen is
    // given its properties by its opener directly, so this does nothing to it.
    static void handOver(const std::shared_ptr<platform::ViewController>& scene, const std::string& key,
                         const std::string& value);

protected:
    explicit PlaceholderViewController(std::string sceneId) : m_sceneId(std::move(sceneId)) {}
    void viewDidLoad() override;

private:
    std::string m_sceneId;
    std::vector<std::pair<std::string, std::string>> m_properties;
};

} // namespace veltrox
