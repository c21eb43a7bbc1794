#pragma once

#include "Platform/Json/Json.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNNetworking/NetworkingError.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryXdgHome.h"

#include <gtest/gtest.h>

// A client with the "TNAPICache" response cache in a cache folder of the test's own, on a
// scripted server.
class ServiceTest : public testing::Test {
protected:
    using Reply = TestSupport::ScriptedServer::Reply;

    TemporaryXdgHome cacheHome{"XDG_CACHE_HOME"};
    TestSupport::ScriptedServer server;
    TNNetworking::HTTPNetworking client{
        server.baseURL(), std::make_shared<TNNetworking::FileSystemAPICacheStorage>(QStringLiteral("TNAPICache")),
        TNNetworking::CacheTimeToLive::zero};

    // The only request the server received, its body parsed.
    TestSupport::ScriptedServer::ReceivedRequest onlyRequest() const {
        const auto received = server.requests();
        EXPECT_EQ(received.size(), 1u);
        return received.empty() ? TestSupport::ScriptedServer::ReceivedRequest{} : received.front();
    }
    static nlohmann::json bodyOf(const TestSupport::ScriptedServer::ReceivedRequest &request) {
        return nlohmann::json::parse(request.body);
    }

    // The category of the call's failure; a success fails the test.
    template <typename E>
    std::optional<TNNetworking::NetworkingError::Category> failureOf(E endpoint) {
        try {
            TestSupport::runToCompletion(client.perform(std::move(endpoint)));
        } catch (const TNNetworking::NetworkingError &error) {
            return error.category();
        }
        ADD_FAILURE() << "the call succeeded";
        return std::nullopt;
    }
};

// Checks the method, the path and exactly the product headers of a recorded request.
inline void expectProductRequest(const TestSupport::ScriptedServer::ReceivedRequest &request, const std::string &path,
                                 const std::string &platform = "desktop-active") {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, path);
    EXPECT_EQ(request.header("platform-type"), platform);
    EXPECT_EQ(request.header("tn-product"), "PARAPHRASER");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
}
