/*
 * Pans a direction by multiplying it with the inverse matrix of each loudspeaker pair or triplet
 * and keeping the gains of the best one. The constructor fixes the count n from the first matrix;
 * calculateGains sizes its result by it and skips matrices that do not match.
 */
#include "dsp/vbap/Algorithm.h"

#include <algorithm>
#include <stdexcept>

namespace fenvox::kdsp::vbap
{
namespace
{
    std::uint64_t checkedLoudspeakerCount (const LoudspeakerSetup& setup)
    {
        if (setup.empty())
            throw std::runtime_error ("loudspeaker matrices are empty");
        const std::uint64_t count = setup.front().indices.size();
        if (count != 2 && count != 3)
            throw std::out_of_range ("the number of loudspeakers in one LoudspeakerMatrix should be 2 or 3");
        return count;
    }
} // namespace

Algorithm::Algorithm (const LoudspeakerSetup& s) : setup (s), loudspeakerCount (checkedLoudspeakerCount (s)) {}

std::vector<VbapGain> Algorithm::calculateGains (const Direction& direction) const
{
    const std::uint64_t n = loudspeakerCount;
    const float vector[3] = { direction.getX(), direction.getY(), n == 2 ? 0.0f : direction.getZ() };

    std::vector<VbapGain> result (n);
    float bestMinimum = -100000.0f;
    int bestNegatives = 3;
    float gains[3] = {};

    for (const LoudspeakerMatrix& matrix : setup)
    {
        if (matrix.indices.size() != n || matrix.inverseMatrix.size() < n * n)
            continue;

        int nonNegative = 0;
        for (std::uint64_t i = 0; i < n; ++i)
        {
            const float* row = matrix.inverseMatrix.data() + i * n;
            float g = 0.0f;
            for (std::uint64_t j = 0; j < n; ++j)
                g += row[j] * vector[j];
            gains[i] = g;
            if (g >= -0.01f)
                ++nonNegative;
        }
        // The third slot is unused for pairs, so it stays out of the minimum.
        const float minimum = *std::min_element (gains, gains + n);
        // Pairs are counted from 3 as well, so a pair without negative gains scores 1; the offset
        // is the same for all pairs and does not affect the comparison.
        const int negatives = 3 - nonNegative;

        // The strict comparison keeps the earlier matrix on a tie: after gains 0.2 and 0.7, a pair
        // whose minimum is also 0.2 changes nothing.
        if (minimum > bestMinimum && negatives <= bestNegatives)
        {
            for (std::uint64_t i = 0; i < n; ++i)
                result[i] = { matrix.indices[i], gains[i] };
            bestMinimum = minimum;
            bestNegatives = negatives;
        }
    }
    return result;
}
} // namespace fenvox::kdsp::vbap
