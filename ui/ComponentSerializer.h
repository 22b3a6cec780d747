#pragma once

#include "ui/ComponentTypeHandler.h"
#include "ui/IComponentManager.h"
#include "ui/IComponentSerializer.h"

#include <cstddef>

namespace fenvox::fenUI
{
/** The layout document format (UTF-8 XML):

        projectData
          meta (optional, ignored; never written)
          canvas
            size width= height=
            color color=
          components (z-order, back to front; any element name per component)
            component
              general uuid= name= typeName= isVisible=("1"/"0")
              bounds x= y= width= height=
              parameterSet
                parameter key="value text"   (one attribute each; one element per key)

    load clears the manager, then sets the canvas and appends the components one by one, each
    followed by setComponentVisible(uuid, isVisible). Integers read as the leading decimal integer
    (0 when there is none; wrapping like the framework's, never overflowing); isVisible is true for
    a non-zero leading integer or "true"/"yes" in any case. Within a parameterSet the first value
    of a key wins. Text that is not well-formed XML loads as an empty page (0 x 0, empty colour
    text, no components). So does text that the reader refuses before the framework's parser sees
    it: larger than maximumDocumentSize, not strict UTF-8 (or holding a zero byte), nested deeper
    than maximumNesting, declaring a document type, holding a processing instruction inside an
    element, or otherwise not plainly well-formed (a mismatched end tag, an attribute without
    quotes, text before the root). An unknown type throws std::runtime_error "no such type", a
    missing key or bad value throws the codec's exception; the manager then keeps what was read
    before the failing component.

    save writes the framework's default XML text: the declaration, an empty line, two-blank
    indentation, attribute lists wrapped after 60 columns, CR LF line ends, and numeric character
    references for line breaks and everything outside printable ASCII. It passes on the codec's
    failures ("unknown type", "Unknown font"). */
class ComponentSerializer final : public core::IComponentSerializer
{
public:
    /** Documents larger than this are not layouts (the editor's are some tens of kilobytes). */
    static constexpr std::size_t maximumDocumentSize = 1024 * 1024;
    /** A layout nests five levels deep; the framework's parser recurses once per level. */
    static constexpr int maximumNesting = 32;

    /** Uses the manager, which must outlive the serializer. */
    explicit ComponentSerializer (core::IComponentManager& manager);

    void load (const std::string& text) override;
    std::string save() override;

private:
    core::IComponentManager& manager;
    ComponentTypeHandler typeHandler;
};
} // namespace fenvox::fenUI
