#include "Platform/X11/impl/VirtualKeyCodes.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
constexpr uint16_t noKey = 0xFFFF;

// Named keys, then letters and digits by their place on an ANSI keyboard.
constexpr std::array<std::pair<xkb_keysym_t, uint16_t>, 49> table{{
    {XKB_KEY_Escape, 53}, {XKB_KEY_Return, 36}, {XKB_KEY_KP_Enter, 36}, {XKB_KEY_BackSpace, 51}, {XKB_KEY_Left, 123},
    {XKB_KEY_Right, 124}, {XKB_KEY_Down, 125},  {XKB_KEY_Up, 126},      {XKB_KEY_Tab, 48},       {XKB_KEY_space, 49},
    {XKB_KEY_Prior, 116}, {XKB_KEY_Next, 121},  {XKB_KEY_Delete, 117},  {XKB_KEY_a, 0},          {XKB_KEY_s, 1},
    {XKB_KEY_d, 2},       {XKB_KEY_f, 3},       {XKB_KEY_h, 4},         {XKB_KEY_g, 5},          {XKB_KEY_z, 6},
    {XKB_KEY_x, 7},       {XKB_KEY_c, 8},       {XKB_KEY_v, 9},         {XKB_KEY_b, 11},         {XKB_KEY_q, 12},
    {XKB_KEY_w, 13},      {XKB_KEY_e, 14},      {XKB_KEY_r, 15},        {XKB_KEY_y, 16},         {XKB_KEY_t, 17},
    {XKB_KEY_1, 18},      {XKB_KEY_2, 19},      {XKB_KEY_3, 20},        {XKB_KEY_4, 21},         {XKB_KEY_6, 22},
    {XKB_KEY_5, 23},      {XKB_KEY_9, 25},      {XKB_KEY_7, 26},        {XKB_KEY_8, 28},         {XKB_KEY_0, 29},
    {XKB_KEY_o, 31},      {XKB_KEY_u, 32},      {XKB_KEY_i, 34},        {XKB_KEY_p, 35},         {XKB_KEY_l, 37},
    {XKB_KEY_j, 38},      {XKB_KEY_k, 40},      {XKB_KEY_n, 45},        {XKB_KEY_m, 46},
}};
}  // namespace

uint16_t virtualKeyCode(xkb_keysym_t keysym) {
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z)
        keysym += XKB_KEY_a - XKB_KEY_A;
    for (const auto &[symbol, code] : table)
        if (symbol == keysym)
            return code;
    return noKey;
}

xkb_keysym_t keysymOfVirtualKey(uint16_t keyCode) {
    for (const auto &[symbol, code] : table)
        if (code == keyCode)
            return symbol;
    return XKB_KEY_NoSymbol;
}

}  // namespace Platform
