// What the peer received: every API and file request with its answer, in the order answered, and the
// hits of each path of the plain servers. Thread-safe.
#pragma once

#include "peer/RecordedRequest.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace peer {

class Recorder {
public:
    void record(RecordedRequest request);
    void countHit(const std::string& path);
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& tid) const;
    int hits(const std::string& path) const;
    // Forgets the requests and the hits.
    void clear();

private:
    mutable std::mutex mutex;
    std::vector<RecordedRequest> records;
    std::map<std::string, int> pathHits;
};

} // namespace peer
