#pragma once

#include "ContentParser/AXContentParser.h"
#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/Services/CheckingPauseState.h"
#include "Platform/Published/Published.h"
#include "Platform/Services/ServiceSlot.h"

#include <memory>

namespace Orthova {

// The checking controller's state as its neighbours read it. Main actor.
class Checker : public Platform::SharedService<Checker> {
public:
    // Where checking stands; the checking controller adds its cases' payloads.
    struct Status {
        enum class Case {
            proposals,
            error,
            checking,
            sentenceSplittingDone,
            blocked,
            appDisabled,
            done,
        };
        Case value = Case::done;

        bool operator==(const Status &) const = default;
    };

    virtual ~Checker() = default;

    static std::shared_ptr<Checker> makeStandIn();

    Platform::Published<Status> status;
    Platform::Published<CheckingPauseState> checkingPauseState;
    // The last parse of the focused element.
    ContentParser::ParsedTree parsedTree;

    // Whether checking may run now: not paused, the application enabled and not excluded, and
    // a supported focus.
    virtual bool isCheckingEnabled() = 0;
    // The Slack-family parser, made on first use and kept; null while that parser is not built.
    virtual ContentParser::AXContentParser *slackParser() = 0;
};

}  // namespace Orthova
