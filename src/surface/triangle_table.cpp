// The triangle table as data. Each row is commented with its case index and
// the corners above zero in that case. Rows 128..255 repeat rows 127..0:
// a case and its complement emit the same triangles in the same order, so
// the orientation of a triangle says nothing about the side of the surface.
#include "surface/triangle_table.h"

namespace isoshade {

const std::array<TriangleTableRow, 256> kTriangleTable = {{
    /*   0: none */ {0, {}},
    /*   1: C0 */ {1, {{kE0, kE3, kE8}}},
    /*   2: C1 */ {1, {{kE0, kE9, kE1}}},
    /*   3: C0, C1 */ {2, {{kE8, kE9, kE3}, {kE1, kE9, kE3}}},
    /*   4: C2 */ {1, {{kE1, kE2, kE10}}},
    /*   5: C0, C2 */ {2, {{kE0, kE3, kE8}, {kE1, kE2, kE10}}},
    /*   6: C1, C2 */ {2, {{kE9, kE0, kE10}, {kE2r, kE0, kE10}}},
    /*   7: C0, C1, C2 */ {3, {{kE9, kE10, kE8}, {kE3, kE10, kE8}, {kE3, kE10, kE2}}},
    /*   8: C3 */ {1, {{kE2, kE11, kE3}}},
    /*   9: C0, C3 */ {2, {{kE0, kE8, kE2r}, {kE11, kE8, kE2r}}},
    /*  10: C1, C3 */ {2, {{kE9, kE1, kE0}, {kE2, kE11, kE3}}},
    /*  11: C0, C1, C3 */ {3, {{kE9, kE8, kE11}, {kE9, kE1, kE11}, {kE2, kE1, kE11}}},
    /*  12: C2, C3 */ {2, {{kE1, kE10, kE3}, {kE11, kE10, kE3}}},
    /*  13: C0, C2, C3 */ {3, {{kE8, kE11, kE10}, {kE8, kE0, kE10}, {kE1, kE0, kE10}}},
    /*  14: C1, C2, C3 */ {3, {{kE11, kE9, kE10}, {kE11, kE9, kE0}, {kE11, kE3, kE0}}},
    /*  15: C0, C1, C2, C3 */ {2, {{kE8, kE9, kE10}, {kE8, kE11, kE10}}},
    /*  16: C4 */ {1, {{kE4, kE8, kE7}}},
    /*  17: C0, C4 */ {2, {{kE0, kE4, kE3}, {kE7, kE4, kE3}}},
    /*  18: C1, C4 */ {2, {{kE9, kE1, kE0}, {kE4, kE8, kE7}}},
    /*  19: C0, C1, C4 */ {3, {{kE3, kE1, kE7}, {kE4, kE1, kE7}, {kE4, kE1, kE9}}},
    /*  20: C2, C4 */ {2, {{kE8, kE4, kE7}, {kE1, kE2, kE10}}},
    /*  21: C0, C2, C4 */ {3, {{kE0, kE3, kE4}, {kE7, kE3, kE4}, {kE10, kE1, kE2}}},
    /*  22: C1, C2, C4 */ {3, {{kE9, kE10, kE0}, {kE2, kE10, kE0}, {kE4, kE8, kE7}}},
    /*  23: C0, C1, C2, C4 */
    {4, {{kE4, kE9, kE10}, {kE4, kE7, kE10}, {kE3, kE7, kE10}, {kE3, kE2, kE10}}},
    /*  24: C3, C4 */ {2, {{kE3, kE2, kE11}, {kE4, kE8, kE7}}},
    /*  25: C0, C3, C4 */ {3, {{kE0, kE4, kE2}, {kE7, kE4, kE2}, {kE7, kE11, kE2}}},
    /*  26: C1, C3, C4 */ {3, {{kE0, kE1, kE9}, {kE8, kE4, kE7}, {kE3, kE11, kE2}}},
    /*  27: C0, C1, C3, C4 */
    {4, {{kE9, kE4, kE7}, {kE9, kE1, kE7}, {kE2, kE1, kE7}, {kE2, kE11, kE7}}},
    /*  28: C2, C3, C4 */ {3, {{kE3, kE10, kE1}, {kE3, kE10, kE11}, {kE8, kE4, kE7}}},
    /*  29: C0, C2, C3, C4 */
    {4, {{kE0, kE1, kE10}, {kE0, kE4, kE10}, {kE7, kE4, kE10}, {kE7, kE11, kE10}}},
    /*  30: C1, C2, C3, C4 */
    {4, {{kE0, kE9, kE3}, {kE11, kE9, kE3}, {kE11, kE9, kE10}, {kE8, kE4, kE7}}},
    /*  31: C0, C1, C2, C3, C4 */ {3, {{kE11, kE9, kE10}, {kE11, kE9, kE4}, {kE11, kE7, kE4}}},
    /*  32: C5 */ {1, {{kE4, kE9, kE5}}},
    /*  33: C0, C5 */ {2, {{kE9, kE4, kE5}, {kE8, kE0, kE3}}},
    /*  34: C1, C5 */ {2, {{kE4, kE0, kE5}, {kE1, kE0, kE5}}},
    /*  35: C0, C1, C5 */ {3, {{kE8, kE3, kE5}, {kE8, kE4, kE5}, {kE1, kE3, kE5}}},
    /*  36: C2, C5 */ {2, {{kE9, kE4, kE5}, {kE1, kE2, kE10}}},
    /*  37: C0, C2, C5 */ {3, {{kE0, kE3, kE8}, {kE9, kE5, kE4}, {kE1, kE10, kE2}}},
    /*  38: C1, C2, C5 */ {3, {{kE0, kE2, kE4}, {kE5, kE2, kE4}, {kE5, kE2, kE10}}},
    /*  39: C0, C1, C2, C5 */
    {4, {{kE8, kE4, kE5}, {kE8, kE10, kE5}, {kE8, kE10, kE3}, {kE2, kE10, kE3}}},
    /*  40: C3, C5 */ {2, {{kE9, kE4, kE5}, {kE3, kE11, kE2}}},
    /*  41: C0, C3, C5 */ {3, {{kE0, kE2, kE11}, {kE0, kE8, kE11}, {kE9, kE5, kE4}}},
    /*  42: C1, C3, C5 */ {3, {{kE0, kE1, kE5}, {kE0, kE4, kE5}, {kE3, kE11, kE2}}},
    /*  43: C0, C1, C3, C5 */
    {4, {{kE5, kE1, kE2}, {kE5, kE4, kE2}, {kE11, kE4, kE2}, {kE11, kE4, kE8}}},
    /*  44: C2, C3, C5 */ {3, {{kE3, kE10, kE1}, {kE3, kE10, kE11}, {kE4, kE9, kE5}}},
    /*  45: C0, C2, C3, C5 */
    {4, {{kE0, kE1, kE10}, {kE0, kE8, kE10}, {kE11, kE8, kE10}, {kE4, kE9, kE5}}},
    /*  46: C1, C2, C3, C5 */
    {4, {{kE0, kE4, kE5}, {kE0, kE10, kE5}, {kE0, kE10, kE3}, {kE11, kE10, kE3}}},
    /*  47: C0, C1, C2, C3, C5 */ {3, {{kE8, kE11, kE10}, {kE8, kE5, kE10}, {kE8, kE5, kE4}}},
    /*  48: C4, C5 */ {2, {{kE9, kE8, kE5}, {kE7, kE8, kE5}}},
    /*  49: C0, C4, C5 */ {3, {{kE7, kE5, kE3}, {kE0, kE5, kE3}, {kE0, kE5, kE9}}},
    /*  50: C1, C4, C5 */ {3, {{kE8, kE0, kE1}, {kE8, kE7, kE1}, {kE5, kE7, kE1}}},
    /*  51: C0, C1, C4, C5 */ {2, {{kE3, kE1, kE5}, {kE3, kE7, kE5}}},
    /*  52: C2, C4, C5 */ {3, {{kE8, kE9, kE5}, {kE8, kE7, kE5}, {kE2, kE1, kE10}}},
    /*  53: C0, C2, C4, C5 */
    {4, {{kE0, kE3, kE7}, {kE0, kE5, kE7}, {kE0, kE5, kE9}, {kE1, kE2, kE10}}},
    /*  54: C1, C2, C4, C5 */
    {4, {{kE0, kE2, kE8}, {kE7, kE2, kE8}, {kE7, kE2, kE5}, {kE10, kE2, kE5}}},
    /*  55: C0, C1, C2, C4, C5 */ {3, {{kE3, kE7, kE5}, {kE3, kE10, kE5}, {kE3, kE10, kE2}}},
    /*  56: C3, C4, C5 */ {3, {{kE8, kE9, kE5}, {kE8, kE7, kE5}, {kE3, kE11, kE2}}},
    /*  57: C0, C3, C4, C5 */
    {4, {{kE0, kE9, kE5}, {kE0, kE7, kE5}, {kE0, kE7, kE2}, {kE11, kE7, kE2}}},
    /*  58: C1, C3, C4, C5 */
    {4, {{kE0, kE1, kE5}, {kE0, kE8, kE5}, {kE7, kE8, kE5}, {kE3, kE11, kE2}}},
    /*  59: C0, C1, C3, C4, C5 */ {3, {{kE7, kE1, kE5}, {kE7, kE1, kE11}, {kE2, kE1, kE11}}},
    /*  60: C2, C3, C4, C5 */
    {4, {{kE3, kE1, kE9}, {kE3, kE8, kE9}, {kE11, kE10, kE5}, {kE11, kE7, kE5}}},
    /*  61: C0, C2, C3, C4, C5 */ {3, {{kE5, kE10, kE11}, {kE5, kE7, kE11}, {kE0, kE1, kE9}}},
    /*  62: C1, C2, C3, C4, C5 */ {3, {{kE5, kE10, kE11}, {kE5, kE7, kE11}, {kE0, kE3, kE8}}},
    /*  63: C0, C1, C2, C3, C4, C5 */ {2, {{kE10, kE5, kE11}, {kE7, kE5, kE11}}},
    /*  64: C6 */ {1, {{kE5, kE10, kE6}}},
    /*  65: C0, C6 */ {2, {{kE0, kE8, kE3}, {kE5, kE6, kE10}}},
    /*  66: C1, C6 */ {2, {{kE9, kE1, kE0}, {kE5, kE10, kE6}}},
    /*  67: C0, C1, C6 */ {3, {{kE8, kE9, kE3}, {kE1, kE9, kE3}, {kE5, kE10, kE6}}},
    /*  68: C2, C6 */ {2, {{kE1, kE5, kE2}, {kE6, kE5, kE2}}},
    /*  69: C0, C2, C6 */ {3, {{kE5, kE1, kE2}, {kE5, kE6, kE2}, {kE0, kE8, kE3}}},
    /*  70: C1, C2, C6 */ {3, {{kE0, kE6, kE2}, {kE0, kE6, kE5}, {kE0, kE9, kE5}}},
    /*  71: C0, C1, C2, C6 */
    {4, {{kE8, kE9, kE5}, {kE8, kE6, kE5}, {kE8, kE6, kE3}, {kE2, kE6, kE3}}},
    /*  72: C3, C6 */ {2, {{kE2, kE11, kE3}, {kE5, kE10, kE6}}},
    /*  73: C0, C3, C6 */ {3, {{kE8, kE0, kE2}, {kE8, kE11, kE2}, {kE6, kE5, kE10}}},
    /*  74: C1, C3, C6 */ {3, {{kE0, kE1, kE9}, {kE3, kE11, kE2}, {kE5, kE6, kE10}}},
    /*  75: C0, C1, C3, C6 */
    {4, {{kE8, kE9, kE1}, {kE8, kE2, kE1}, {kE8, kE2, kE11}, {kE6, kE5, kE10}}},
    /*  76: C2, C3, C6 */ {3, {{kE5, kE1, kE3}, {kE5, kE11, kE3}, {kE5, kE11, kE6}}},
    /*  77: C0, C2, C3, C6 */
    {4, {{kE0, kE1, kE8}, {kE5, kE1, kE8}, {kE5, kE6, kE8}, {kE11, kE6, kE8}}},
    /*  78: C1, C2, C3, C6 */
    {4, {{kE0, kE9, kE5}, {kE0, kE3, kE5}, {kE6, kE3, kE5}, {kE6, kE3, kE11}}},
    /*  79: C0, C1, C2, C3, C6 */ {3, {{kE8, kE9, kE11}, {kE5, kE9, kE11}, {kE5, kE6, kE11}}},
    /*  80: C4, C6 */ {2, {{kE8, kE4, kE7}, {kE5, kE6, kE10}}},
    /*  81: C0, C4, C6 */ {3, {{kE0, kE3, kE4}, {kE7, kE3, kE4}, {kE6, kE5, kE10}}},
    /*  82: C1, C4, C6 */ {3, {{kE0, kE1, kE9}, {kE8, kE4, kE7}, {kE5, kE6, kE10}}},
    /*  83: C0, C1, C4, C6 */
    {4, {{kE9, kE1, kE4}, {kE3, kE1, kE4}, {kE3, kE7, kE4}, {kE5, kE10, kE6}}},
    /*  84: C2, C4, C6 */ {3, {{kE6, kE1, kE2}, {kE6, kE1, kE5}, {kE8, kE4, kE7}}},
    /*  85: C0, C2, C4, C6 */
    {4, {{kE0, kE3, kE4}, {kE7, kE3, kE4}, {kE1, kE2, kE5}, {kE6, kE2, kE5}}},
    /*  86: C1, C2, C4, C6 */
    {4, {{kE4, kE7, kE8}, {kE0, kE9, kE2}, {kE5, kE9, kE2}, {kE5, kE6, kE2}}},
    /*  87: C0, C1, C2, C4, C6 */ {3, {{kE3, kE2, kE6}, {kE3, kE7, kE6}, {kE4, kE9, kE5}}},
    /*  88: C3, C4, C6 */ {3, {{kE8, kE4, kE7}, {kE6, kE5, kE10}, {kE3, kE11, kE2}}},
    /*  89: C0, C3, C4, C6 */
    {4, {{kE0, kE5, kE4}, {kE0, kE5, kE2}, {kE10, kE5, kE2}, {kE7, kE11, kE6}}},
    /*  90: C1, C3, C4, C6 */
    {4, {{kE0, kE8, kE3}, {kE4, kE9, kE5}, {kE10, kE1, kE2}, {kE7, kE11, kE6}}},
    /*  91: C0, C1, C3, C4, C6 */ {3, {{kE9, kE5, kE4}, {kE10, kE1, kE2}, {kE7, kE11, kE6}}},
    /*  92: C2, C3, C4, C6 */
    {4, {{kE3, kE1, kE5}, {kE3, kE4, kE5}, {kE3, kE4, kE8}, {kE7, kE11, kE6}}},
    /*  93: C0, C2, C3, C4, C6 */ {3, {{kE0, kE1, kE5}, {kE0, kE4, kE5}, {kE7, kE11, kE6}}},
    /*  94: C1, C2, C3, C4, C6 */ {3, {{kE0, kE3, kE8}, {kE9, kE5, kE4}, {kE7, kE6, kE11}}},
    /*  95: C0, C1, C2, C3, C4, C6 */ {2, {{kE9, kE4, kE5}, {kE7, kE11, kE6}}},
    /*  96: C5, C6 */ {2, {{kE9, kE4, kE10}, {kE6, kE4, kE10}}},
    /*  97: C0, C5, C6 */ {3, {{kE4, kE9, kE10}, {kE4, kE6, kE10}, {kE0, kE3, kE8}}},
    /*  98: C1, C5, C6 */ {3, {{kE0, kE10, kE1}, {kE0, kE10, kE6}, {kE0, kE4, kE6}}},
    /*  99: C0, C1, C5, C6 */
    {4, {{kE3, kE1, kE10}, {kE3, kE6, kE10}, {kE3, kE6, kE8}, {kE4, kE6, kE8}}},
    /* 100: C2, C5, C6 */ {3, {{kE9, kE1, kE2}, {kE9, kE4, kE2}, {kE6, kE4, kE2}}},
    /* 101: C0, C2, C5, C6 */
    {4, {{kE0, kE3, kE8}, {kE1, kE9, kE2}, {kE4, kE9, kE2}, {kE4, kE6, kE2}}},
    /* 102: C1, C2, C5, C6 */ {2, {{kE6, kE2, kE4}, {kE0, kE2, kE4}}},
    /* 103: C0, C1, C2, C5, C6 */ {3, {{kE4, kE6, kE2}, {kE4, kE8, kE2}, {kE3, kE8, kE2}}},
    /* 104: C3, C5, C6 */ {3, {{kE4, kE9, kE10}, {kE4, kE6, kE10}, {kE3, kE11, kE2}}},
    /* 105: C0, C3, C5, C6 */
    {4, {{kE0, kE2, kE10}, {kE0, kE9, kE10}, {kE8, kE11, kE6}, {kE4, kE8, kE6}}},
    /* 106: C1, C3, C5, C6 */
    {4, {{kE0, kE1, kE4}, {kE10, kE1, kE4}, {kE10, kE6, kE4}, {kE3, kE11, kE2}}},
    /* 107: C0, C1, C3, C5, C6 */ {3, {{kE8, kE11, kE6}, {kE8, kE4, kE6}, {kE10, kE1, kE2}}},
    /* 108: C2, C3, C5, C6 */
    {4, {{kE9, kE1, kE3}, {kE9, kE11, kE3}, {kE9, kE11, kE4}, {kE6, kE11, kE4}}},
    /* 109: C0, C2, C3, C5, C6 */ {3, {{kE8, kE11, kE6}, {kE8, kE4, kE6}, {kE0, kE1, kE9}}},
    /* 110: C1, C2, C3, C5, C6 */ {3, {{kE0, kE4, kE6}, {kE0, kE3, kE6}, {kE11, kE3, kE6}}},
    /* 111: C0, C1, C2, C3, C5, C6 */ {2, {{kE8, kE4, kE11}, {kE6, kE4, kE11}}},
    /* 112: C4, C5, C6 */ {3, {{kE8, kE9, kE10}, {kE8, kE7, kE10}, {kE6, kE7, kE10}}},
    /* 113: C0, C4, C5, C6 */
    {4, {{kE0, kE9, kE10}, {kE0, kE3, kE10}, {kE6, kE3, kE10}, {kE6, kE3, kE7}}},
    /* 114: C1, C4, C5, C6 */
    {4, {{kE0, kE1, kE8}, {kE10, kE1, kE8}, {kE10, kE7, kE8}, {kE10, kE7, kE6}}},
    /* 115: C0, C1, C4, C5, C6 */ {3, {{kE3, kE1, kE7}, {kE10, kE1, kE7}, {kE10, kE6, kE7}}},
    /* 116: C2, C4, C5, C6 */
    {4, {{kE9, kE1, kE2}, {kE9, kE8, kE2}, {kE6, kE8, kE2}, {kE6, kE8, kE7}}},
    /* 117: C0, C2, C4, C5, C6 */ {3, {{kE3, kE2, kE6}, {kE3, kE7, kE6}, {kE0, kE1, kE9}}},
    /* 118: C1, C2, C4, C5, C6 */ {3, {{kE0, kE6, kE2}, {kE0, kE6, kE8}, {kE7, kE6, kE8}}},
    /* 119: C0, C1, C2, C4, C5, C6 */ {2, {{kE3, kE2, kE7}, {kE6, kE2, kE7}}},
    /* 120: C3, C4, C5, C6 */
    {4, {{kE10, kE2, kE3}, {kE10, kE9, kE3}, {kE8, kE9, kE3}, {kE7, kE11, kE6}}},
    /* 121: C0, C3, C4, C5, C6 */ {3, {{kE9, kE10, kE0}, {kE2, kE10, kE0}, {kE7, kE6, kE11}}},
    /* 122: C1, C3, C4, C5, C6 */ {3, {{kE0, kE3, kE8}, {kE10, kE1, kE2}, {kE7, kE11, kE6}}},
    /* 123: C0, C1, C3, C4, C5, C6 */ {2, {{kE1, kE2, kE10}, {kE7, kE11, kE6}}},
    /* 124: C2, C3, C4, C5, C6 */ {3, {{kE8, kE9, kE3}, {kE1, kE9, kE3}, {kE7, kE11, kE6}}},
    /* 125: C0, C2, C3, C4, C5, C6 */ {2, {{kE0, kE9, kE1}, {kE7, kE11, kE6}}},
    /* 126: C1, C2, C3, C4, C5, C6 */ {2, {{kE0, kE3, kE8}, {kE6, kE11, kE7}}},
    /* 127: C0, C1, C2, C3, C4, C5, C6 */ {1, {{kE7, kE6, kE11}}},
    /* 128: C7 */ {1, {{kE7, kE6, kE11}}},
    /* 129: C0, C7 */ {2, {{kE0, kE3, kE8}, {kE6, kE11, kE7}}},
    /* 130: C1, C7 */ {2, {{kE0, kE9, kE1}, {kE7, kE11, kE6}}},
    /* 131: C0, C1, C7 */ {3, {{kE8, kE9, kE3}, {kE1, kE9, kE3}, {kE7, kE11, kE6}}},
    /* 132: C2, C7 */ {2, {{kE1, kE2, kE10}, {kE7, kE11, kE6}}},
    /* 133: C0, C2, C7 */ {3, {{kE0, kE3, kE8}, {kE10, kE1, kE2}, {kE7, kE11, kE6}}},
    /* 134: C1, C2, C7 */ {3, {{kE9, kE10, kE0}, {kE2, kE10, kE0}, {kE7, kE6, kE11}}},
    /* 135: C0, C1, C2, C7 */
    {4, {{kE10, kE2, kE3}, {kE10, kE9, kE3}, {kE8, kE9, kE3}, {kE7, kE11, kE6}}},
    /* 136: C3, C7 */ {2, {{kE3, kE2, kE7}, {kE6, kE2, kE7}}},
    /* 137: C0, C3, C7 */ {3, {{kE0, kE6, kE2}, {kE0, kE6, kE8}, {kE7, kE6, kE8}}},
    /* 138: C1, C3, C7 */ {3, {{kE3, kE2, kE6}, {kE3, kE7, kE6}, {kE0, kE1, kE9}}},
    /* 139: C0, C1, C3, C7 */
    {4, {{kE9, kE1, kE2}, {kE9, kE8, kE2}, {kE6, kE8, kE2}, {kE6, kE8, kE7}}},
    /* 140: C2, C3, C7 */ {3, {{kE3, kE1, kE7}, {kE10, kE1, kE7}, {kE10, kE6, kE7}}},
    /* 141: C0, C2, C3, C7 */
    {4, {{kE0, kE1, kE8}, {kE10, kE1, kE8}, {kE10, kE7, kE8}, {kE10, kE7, kE6}}},
    /* 142: C1, C2, C3, C7 */
    {4, {{kE0, kE9, kE10}, {kE0, kE3, kE10}, {kE6, kE3, kE10}, {kE6, kE3, kE7}}},
    /* 143: C0, C1, C2, C3, C7 */ {3, {{kE8, kE9, kE10}, {kE8, kE7, kE10}, {kE6, kE7, kE10}}},
    /* 144: C4, C7 */ {2, {{kE8, kE4, kE11}, {kE6, kE4, kE11}}},
    /* 145: C0, C4, C7 */ {3, {{kE0, kE4, kE6}, {kE0, kE3, kE6}, {kE11, kE3, kE6}}},
    /* 146: C1, C4, C7 */ {3, {{kE8, kE11, kE6}, {kE8, kE4, kE6}, {kE0, kE1, kE9}}},
    /* 147: C0, C1, C4, C7 */
    {4, {{kE9, kE1, kE3}, {kE9, kE11, kE3}, {kE9, kE11, kE4}, {kE6, kE11, kE4}}},
    /* 148: C2, C4, C7 */ {3, {{kE8, kE11, kE6}, {kE8, kE4, kE6}, {kE10, kE1, kE2}}},
    /* 149: C0, C2, C4, C7 */
    {4, {{kE0, kE1, kE4}, {kE10, kE1, kE4}, {kE10, kE6, kE4}, {kE3, kE11, kE2}}},
    /* 150: C1, C2, C4, C7 */
    {4, {{kE0, kE2, kE10}, {kE0, kE9, kE10}, {kE8, kE11, kE6}, {kE4, kE8, kE6}}},
    /* 151: C0, C1, C2, C4, C7 */ {3, {{kE4, kE9, kE10}, {kE4, kE6, kE10}, {kE3, kE11, kE2}}},
    /* 152: C3, C4, C7 */ {3, {{kE4, kE6, kE2}, {kE4, kE8, kE2}, {kE3, kE8, kE2}}},
    /* 153: C0, C3, C4, C7 */ {2, {{kE6, kE2, kE4}, {kE0, kE2, kE4}}},
    /* 154: C1, C3, C4, C7 */
    {4, {{kE0, kE3, kE8}, {kE1, kE9, kE2}, {kE4, kE9, kE2}, {kE4, kE6, kE2}}},
    /* 155: C0, C1, C3, C4, C7 */ {3, {{kE9, kE1, kE2}, {kE9, kE4, kE2}, {kE6, kE4, kE2}}},
    /* 156: C2, C3, C4, C7 */
    {4, {{kE3, kE1, kE10}, {kE3, kE6, kE10}, {kE3, kE6, kE8}, {kE4, kE6, kE8}}},
    /* 157: C0, C2, C3, C4, C7 */ {3, {{kE0, kE10, kE1}, {kE0, kE10, kE6}, {kE0, kE4, kE6}}},
    /* 158: C1, C2, C3, C4, C7 */ {3, {{kE4, kE9, kE10}, {kE4, kE6, kE10}, {kE0, kE3, kE8}}},
    /* 159: C0, C1, C2, C3, C4, C7 */ {2, {{kE9, kE4, kE10}, {kE6, kE4, kE10}}},
    /* 160: C5, C7 */ {2, {{kE9, kE4, kE5}, {kE7, kE11, kE6}}},
    /* 161: C0, C5, C7 */ {3, {{kE0, kE3, kE8}, {kE9, kE5, kE4}, {kE7, kE6, kE11}}},
    /* 162: C1, C5, C7 */ {3, {{kE0, kE1, kE5}, {kE0, kE4, kE5}, {kE7, kE11, kE6}}},
    /* 163: C0, C1, C5, C7 */
    {4, {{kE3, kE1, kE5}, {kE3, kE4, kE5}, {kE3, kE4, kE8}, {kE7, kE11, kE6}}},
    /* 164: C2, C5, C7 */ {3, {{kE9, kE5, kE4}, {kE10, kE1, kE2}, {kE7, kE11, kE6}}},
    /* 165: C0, C2, C5, C7 */
    {4, {{kE0, kE8, kE3}, {kE4, kE9, kE5}, {kE10, kE1, kE2}, {kE7, kE11, kE6}}},
    /* 166: C1, C2, C5, C7 */
    {4, {{kE0, kE5, kE4}, {kE0, kE5, kE2}, {kE10, kE5, kE2}, {kE7, kE11, kE6}}},
    /* 167: C0, C1, C2, C5, C7 */ {3, {{kE8, kE4, kE7}, {kE6, kE5, kE10}, {kE3, kE11, kE2}}},
    /* 168: C3, C5, C7 */ {3, {{kE3, kE2, kE6}, {kE3, kE7, kE6}, {kE4, kE9, kE5}}},
    /* 169: C0, C3, C5, C7 */
    {4, {{kE4, kE7, kE8}, {kE0, kE9, kE2}, {kE5, kE9, kE2}, {kE5, kE6, kE2}}},
    /* 170: C1, C3, C5, C7 */
    {4, {{kE0, kE3, kE4}, {kE7, kE3, kE4}, {kE1, kE2, kE5}, {kE6, kE2, kE5}}},
    /* 171: C0, C1, C3, C5, C7 */ {3, {{kE6, kE1, kE2}, {kE6, kE1, kE5}, {kE8, kE4, kE7}}},
    /* 172: C2, C3, C5, C7 */
    {4, {{kE9, kE1, kE4}, {kE3, kE1, kE4}, {kE3, kE7, kE4}, {kE5, kE10, kE6}}},
    /* 173: C0, C2, C3, C5, C7 */ {3, {{kE0, kE1, kE9}, {kE8, kE4, kE7}, {kE5, kE6, kE10}}},
    /* 174: C1, C2, C3, C5, C7 */ {3, {{kE0, kE3, kE4}, {kE7, kE3, kE4}, {kE6, kE5, kE10}}},
    /* 175: C0, C1, C2, C3, C5, C7 */ {2, {{kE8, kE4, kE7}, {kE5, kE6, kE10}}},
    /* 176: C4, C5, C7 */ {3, {{kE8, kE9, kE11}, {kE5, kE9, kE11}, {kE5, kE6, kE11}}},
    /* 177: C0, C4, C5, C7 */
    {4, {{kE0, kE9, kE5}, {kE0, kE3, kE5}, {kE6, kE3, kE5}, {kE6, kE3, kE11}}},
    /* 178: C1, C4, C5, C7 */
    {4, {{kE0, kE1, kE8}, {kE5, kE1, kE8}, {kE5, kE6, kE8}, {kE11, kE6, kE8}}},
    /* 179: C0, C1, C4, C5, C7 */ {3, {{kE5, kE1, kE3}, {kE5, kE11, kE3}, {kE5, kE11, kE6}}},
    /* 180: C2, C4, C5, C7 */
    {4, {{kE8, kE9, kE1}, {kE8, kE2, kE1}, {kE8, kE2, kE11}, {kE6, kE5, kE10}}},
    /* 181: C0, C2, C4, C5, C7 */ {3, {{kE0, kE1, kE9}, {kE3, kE11, kE2}, {kE5, kE6, kE10}}},
    /* 182: C1, C2, C4, C5, C7 */ {3, {{kE8, kE0, kE2}, {kE8, kE11, kE2}, {kE6, kE5, kE10}}},
    /* 183: C0, C1, C2, C4, C5, C7 */ {2, {{kE2, kE11, kE3}, {kE5, kE10, kE6}}},
    /* 184: C3, C4, C5, C7 */
    {4, {{kE8, kE9, kE5}, {kE8, kE6, kE5}, {kE8, kE6, kE3}, {kE2, kE6, kE3}}},
    /* 185: C0, C3, C4, C5, C7 */ {3, {{kE0, kE6, kE2}, {kE0, kE6, kE5}, {kE0, kE9, kE5}}},
    /* 186: C1, C3, C4, C5, C7 */ {3, {{kE5, kE1, kE2}, {kE5, kE6, kE2}, {kE0, kE8, kE3}}},
    /* 187: C0, C1, C3, C4, C5, C7 */ {2, {{kE1, kE5, kE2}, {kE6, kE5, kE2}}},
    /* 188: C2, C3, C4, C5, C7 */ {3, {{kE8, kE9, kE3}, {kE1, kE9, kE3}, {kE5, kE10, kE6}}},
    /* 189: C0, C2, C3, C4, C5, C7 */ {2, {{kE9, kE1, kE0}, {kE5, kE10, kE6}}},
    /* 190: C1, C2, C3, C4, C5, C7 */ {2, {{kE0, kE8, kE3}, {kE5, kE6, kE10}}},
    /* 191: C0, C1, C2, C3, C4, C5, C7 */ {1, {{kE5, kE10, kE6}}},
    /* 192: C6, C7 */ {2, {{kE10, kE5, kE11}, {kE7, kE5, kE11}}},
    /* 193: C0, C6, C7 */ {3, {{kE5, kE10, kE11}, {kE5, kE7, kE11}, {kE0, kE3, kE8}}},
    /* 194: C1, C6, C7 */ {3, {{kE5, kE10, kE11}, {kE5, kE7, kE11}, {kE0, kE1, kE9}}},
    /* 195: C0, C1, C6, C7 */
    {4, {{kE3, kE1, kE9}, {kE3, kE8, kE9}, {kE11, kE10, kE5}, {kE11, kE7, kE5}}},
    /* 196: C2, C6, C7 */ {3, {{kE7, kE1, kE5}, {kE7, kE1, kE11}, {kE2, kE1, kE11}}},
    /* 197: C0, C2, C6, C7 */
    {4, {{kE0, kE1, kE5}, {kE0, kE8, kE5}, {kE7, kE8, kE5}, {kE3, kE11, kE2}}},
    /* 198: C1, C2, C6, C7 */
    {4, {{kE0, kE9, kE5}, {kE0, kE7, kE5}, {kE0, kE7, kE2}, {kE11, kE7, kE2}}},
    /* 199: C0, C1, C2, C6, C7 */ {3, {{kE8, kE9, kE5}, {kE8, kE7, kE5}, {kE3, kE11, kE2}}},
    /* 200: C3, C6, C7 */ {3, {{kE3, kE7, kE5}, {kE3, kE10, kE5}, {kE3, kE10, kE2}}},
    /* 201: C0, C3, C6, C7 */
    {4, {{kE0, kE2, kE8}, {kE7, kE2, kE8}, {kE7, kE2, kE5}, {kE10, kE2, kE5}}},
    /* 202: C1, C3, C6, C7 */
    {4, {{kE0, kE3, kE7}, {kE0, kE5, kE7}, {kE0, kE5, kE9}, {kE1, kE2, kE10}}},
    /* 203: C0, C1, C3, C6, C7 */ {3, {{kE8, kE9, kE5}, {kE8, kE7, kE5}, {kE2, kE1, kE10}}},
    /* 204: C2, C3, C6, C7 */ {2, {{kE3, kE1, kE5}, {kE3, kE7, kE5}}},
    /* 205: C0, C2, C3, C6, C7 */ {3, {{kE8, kE0, kE1}, {kE8, kE7, kE1}, {kE5, kE7, kE1}}},
    /* 206: C1, C2, C3, C6, C7 */ {3, {{kE7, kE5, kE3}, {kE0, kE5, kE3}, {kE0, kE5, kE9}}},
    /* 207: C0, C1, C2, C3, C6, C7 */ {2, {{kE9, kE8, kE5}, {kE7, kE8, kE5}}},
    /* 208: C4, C6, C7 */ {3, {{kE8, kE11, kE10}, {kE8, kE5, kE10}, {kE8, kE5, kE4}}},
    /* 209: C0, C4, C6, C7 */
    {4, {{kE0, kE4, kE5}, {kE0, kE10, kE5}, {kE0, kE10, kE3}, {kE11, kE10, kE3}}},
    /* 210: C1, C4, C6, C7 */
    {4, {{kE0, kE1, kE10}, {kE0, kE8, kE10}, {kE11, kE8, kE10}, {kE4, kE9, kE5}}},
    /* 211: C0, C1, C4, C6, C7 */ {3, {{kE3, kE10, kE1}, {kE3, kE10, kE11}, {kE4, kE9, kE5}}},
    /* 212: C2, C4, C6, C7 */
    {4, {{kE5, kE1, kE2}, {kE5, kE4, kE2}, {kE11, kE4, kE2}, {kE11, kE4, kE8}}},
    /* 213: C0, C2, C4, C6, C7 */ {3, {{kE0, kE1, kE5}, {kE0, kE4, kE5}, {kE3, kE11, kE2}}},
    /* 214: C1, C2, C4, C6, C7 */ {3, {{kE0, kE2, kE11}, {kE0, kE8, kE11}, {kE9, kE5, kE4}}},
    /* 215: C0, C1, C2, C4, C6, C7 */ {2, {{kE9, kE4, kE5}, {kE3, kE11, kE2}}},
    /* 216: C3, C4, C6, C7 */
    {4, {{kE8, kE4, kE5}, {kE8, kE10, kE5}, {kE8, kE10, kE3}, {kE2, kE10, kE3}}},
    /* 217: C0, C3, C4, C6, C7 */ {3, {{kE0, kE2, kE4}, {kE5, kE2, kE4}, {kE5, kE2, kE10}}},
    /* 218: C1, C3, C4, C6, C7 */ {3, {{kE0, kE3, kE8}, {kE9, kE5, kE4}, {kE1, kE10, kE2}}},
    /* 219: C0, C1, C3, C4, C6, C7 */ {2, {{kE9, kE4, kE5}, {kE1, kE2, kE10}}},
    /* 220: C2, C3, C4, C6, C7 */ {3, {{kE8, kE3, kE5}, {kE8, kE4, kE5}, {kE1, kE3, kE5}}},
    /* 221: C0, C2, C3, C4, C6, C7 */ {2, {{kE4, kE0, kE5}, {kE1, kE0, kE5}}},
    /* 222: C1, C2, C3, C4, C6, C7 */ {2, {{kE9, kE4, kE5}, {kE8, kE0, kE3}}},
    /* 223: C0, C1, C2, C3, C4, C6, C7 */ {1, {{kE4, kE9, kE5}}},
    /* 224: C5, C6, C7 */ {3, {{kE11, kE9, kE10}, {kE11, kE9, kE4}, {kE11, kE7, kE4}}},
    /* 225: C0, C5, C6, C7 */
    {4, {{kE0, kE9, kE3}, {kE11, kE9, kE3}, {kE11, kE9, kE10}, {kE8, kE4, kE7}}},
    /* 226: C1, C5, C6, C7 */
    {4, {{kE0, kE1, kE10}, {kE0, kE4, kE10}, {kE7, kE4, kE10}, {kE7, kE11, kE10}}},
    /* 227: C0, C1, C5, C6, C7 */ {3, {{kE3, kE10, kE1}, {kE3, kE10, kE11}, {kE8, kE4, kE7}}},
    /* 228: C2, C5, C6, C7 */
    {4, {{kE9, kE4, kE7}, {kE9, kE1, kE7}, {kE2, kE1, kE7}, {kE2, kE11, kE7}}},
    /* 229: C0, C2, C5, C6, C7 */ {3, {{kE0, kE1, kE9}, {kE8, kE4, kE7}, {kE3, kE11, kE2}}},
    /* 230: C1, C2, C5, C6, C7 */ {3, {{kE0, kE4, kE2}, {kE7, kE4, kE2}, {kE7, kE11, kE2}}},
    /* 231: C0, C1, C2, C5, C6, C7 */ {2, {{kE3, kE2, kE11}, {kE4, kE8, kE7}}},
    /* 232: C3, C5, C6, C7 */
    {4, {{kE4, kE9, kE10}, {kE4, kE7, kE10}, {kE3, kE7, kE10}, {kE3, kE2, kE10}}},
    /* 233: C0, C3, C5, C6, C7 */ {3, {{kE9, kE10, kE0}, {kE2, kE10, kE0}, {kE4, kE8, kE7}}},
    /* 234: C1, C3, C5, C6, C7 */ {3, {{kE0, kE3, kE4}, {kE7, kE3, kE4}, {kE10, kE1, kE2}}},
    /* 235: C0, C1, C3, C5, C6, C7 */ {2, {{kE8, kE4, kE7}, {kE1, kE2, kE10}}},
    /* 236: C2, C3, C5, C6, C7 */ {3, {{kE3, kE1, kE7}, {kE4, kE1, kE7}, {kE4, kE1, kE9}}},
    /* 237: C0, C2, C3, C5, C6, C7 */ {2, {{kE9, kE1, kE0}, {kE4, kE8, kE7}}},
    /* 238: C1, C2, C3, C5, C6, C7 */ {2, {{kE0, kE4, kE3}, {kE7, kE4, kE3}}},
    /* 239: C0, C1, C2, C3, C5, C6, C7 */ {1, {{kE4, kE8, kE7}}},
    /* 240: C4, C5, C6, C7 */ {2, {{kE8, kE9, kE10}, {kE8, kE11, kE10}}},
    /* 241: C0, C4, C5, C6, C7 */ {3, {{kE11, kE9, kE10}, {kE11, kE9, kE0}, {kE11, kE3, kE0}}},
    /* 242: C1, C4, C5, C6, C7 */ {3, {{kE8, kE11, kE10}, {kE8, kE0, kE10}, {kE1, kE0, kE10}}},
    /* 243: C0, C1, C4, C5, C6, C7 */ {2, {{kE1, kE10, kE3}, {kE11, kE10, kE3}}},
    /* 244: C2, C4, C5, C6, C7 */ {3, {{kE9, kE8, kE11}, {kE9, kE1, kE11}, {kE2, kE1, kE11}}},
    /* 245: C0, C2, C4, C5, C6, C7 */ {2, {{kE9, kE1, kE0}, {kE2, kE11, kE3}}},
    /* 246: C1, C2, C4, C5, C6, C7 */ {2, {{kE0, kE8, kE2r}, {kE11, kE8, kE2r}}},
    /* 247: C0, C1, C2, C4, C5, C6, C7 */ {1, {{kE2, kE11, kE3}}},
    /* 248: C3, C4, C5, C6, C7 */ {3, {{kE9, kE10, kE8}, {kE3, kE10, kE8}, {kE3, kE10, kE2}}},
    /* 249: C0, C3, C4, C5, C6, C7 */ {2, {{kE9, kE0, kE10}, {kE2r, kE0, kE10}}},
    /* 250: C1, C3, C4, C5, C6, C7 */ {2, {{kE0, kE3, kE8}, {kE1, kE2, kE10}}},
    /* 251: C0, C1, C3, C4, C5, C6, C7 */ {1, {{kE1, kE2, kE10}}},
    /* 252: C2, C3, C4, C5, C6, C7 */ {2, {{kE8, kE9, kE3}, {kE1, kE9, kE3}}},
    /* 253: C0, C2, C3, C4, C5, C6, C7 */ {1, {{kE0, kE9, kE1}}},
    /* 254: C1, C2, C3, C4, C5, C6, C7 */ {1, {{kE0, kE3, kE8}}},
    /* 255: C0, C1, C2, C3, C4, C5, C6, C7 */ {0, {}},
}};

}  // namespace isoshade
