/*
 * Converts between pad coordinates and parameter percentages in both directions. A pad move picks
 * the coordinate on the primary's axis and sets the primary from it. A change of the primary
 * outside a gesture goes back through place, together with the other parameter, because the pad
 * takes both coordinates at once. The base constructor only places the cursor; listening starts
 * and ends in the final classes.
 */
#include "editor/presenters/TrianglePadPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
TrianglePadPresenter::TrianglePadPresenter (std::unique_ptr<ITrianglePad> pad_,
                                            std::unique_ptr<IFloatParameter> primary_,
                                            std::unique_ptr<IFloatParameter> other_,
                                            Axis axis)
    : pad (std::move (pad_)), primary (std::move (primary_)), other (std::move (other_)), primaryAxis (axis)
{
    place (primary->get(), other->get());
}

TrianglePadPresenter::~TrianglePadPresenter()
{
    // Runs after a final class has already detached, so both removeListener calls must accept a
    // listener that is no longer registered.
    detach();
}

void TrianglePadPresenter::attach()
{
    pad->addListener (this);
    primary->addListener (this);
}

void TrianglePadPresenter::detach()
{
    primary->removeListener (this);
    pad->removeListener (this);
}

float TrianglePadPresenter::toPadCoordinate (float percent)
{
    // 0 gives -1, 50 gives 0 and 75 gives 0.5; toPercent is the exact inverse, so 0.5 gives (0.5 +
    // 1) * 50 = 75.
    return percent / 50.0f - 1.0f;
}

float TrianglePadPresenter::toPercent (float padCoordinate)
{
    return (padCoordinate + 1.0f) * 50.0f;
}

void TrianglePadPresenter::onPositionChanged (float x, float y)
{
    primary->set (toPercent (primaryAxis == Axis::x ? x : y));
}

void TrianglePadPresenter::onDragStarted()
{
    primary->beginGesture();
}

void TrianglePadPresenter::onDragEnded()
{
    // An end of drag without an open gesture is ignored, which keeps beginGesture and endGesture
    // paired.
    if (primary->isInGesture())
        primary->endGesture();
}

void TrianglePadPresenter::onValueChanged (float newValue)
{
    // During a drag the pad itself is the source of the change.
    if (primary->isInGesture())
        return;
    // The other parameter is read at this moment, so the cursor keeps its place on that axis.
    place (newValue, other->get());
}

void TrianglePadPresenter::place (float primaryPercent, float otherPercent)
{
    const auto primaryCoordinate = toPadCoordinate (primaryPercent);
    const auto otherCoordinate = toPadCoordinate (otherPercent);
    if (primaryAxis == Axis::x)
        pad->setPosition (primaryCoordinate, otherCoordinate);
    else
        pad->setPosition (otherCoordinate, primaryCoordinate);
}

TrianglePadDryWetPresenter::TrianglePadDryWetPresenter (std::unique_ptr<ITrianglePad> padView,
                                                        std::unique_ptr<IFloatParameter> dryWet,
                                                        std::unique_ptr<IFloatParameter> earlyLate)
    : TrianglePadPresenter (std::move (padView), std::move (dryWet), std::move (earlyLate), Axis::y)
{
    attach();
}

TrianglePadDryWetPresenter::~TrianglePadDryWetPresenter()
{
    detach();
}

TrianglePadEarlyLatePresenter::TrianglePadEarlyLatePresenter (std::unique_ptr<ITrianglePad> padView,
                                                              std::unique_ptr<IFloatParameter> earlyLate,
                                                              std::unique_ptr<IFloatParameter> dryWet)
    : TrianglePadPresenter (std::move (padView), std::move (earlyLate), std::move (dryWet), Axis::x)
{
    attach();
}

TrianglePadEarlyLatePresenter::~TrianglePadEarlyLatePresenter()
{
    detach();
}
} // namespace fenvox::reverb::core
