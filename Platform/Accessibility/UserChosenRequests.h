#pragma once

namespace Platform {

// While one lives, on the main thread, the requests made are part of a write the user chose (a
// fix, a paraphrase put in) or of a card the user asked for by its shortcut: they go to a program even while it is left
// alone for being slow, each with the normal time-out, and its slow answers do not stop them half-way. Hold one only
// over calls that do not wait: background reads between them stay refused. A program held for
// its clipboard question is still not asked.
class UserChosenRequests {
public:
    UserChosenRequests() { ++s_open; }
    ~UserChosenRequests() { --s_open; }
    UserChosenRequests(const UserChosenRequests &) = delete;
    UserChosenRequests &operator=(const UserChosenRequests &) = delete;

    static bool areOpen() { return s_open > 0; }

    // The calls, made as the user's; what they return.
    template <typename Calls>
    static auto run(Calls &&calls) {
        const UserChosenRequests open;
        return calls();
    }

private:
    static inline int s_open = 0;
};

}  // namespace Platform
