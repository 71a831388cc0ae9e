/*
 * Runs the first use of the DES and RSA code on its own queue and holds back callers' work until
 * that run ends. One stage, guarded by a mutex, goes from not begun to running to done. begin
 * claims the run, the queue's block prepares DES and then RSA, and a post to the main loop calls
 * finish, which releases what whenDone stored.
 */
#include "Common/Util/CipherWarmUp.h"

#include "Common/Util/CRSA.h"
#include "Common/Util/SecurityDES.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NoDestructor.h"
#include "platform/foundation/PendingWork.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"

#include <memory>
#include <mutex>
#include <vector>

namespace veltrox {

namespace {

enum class Stage { NotBegun, Running, Done };

struct State {
    std::mutex mutex;
    Stage stage = Stage::NotBegun;
    uint64_t generation = 0; // a reset starts a new one: an older run's end changes nothing
    std::vector<std::function<void()>> waiting;
};

State& state() {
    static platform::NoDestructor<State> shared; // the queue's block may end after main
    [[maybe_unused]] static const bool registered =
        platform::ProcessState::addResetForTesting(&CipherWarmUp::resetForTesting);
    return *shared;
}

// The end of a run, on the main thread: what waited runs in this one turn.
void finish(uint64_t generation) {
    std::vector<std::function<void()>> waiting;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // The stage alone cannot tell two runs apart. If run 0 is reset and begin starts run 1, a
        // late finish(0) finds Running but 0 != 1, and leaves run 1's waiting work in place.
        if (s.generation != generation || s.stage != Stage::Running) return;
        s.stage = Stage::Done;
        waiting = std::move(s.waiting);
        s.waiting.clear();
    }
    // Runs with the mutex released, because work that calls whenDone or isRunning locks it again
    // and would deadlock. The stage is already Done, so a nested whenDone runs its work at once.
    for (auto& work : waiting)
        work();
}

} // namespace

platform::DispatchQueue& CipherWarmUp::queue() {
    static platform::NoDestructor<platform::DispatchQueue> queue("CipherWarmUp");
    return *queue;
}

void CipherWarmUp::begin(std::string publicKeyText) {
    uint64_t generation = 0;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.stage != Stage::NotBegun) return;
        s.stage = Stage::Running;
        generation = s.generation;
    }
    // Taken before the block is queued, so there is no moment when the run is queued but not
    // counted as pending.
    auto pending = std::make_shared<platform::PendingWork::Token>(platform::PendingWork::begin());
    queue().async([key = std::move(publicKeyText), generation, pending] {
        SecurityDES::prepare();
        CRSA::prepare(key);
        platform::RunLoop::main().post([generation] { finish(generation); });
        *pending = {}; // after the post: nothing pending and nothing posted means it has ended
    });
}

bool CipherWarmUp::isRunning() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.stage == Stage::Running;
}

void CipherWarmUp::whenDone(std::function<void()> work) {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.stage == Stage::Running) {
            s.waiting.push_back(std::move(work));
            return;
        }
    }
    work();
}

void CipherWarmUp::resetForTesting() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.stage = Stage::NotBegun;
    ++s.generation;
    s.waiting.clear();
}

} // namespace veltrox
