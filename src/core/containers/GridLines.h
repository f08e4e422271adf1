#pragma once

#include <span>

namespace containers {

// The alignment grid shown while a container is dragged: lines every `spacing` twips across
// its holder, the first one `spacing` from the edge.

// How many lines follow the first: |extent / spacing| rounded, halves to the even neighbour.
int gridLinesAfterFirst(double extent, double spacing);

// The first k with lines[k] < pos < lines[k + 1] (both strict), or -1: a position on a line,
// before the first or past the last has no line before it.
int gridLineBefore(double pos, std::span<const double> lines);

} // namespace containers
