#pragma once

#include <atomic>
#include <cassert>

namespace fenvox::reverb::engine
{
/** Debug builds stop where two threads are inside the same audio-thread entry point at once:
    an engine, its handler and the engine manager are processed by one audio thread at a time, and
    nothing there guards against a second. Release builds keep nothing and check nothing. */
class SingleCallerCheck
{
public:
#ifdef NDEBUG
    struct Scope
    {
        explicit Scope (SingleCallerCheck&) noexcept {}
    };
#else
    class Scope
    {
    public:
        explicit Scope (SingleCallerCheck& check_) noexcept : check (check_)
        {
            [[maybe_unused]] const bool wasInside = check.inside.exchange (true, std::memory_order_acquire);
            assert (! wasInside && "entered from two threads at once");
        }
        ~Scope() { check.inside.store (false, std::memory_order_release); }
        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        SingleCallerCheck& check;
    };

private:
    std::atomic<bool> inside { false };
#endif
};
} // namespace fenvox::reverb::engine
