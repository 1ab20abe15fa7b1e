/*
 * Keeps the program's one replaceable random source, by default a ClockRandom seeded from the time
 * of day; draw() turns its floats into whole numbers in a range. ClockRandom advances its state
 * through splitmix on every next() and mixes a clock reading into it on each re-seed.
 */
#include "platform/randomsource.h"

#include <QTime>
#include <cmath>

namespace {

quint64 splitmix(quint64 &state)
{
    quint64 z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::unique_ptr<RandomSource> &current()
{
    static std::unique_ptr<RandomSource> source = std::make_unique<ClockRandom>(
        static_cast<quint64>(QTime::currentTime().msecsSinceStartOfDay()) * 0x9E3779B97F4A7C15ULL);
    return source;
}

} // namespace

ClockRandom::ClockRandom(quint64 seed, Clock clock)
    : state_(seed), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return static_cast<quint64>(QTime::currentTime().msecsSinceStartOfDay()); };
}

void ClockRandom::reseedFromClock()
{
    quint64 reading = clock_();
    // XOR keeps the old state in the mix, and the reading is scrambled first, so nearby readings
    // still change many bits.
    state_ ^= splitmix(reading);
    // One more step; its output is dropped.
    splitmix(state_);
}

float ClockRandom::next()
{
    // 24 random bits make every float in [0, 1) with a step of 2^-24 equally likely.
    return static_cast<float>(splitmix(state_) >> 40) * (1.0f / 16777216.0f);
}

int draw(RandomSource &random, int lo, int hi)
{
    const double r = random.next();
    // With lo 1, hi 6 and r 0.5, floor(0.5 * 6) + 1 gives 4; since r stays below 1, the largest r
    // gives 6, never 7.
    return static_cast<int>(std::floor(r * (hi - lo + 1))) + lo;
}

RandomSource &randomSource()
{
    return *current();
}

void setRandomSource(std::unique_ptr<RandomSource> source)
{
    current() = std::move(source);
}
