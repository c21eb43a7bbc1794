#pragma once

namespace ExpandablePanel {

// The side towards which a panel grows.
enum class ExpandTowards {
    leading,
    trailing
};

}  // namespace ExpandablePanel
