#pragma once

#include "Platform/Workspace/Workspace.h"

#include <vector>

// A workspace on which no application runs, that keeps the addresses it is asked to open and
// answers whether it opened them as told.
class RecordingWorkspace final : public Platform::Workspace {
public:
    std::optional<Platform::RunningApplication> frontmostApplication() const override { return std::nullopt; }
    void activate(const Platform::RunningApplication &) override {}
    std::vector<Platform::RunningApplication> runningApplications() override { return {}; }
    void terminate(const Platform::RunningApplication &) override {}
    bool openUrl(const QUrl &url) override {
        opened.push_back(url);
        return opens;
    }

    std::vector<QUrl> opened;
    bool opens = true;
};
