/*
 * Tracks live streams from construction to destruction, so one call can return each engine to its
 * seed.
 */
#include "platform/core/RandomStream.h"

#include <algorithm>
#include <vector>

namespace {
// Created inside the first stream's constructor, so it outlives static streams that unregister at
// exit.
std::vector<RandomStream*>& Streams() {
    static std::vector<RandomStream*> streams;
    return streams;
}
}  // namespace

RandomStream::RandomStream(std::uint32_t seed) : seed_(seed), engine_(seed) { Streams().push_back(this); }

RandomStream::~RandomStream() { std::erase(Streams(), this); }

void RandomStream::ReseedAll() {
    for (RandomStream* s : Streams()) s->engine_.seed(s->seed_);
}
