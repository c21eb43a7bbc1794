#include "Platform/Accessibility/AtSpi/AtSpiTextRuns.h"

namespace Platform {

namespace {
constexpr char16_t embeddedObject = u'\uFFFC';
}

std::vector<TextRange> textRuns(const QString &text) {
    std::vector<TextRange> runs;
    int64_t start = 0;
    for (int64_t index = 0; index <= text.size(); ++index) {
        if (index < text.size() && text.at(index) != embeddedObject)
            continue;
        if (index > start)
            runs.push_back({start, index - start});
        start = index + 1;
    }
    return runs;
}

std::vector<AtSpiChildSlot> childSlots(const QString &text, int childCount) {
    std::vector<AtSpiChildSlot> slots;
    int child = 0;
    int run = 0;
    int64_t start = 0;
    for (int64_t index = 0; index <= text.size(); ++index) {
        const bool end = index == text.size();
        if (!end && text.at(index) != embeddedObject)
            continue;
        if (index > start)
            slots.push_back({-1, run++, TextRange{start, index - start}});
        if (!end && child < childCount)
            slots.push_back({child++, -1, {}});
        start = index + 1;
    }
    for (; child < childCount; ++child)
        slots.push_back({child, -1, {}});
    return slots;
}

}  // namespace Platform
