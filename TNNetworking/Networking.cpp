#include "TNNetworking/Networking.h"

using namespace Platform;

namespace TNNetworking {

NetworkingError Networking::encodingFailure(std::exception_ptr error) {
    return NetworkingError(NetworkingError::Category::encodingFailed, std::move(error), std::nullopt,
                           QStringLiteral("Encoding request parameters failed"));
}

}  // namespace TNNetworking
