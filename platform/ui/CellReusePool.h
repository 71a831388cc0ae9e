// Cells by reuse identifier: factories registered per identifier (a "nib" is a factory) and the
// cells that scrolled out of view, waiting to be dequeued again. Dequeuing prefers a waiting cell
// (prepared for reuse), else makes a new one with the factory.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

template <typename Cell> class CellReusePool {
public:
    using Factory = std::function<std::shared_ptr<Cell>()>;

    void registerFactory(const std::string& identifier, Factory factory) {
        m_factories[identifier] = std::move(factory);
    }
    bool isRegistered(const std::string& identifier) const { return m_factories.count(identifier) != 0; }

    // A waiting cell, or a new one from the registered factory; nullptr when neither exists.
    std::shared_ptr<Cell> dequeue(const std::string& identifier) {
        auto& waiting = m_waiting[identifier];
        if (!waiting.empty()) {
            auto cell = waiting.back();
            waiting.pop_back();
            cell->prepareForReuse();
            return cell;
        }
        auto it = m_factories.find(identifier);
        if (it == m_factories.end() || !it->second) return nullptr;
        auto cell = it->second();
        if (cell) {
            cell->setReuseIdentifier(identifier);
            ++m_made;
        }
        return cell;
    }

    void enqueue(const std::shared_ptr<Cell>& cell) {
        if (cell && !cell->reuseIdentifier().empty()) m_waiting[cell->reuseIdentifier()].push_back(cell);
    }
    // Cells the factories have made so far.
    size_t madeCount() const { return m_made; }
    size_t waitingCount() const {
        size_t n = 0;
        for (auto& [_, cells] : m_waiting)
            n += cells.size();
        return n;
    }

private:
    std::map<std::string, Factory> m_factories;
    std::map<std::string, std::vector<std::shared_ptr<Cell>>> m_waiting;
    size_t m_made = 0;
};

} // namespace platform
