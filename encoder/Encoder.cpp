// The encoder as a whole: its start state and the order of the stages.
#include "encoder/Encoder.h"
#include "encoder/simd/Kernels.h"

TQREncoder::TQREncoder() : CodePage(TCodePage::System())
{
    // DataBuffer keeps four zero bytes past Len, so an encoder with no data starts with just
    // those.
    DataBuffer.assign(4, 0);
}

TQREncoder::~TQREncoder() = default;

bool TQREncoder::EncodeMatrix()
{
    const std::int32_t result = EncodeWithLogo();
    // -1 means the data does not fit, and no later stage runs.
    if (result == -1) return false;
    EncodeCodewords();
    LayOut();
    // Runs after WriteModules, so it clears the finished ModuleMatrix.
    if (LogoPercent > 0) ClearLogoArea();
    return true;
}

void TQREncoder::LayOut()
{
    PlaceFunctionPatterns();
    PlaceCodewords();
    ChooseMask();
    ApplyMask();
    PlaceFormatInfo();
    WriteModules();
}

const TEncoderKernels& TQREncoder::ActiveKernels() const
{
    // A test's table wins over UseCpuExtensions.
    if (KernelOverride) return *KernelOverride;
    return UseCpuExtensions ? Kernels() : PortableKernels();
}
