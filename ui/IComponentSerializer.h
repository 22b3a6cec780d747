#pragma once

#include <string>

namespace fenvox::fenUI::core
{
/** Reads a layout document into a component manager and writes one back. */
class IComponentSerializer
{
public:
    virtual ~IComponentSerializer() = default;

    /** Replaces the manager's content with the document in text. */
    virtual void load (const std::string& text) = 0;
    /** The manager's content as a document. */
    virtual std::string save() = 0;
};
} // namespace fenvox::fenUI::core
