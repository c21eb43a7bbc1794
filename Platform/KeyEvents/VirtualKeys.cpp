#include "Platform/KeyEvents/VirtualKeys.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
constexpr std::array<std::pair<uint16_t, Qt::Key>, 48> keys{{
    {53, Qt::Key_Escape},    {36, Qt::Key_Return},  {51, Qt::Key_Backspace}, {123, Qt::Key_Left}, {124, Qt::Key_Right},
    {125, Qt::Key_Down},     {126, Qt::Key_Up},     {48, Qt::Key_Tab},       {49, Qt::Key_Space}, {116, Qt::Key_PageUp},
    {121, Qt::Key_PageDown}, {117, Qt::Key_Delete}, {0, Qt::Key_A},          {1, Qt::Key_S},      {2, Qt::Key_D},
    {3, Qt::Key_F},          {4, Qt::Key_H},        {5, Qt::Key_G},          {6, Qt::Key_Z},      {7, Qt::Key_X},
    {8, Qt::Key_C},          {9, Qt::Key_V},        {11, Qt::Key_B},         {12, Qt::Key_Q},     {13, Qt::Key_W},
    {14, Qt::Key_E},         {15, Qt::Key_R},       {16, Qt::Key_Y},         {17, Qt::Key_T},     {18, Qt::Key_1},
    {19, Qt::Key_2},         {20, Qt::Key_3},       {21, Qt::Key_4},         {22, Qt::Key_6},     {23, Qt::Key_5},
    {25, Qt::Key_9},         {26, Qt::Key_7},       {28, Qt::Key_8},         {29, Qt::Key_0},     {31, Qt::Key_O},
    {32, Qt::Key_U},         {34, Qt::Key_I},       {35, Qt::Key_P},         {37, Qt::Key_L},     {38, Qt::Key_J},
    {40, Qt::Key_K},         {45, Qt::Key_N},       {46, Qt::Key_M},
}};
}  // namespace

std::optional<Qt::Key> keyOfVirtualCode(uint16_t code) {
    for (const auto &[each, key] : keys)
        if (each == code)
            return key;
    return std::nullopt;
}

std::optional<uint16_t> virtualCodeOfKey(Qt::Key key) {
    for (const auto &[code, each] : keys)
        if (each == key)
            return code;
    return std::nullopt;
}

}  // namespace Platform
