#include "dsp/RealDft.h"

#include "dsp/AlignedMemory.h"

#include <fftw3.h>

#include <climits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace fenvox::kdsp
{
struct RealDft
{
    fftwf_plan forward = nullptr;
    fftwf_plan backward = nullptr;
};

namespace
{
    // FFTW's planner (plan creation and destruction) is not thread-safe; its execute functions are.
    std::mutex& plannerMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    struct AlignedDeleter
    {
        void operator() (void* memory) const noexcept { freeAligned (memory); }
    };

    // FFTW's heuristic plan, never a timed one: measuring picks among algorithms by how fast they ran
    // at that moment, so two processes could pick different ones and render results that differ in
    // their last bits. With the estimate the same input gives the same bytes in every run.
    constexpr unsigned int planFlags = FFTW_ESTIMATE;
} // namespace

RealDftHandle makeRealDft (std::uint64_t length)
{
    if (length == 0 || length > static_cast<std::uint64_t> (INT_MAX))
        throw std::invalid_argument ("makeRealDft: length must be between 1 and 2147483647");

    const int n = static_cast<int> (length);
    const std::uint64_t bins = length / 2 + 1;
    // Planning on 64-byte aligned scratch arrays lets the plans run on any other 64-byte aligned
    // arrays.
    std::unique_ptr<void, AlignedDeleter> time (allocateAlignedZeroed (length * sizeof (float)));
    std::unique_ptr<void, AlignedDeleter> spectrum (allocateAlignedZeroed (bins * sizeof (Complex)));
    auto* timeData = static_cast<float*> (time.get());
    auto* spectrumData = static_cast<fftwf_complex*> (spectrum.get());

    auto handle = std::make_unique<RealDft>();
    std::lock_guard<std::mutex> lock (plannerMutex());
    // The backward transform may destroy its input (FFTW's default for complex-to-real), which
    // allows its faster algorithms; callers pass a scratch spectrum.
    handle->forward = fftwf_plan_dft_r2c_1d (n, timeData, spectrumData, planFlags | FFTW_PRESERVE_INPUT);
    handle->backward = fftwf_plan_dft_c2r_1d (n, spectrumData, timeData, planFlags | FFTW_DESTROY_INPUT);
    if (handle->forward == nullptr || handle->backward == nullptr)
    {
        if (handle->forward != nullptr)
            fftwf_destroy_plan (handle->forward);
        if (handle->backward != nullptr)
            fftwf_destroy_plan (handle->backward);
        throw std::runtime_error ("makeRealDft: FFTW could not plan the transform");
    }
    return handle.release();
}

void runForwardDft (RealDftHandle handle, const float* time, Complex* spectrum) noexcept
{
    // The forward plan preserves its input, so dropping const is safe.
    fftwf_execute_dft_r2c (handle->forward, const_cast<float*> (time), reinterpret_cast<fftwf_complex*> (spectrum));
}

void runBackwardDft (RealDftHandle handle, Complex* spectrum, float* time) noexcept
{
    fftwf_execute_dft_c2r (handle->backward, reinterpret_cast<fftwf_complex*> (spectrum), time);
}

void freeRealDft (RealDftHandle handle) noexcept
{
    if (handle == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock (plannerMutex());
        fftwf_destroy_plan (handle->forward);
        fftwf_destroy_plan (handle->backward);
    }
    delete handle;
}
} // namespace fenvox::kdsp
