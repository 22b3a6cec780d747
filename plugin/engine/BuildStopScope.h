#pragma once

#include <atomic>
#include <stdexcept>

namespace fenvox::reverb::engine
{
/** Thrown by an engine's construction that was asked to give up. */
class BuildStopped final : public std::runtime_error
{
public:
    BuildStopped() : std::runtime_error ("engine build stopped") {}
};

/** While it exists, engines constructed on this thread give up (throw BuildStopped) between the
    steps of their construction once the flag reads false. An owner that is being destroyed can
    so end a build on its worker early instead of waiting for all of it; the flag is the owner's
    own "keep running" flag, and the factories between the two need not know of it. Scopes nest;
    the innermost one counts. */
class BuildStopScope
{
public:
    explicit BuildStopScope (const std::atomic<bool>& keepBuilding) noexcept;
    ~BuildStopScope();

    BuildStopScope (const BuildStopScope&) = delete;
    BuildStopScope& operator= (const BuildStopScope&) = delete;

    /** Throws BuildStopped when the innermost scope of this thread says stop; without a scope it
        does nothing. */
    static void throwIfStopped();

private:
    const std::atomic<bool>* previous;
};
} // namespace fenvox::reverb::engine
