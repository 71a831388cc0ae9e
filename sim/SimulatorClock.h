// The simulator's clock: the clock the process had when the simulator booted (the wall clock, or a
// test's), less the stretches the simulator held it still. While held, now() stands where it was
// and only the simulator's own jumps (`wait`, `skip`, RunLoop::advance) move it; after resume() it
// runs on from there, so time never goes back.
//
// The simulator holds it over a push command: the in-app banner rests for a few seconds of the
// app's time, and on a loaded machine settling and printing the screen took longer than that, so
// a road's next `tap` on the banner found it gone. It also holds it while it looks at the screen
// (printing it with its marks, an `expect`, a `shot`): those renderings take real time that is no
// time of the app's.
//
// standStill() holds it for good from a given date (the simulator's --still-clock): hold() and
// resume() do nothing from then on, and only the simulator's jumps move it, so a run does not
// depend on how fast the machine is.
#pragma once

#include "platform/foundation/Clock.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace veltrox::sim {

class SimulatorClock final : public platform::Clock {
public:
    explicit SimulatorClock(std::shared_ptr<platform::Clock> base);

    platform::TimeInterval now() const override;
    void advanceTo(platform::TimeInterval time) override;
    void sleepFor(platform::TimeInterval seconds) override;
    bool isManual() const override { return m_base->isManual(); }

    // Stops the clock where it is (does nothing while held).
    void hold();
    // Lets it run on from where it stands (does nothing unless held).
    void resume();
    bool isHeld() const;
    // Sets the clock to `time` and holds it there for good: only advanceTo moves it from now on.
    void standStill(platform::TimeInterval time);

    const std::shared_ptr<platform::Clock>& base() const { return m_base; }

private:
    std::shared_ptr<platform::Clock> m_base;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    platform::TimeInterval m_shift = 0; // added to the base's time while running
    platform::TimeInterval m_heldAt = 0;
    bool m_held = false;
    bool m_still = false; // held for good (standStill)
};

} // namespace veltrox::sim
