// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// A file name with %d placeholders ("Press_ColorCloth%d_%d.png") and the numbers that fill them.
// "%%" stands for a literal percent sign.

// How many %d placeholders the pattern has; -1 when it holds any other '%' sequence.
int countPlaceholders(std::string_view pattern);

// The pattern with each %d replaced by the next number, in order.
std::string formatName(std::string_view pattern, const std::vector<int>& numbers);

// Numbers for one placeholder: "3", "1..14" or a comma list of those ("1..4,9,12..14").
// Empty on a malformed text or a range whose end is below its start.
std::vector<int> parseNumberList(std::string_view text);

// Every combination of the lists, the first list varying slowest (1 1, 1 2, 2 1, 2 2 ...).
std::vector<std::vector<int>> combinations(const std::vector<std::vector<int>>& lists);

// Every name a pattern line stands for: `numbers` holds one number list per placeholder,
// separated by spaces, or is empty or "-" for a plain name. Throws std::invalid_argument with
// a short reason when the lists do not match the pattern.
std::vector<std::string> expandNames(std::string_view pattern, std::string_view numbers);

}  // namespace assetgen
