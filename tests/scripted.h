#pragma once
// Random numbers a test chooses: needs nothing but the platform layer.
#include "platform/randomsource.h"

#include <deque>
#include <initializer_list>

namespace fixture {

// A random source that hands out the given numbers in turn (then zeros).
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(std::initializer_list<float> values) : values_(values) {}
    void push(float v) { values_.push_back(v); }
    void reseedFromClock() override { ++reseeds; }
    float next() override
    {
        if (values_.empty())
            return 0.0f;
        const float v = values_.front();
        values_.pop_front();
        return v;
    }
    int reseeds = 0;

private:
    std::deque<float> values_;
};

// The r that makes draw(lo, hi) give v.
inline float pick(int v, int lo, int hi)
{
    return (v - lo + 0.5f) / float(hi - lo + 1);
}

} // namespace fixture
