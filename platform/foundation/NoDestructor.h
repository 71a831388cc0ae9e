// A process-lifetime object whose destructor never runs (after Chromium's base::NoDestructor).
// Singletons that threads, late callbacks or other singletons may still reach while the process
// exits are kept in one, so that exit never races their destruction:
//
//     RunLoop& RunLoop::main() {
//         static NoDestructor<RunLoop> loop;
//         return *loop;
//     }
//
// Its construction is thread-safe as any function-local static's is.
#pragma once

#include <new>
#include <utility>

namespace platform {

template <typename T> class NoDestructor {
public:
    template <typename... Args> explicit NoDestructor(Args&&... args) {
        new (m_storage) T(std::forward<Args>(args)...);
    }
    // Deliberately leaves the object alive.
    ~NoDestructor() = default;
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& operator*() { return *get(); }
    T* operator->() { return get(); }
    T* get() { return std::launder(reinterpret_cast<T*>(m_storage)); }
    const T& operator*() const { return *get(); }
    const T* operator->() const { return get(); }
    const T* get() const { return std::launder(reinterpret_cast<const T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

} // namespace platform
