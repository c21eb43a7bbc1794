// The client-contents service's version document.
#include "Orthova_for_Desktop/Installation/DesktopEmergencyUpdate.h"
#include "Platform/Json/DecodingError.h"
#include "fuzz/FuzzSupport.h"

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    try {
        const DesktopEmergencyUpdate::SupportedMinimum minimum =
            DesktopEmergencyUpdate::decodeResponse(Fuzz::bytes(data, size));
        Fuzz::check(!minimum.description().isEmpty(), "a decoded document describes itself");
    } catch (const Platform::DecodingError &) {}
    return 0;
}
