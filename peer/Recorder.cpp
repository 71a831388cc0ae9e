/*
 * Guards the request list and the hit counts with one mutex, which each method holds for its whole
 * body. Readers get copies, so a caller can walk a result while other threads go on recording.
 */
#include "peer/Recorder.h"

namespace peer {

void Recorder::record(RecordedRequest r) {
    std::lock_guard lock(mutex);
    records.push_back(std::move(r));
}

void Recorder::countHit(const std::string& path) {
    std::lock_guard lock(mutex);
    ++pathHits[path];
}

std::vector<RecordedRequest> Recorder::requests() const {
    std::lock_guard lock(mutex);
    return records;
}

std::vector<RecordedRequest> Recorder::requests(const std::string& tid) const {
    std::lock_guard lock(mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : records)
        if (r.tid == tid) out.push_back(r);
    return out;
}

int Recorder::hits(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = pathHits.find(path);
    // A path never counted reads as 0 and is not added to the map.
    return it == pathHits.end() ? 0 : it->second;
}

void Recorder::clear() {
    std::lock_guard lock(mutex);
    records.clear();
    pathHits.clear();
}

} // namespace peer
