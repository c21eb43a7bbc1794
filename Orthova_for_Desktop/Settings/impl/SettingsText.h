#pragma once

#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"

namespace Orthova {

// A plain-text label of the settings pages in a font and an asset colour.
class SettingsText : public AssetColorLabel {
public:
    using AssetColorLabel::AssetColorLabel;
};

}  // namespace Orthova
