// The everyday sample collection (SampleCollection.h): a collection filled the way people fill theirs.
#pragma once

#include "collection/Outline.h"

#include <cstdint>

void buildEverydaySample(Outline& outline, int count, std::uint64_t seed);
