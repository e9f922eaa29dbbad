#pragma once
// File names in natural order, as a person reads them and Explorer lists
// them: a run of digits counts as its number, so "Screenshot_2.png" comes
// before "Screenshot_10.png" (screenshots are named by the time they were
// taken, often without leading zeros).
#include <string>
#include <string_view>
#include <vector>

namespace pixmora {

// Whether UTF-8 name `a` comes before `b`: runs of digits compared by their
// value, other characters by code point with ASCII letters' case ignored;
// names alike that way ("x01" and "x1", "A" and "a") in plain byte order.
bool naturalLess(std::string_view a, std::string_view b);

// `names` in natural order.
void sortNaturally(std::vector<std::string>& names);

}  // namespace pixmora
