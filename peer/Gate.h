// What a test puts between a request and its answer: the scripts of an interface code or a plain
// server's path (one-shot scripts first, each once, then the sticky one) and the holds that keep
// answers back until released, all of them or one at a time. Thread-safe: every server thread asks
// it, and a test changes it meanwhile.
//
//     gate.hold("IF00171005");
//     gate.waitWhileHeld("IF00171005"); // on a server thread: returns once released or closed
//     gate.releaseOne("IF00171005", Gate::Pick::Newest);
#pragma once

#include "peer/Script.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace peer {

class Gate {
public:
    enum class Pick { Oldest, Newest };

    void script(const std::string& key, Script script);
    void clearScripts(const std::string& key);
    void clearScripts();
    // The script of the request now: the next one-shot script, else the sticky one.
    std::optional<Script> takeScript(const std::string& key);

    void hold(const std::string& key);
    void release(const std::string& key);
    // Lets one waiting answer of `key` go; false when none waits.
    bool releaseOne(const std::string& key, Pick pick);
    size_t waiting() const;
    // Blocks while answers of `key` are held, until released or the gate closes.
    void waitWhileHeld(const std::string& key);
    // Opens the gate as the peer starts; closing it lets every held answer go and holds nothing more.
    void open();
    void close();

private:
    mutable std::mutex mutex;
    std::condition_variable released;
    bool closed = false;
    std::set<std::string> held; // interface codes and paths whose answers wait for release()
    size_t waitingNow = 0;
    // The held requests of each key, oldest first, by ticket; and those releaseOne() let go.
    std::map<std::string, std::deque<uint64_t>> queued;
    std::set<uint64_t> letGo;
    uint64_t nextTicket = 0;
    std::map<std::string, std::deque<Script>> oneShot;
    std::map<std::string, Script> sticky;
};

} // namespace peer
