// The widths the Line Thickness menus offer (the Modify toolbar's and the Options dialog's),
// in quarters of a point.
#pragma once

struct TLineWidthItem {
  const char* Caption;
  int Quarters;
};

inline constexpr TLineWidthItem kLineWidthItems[] = {
    {"Hairline", 0}, {"\u00bc pt", 1}, {"\u00bd pt", 2}, {"\u00be pt", 3},
    {"1 pt", 4},     {"2 pt", 8},      {"3 pt", 12},     {"4 pt", 16},
    {"5 pt", 20},    {"6 pt", 24},     {"8 pt", 32},     {"10 pt", 40}};
