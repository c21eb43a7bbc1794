#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/Configuration/Configuration.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;

// The checking back end's root follows LocalBackend's address unless set itself.
TEST(ApiBaseURLServiceAddress, DerivesFromTheLocalBackendKey) {
    EXPECT_EQ(
        AppGroupDefaults::apiBaseURL(Configuration::fromSources({{"local_backend_url", "http://127.0.0.1:9123"}}, {})),
        QUrl(QStringLiteral("http://127.0.0.1:9123/v2/")));
    EXPECT_EQ(AppGroupDefaults::apiBaseURL(Configuration::fromSources(
                  {{"local_backend_url", "http://127.0.0.1:9123"}, {"api_base_url", "https://api.example/v2/"}}, {})),
              QUrl(QStringLiteral("https://api.example/v2/")));
}
