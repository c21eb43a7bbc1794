#pragma once

#include "Platform/Alerts/AlertRunner.h"

#include <vector>

// Keeps the alerts it is asked to run and answers each with answer.
class RecordingAlertRunner final : public Platform::AlertRunner {
public:
    int runModal(const Platform::AlertRequest &request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<Platform::AlertRequest> requests;
    int answer = firstButtonAnswer;
};
