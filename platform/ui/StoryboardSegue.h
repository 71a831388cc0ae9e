// One performance of a storyboard segue: its identifier, the controller it starts from and the
// new destination controller (prepareForSegue sets the destination's fields).
#pragma once

#include <memory>
#include <string>

namespace platform {

class ViewController;

class StoryboardSegue {
public:
    StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                    std::shared_ptr<ViewController> destination)
        : m_identifier(std::move(identifier)), m_source(std::move(source)),
          m_destination(std::move(destination)) {}

    const std::string& identifier() const { return m_identifier; }
    std::shared_ptr<ViewController> sourceViewController() const { return m_source; }
    std::shared_ptr<ViewController> destinationViewController() const { return m_destination; }

private:
    std::string m_identifier;
    std::shared_ptr<ViewController> m_source;
    std::shared_ptr<ViewController> m_destination;
};

} // namespace platform
