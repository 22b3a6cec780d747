#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

/** Deliberately broken copies of written data files, for tests and fuzz seeds. Every function
    takes a well-formed file and returns the damaged copy. */
namespace fenvox::datwriter
{
/** Bytes 4-7 replaced by the first four characters of identifier (padded with NULs). */
std::vector<std::uint8_t> withIdentifier (std::vector<std::uint8_t> file, const std::string& identifier);

/** The first size bytes of the file (all of it when it is shorter). */
std::vector<std::uint8_t> truncated (std::vector<std::uint8_t> file, std::size_t size);

/** The root-table offset at byte 0 replaced. */
std::vector<std::uint8_t> withRootOffset (std::vector<std::uint8_t> file, std::uint32_t offset);

/** One step from a table to one of its fields. A step with an element enters element `element`
    of a vector of tables; one without enters the sub-table itself. */
struct FieldStep
{
    static constexpr std::uint32_t noElement = std::numeric_limits<std::uint32_t>::max();
    std::uint16_t field = 0;
    std::uint32_t element = noElement;
};

/** The length word of a vector or string replaced. path leads from the root table: every step but
    the last enters a sub-table (or an element of a vector of tables); the last names the field
    holding the vector. Throws std::out_of_range when the path does not exist in the file.
    Example, an NLIR file's first sample vector: {{1}, {1, 0}, {1, 0}, {0}}. */
std::vector<std::uint8_t>
withVectorLength (std::vector<std::uint8_t> file, const std::vector<FieldStep>& path, std::uint32_t length);

/** A well-formed NLIR file whose first response at sampleRate has `references` channels that all
    point at one shared channel of the given samples: small on disk, huge once unpacked. */
std::vector<std::uint8_t>
writeNlirWithSharedChannel (std::int32_t sampleRate, const std::vector<float>& samples, std::uint32_t references);
} // namespace fenvox::datwriter
