/*
 * Hands a completion to its destination; only the network kind runs the block before dispatch()
 * returns, on whatever thread called it.
 */
#include "platform/net/CompletionQueue.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

void CompletionQueue::dispatch(std::function<void()> block) const {
    switch (m_kind) {
    case Kind::Main:
        RunLoop::main().post(std::move(block));
        break;
    case Kind::Dispatch:
        m_queue->async(std::move(block));
        break;
    case Kind::Network:
        block();
        break;
    }
}

} // namespace platform
