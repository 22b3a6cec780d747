/*
 * Compares two lists of component descriptions for tests, member by member and in order, so the
 * same components in another order count as different.
 */
#pragma once

#include "ui/ComponentInfo.h"
#include "ui/ParameterSetCodec.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace nello::test
{
/** Components compare by their members, the parameter sets by type and by their layout texts. */
inline void expectSameComponents (const std::vector<fenvox::fenUI::ComponentInfo>& actual,
                                  const std::vector<fenvox::fenUI::ComponentInfo>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE ("component " + std::to_string (i) + " " + expected[i].name);
        EXPECT_EQ (actual[i].uuid, expected[i].uuid);
        EXPECT_EQ (actual[i].name, expected[i].name);
        EXPECT_EQ (actual[i].bounds, expected[i].bounds);
        EXPECT_EQ (actual[i].typeName, expected[i].typeName);
        EXPECT_EQ (actual[i].isVisible, expected[i].isVisible);
        // Ends the comparison here if the types differ, since the encoded texts are worth
        // comparing just for sets of one type. Encoding avoids the need for an equality operator
        // on each parameter set.
        ASSERT_EQ (actual[i].parameterSet.type(), expected[i].parameterSet.type());
        EXPECT_EQ (fenvox::fenUI::encodeParameterSet (actual[i].parameterSet),
                   fenvox::fenUI::encodeParameterSet (expected[i].parameterSet));
    }
}
} // namespace nello::test
