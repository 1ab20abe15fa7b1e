#pragma once
// The random source of the problems. A re-seed mixes the clock into the current
// state, so two re-seeds with the same clock reading never restart the sequence.
#include <QtGlobal>
#include <functional>
#include <memory>

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    // A uniform single-precision number r with 0 <= r < 1.
    virtual float next() = 0;
};

class ClockRandom : public RandomSource
{
public:
    using Clock = std::function<quint64()>;
    // Without a clock the time of day in milliseconds is used.
    explicit ClockRandom(quint64 seed = 0x2545F4914F6CDD1DULL, Clock clock = {});
    void reseedFromClock() override;
    float next() override;

private:
    quint64 state_;
    Clock clock_;
};

// floor(r * (hi - lo + 1)) + lo with a fresh r: every whole number from lo to hi is
// equally likely.
int draw(RandomSource &random, int lo, int hi);

// The program's one source; tests may put a scripted one in its place.
RandomSource &randomSource();
void setRandomSource(std::unique_ptr<RandomSource> source);
