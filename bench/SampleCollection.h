// Sample collections for the benchmarks, made from a fixed seed: the same shape, count and seed always
// give the same outline.
//
// - Links: link items in groups of about ten, three to five levels deep; every item a link or a
//   group with a title and an address, a few notes and "Last visited" stamps, one state.
// - Everyday: a collection filled the way people fill theirs, with every field and state in use in
//   plausible shares: thousands of top-level items (loose links and groups of every size, a few with
//   deep branches), every item type, hot keys on about one item in fifty (some of them texts that name
//   no key), reminders and launches at a time on about one in a hundred, half the groups expanded, a
//   few hundred selected rows and a few hidden ones, notes, keywords, contacts, colours, and names in
//   UTF-8 and in 8-bit Windows-1252.
#pragma once

#include "collection/Outline.h"

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint64_t kSampleSeed = 0x57656E64656C6Dull;

enum class SampleShape { Links, Everyday };

// Both shapes, for benchmarks that read them side by side.
inline constexpr SampleShape kSampleShapes[] = {SampleShape::Links, SampleShape::Everyday};

// "links" or "everyday": the shape's name in benchmark names and on command lines.
std::string_view sampleName(SampleShape shape);

// Fills an empty outline with exactly `count` nodes of the given shape.
void buildSampleCollection(Outline& outline, int count, SampleShape shape, std::uint64_t seed = kSampleSeed);
// The links shape.
inline void buildSampleCollection(Outline& outline, int count, std::uint64_t seed = kSampleSeed) {
    buildSampleCollection(outline, count, SampleShape::Links, seed);
}

// A program folder of a sample collection: `wendelmoor-<name>-<shape>-<items>` in the temporary
// folder, holding a links.goto of `items` sample items of that shape and an empty Info folder, made
// anew once per run. Its path ends with a slash.
std::string sampleProgramFolder(const std::string& name, int items, SampleShape shape = SampleShape::Links);
